// What the load, save and typed-key benchmarks start from: a real archive in a
// folder of its own, and the main window shown with that archive opened.
#pragma once

#include "tests/support/FixtureArchive.h"
#include "tests/ui/WarningCatcher.h"
#include "ui/window/frmMain.h"

#include <QString>
#include <QTemporaryDir>
#include <filesystem>
#include <string>

class QAction;
class QListWidget;

namespace fernwick {

// An archive whose rows RouteA and RouteB hold values a ROM hacker could have
// stored (levels 1 to 100, the minimum below the maximum, named species): a
// load shows them as they are, and a save writes back the very bytes it read.
class ArchiveFile {
public:
    static constexpr int RouteA = 0;
    static constexpr int RouteB = 1;

    ArchiveFile();

    // False when no folder could be made for the archive.
    [[nodiscard]] bool isReady() const { return folder_.isValid(); }
    [[nodiscard]] std::filesystem::path path() const;
    [[nodiscard]] const FixtureArchive& image() const { return image_; }

private:
    QTemporaryDir folder_;
    FixtureArchive image_;
};

// The main window, shown and painted, with the archive opened through File >
// Open as a user would; every warning box it shows is read and closed. The
// controls a step uses are found by their names before any step is measured.
class OpenedWindow {
public:
    explicit OpenedWindow(const ArchiveFile& archive);
    // The same with any file: an archive or a ROM.
    explicit OpenedWindow(const std::filesystem::path& file);

    void select(int row); // selects the row, which loads its route
    void save();          // File > Save route to NARC
    [[nodiscard]] frmMain& window() { return window_; }
    // The text of the last warning the window showed; empty while it showed none.
    [[nodiscard]] QString warning() const;

    // Empty when the window shows `route` of the archive; else what it shows.
    [[nodiscard]] std::string whatIsNotLoaded(const ArchiveFile& archive, int route) const;

private:
    WarningCatcher warnings_;
    frmMain window_;
    QListWidget* routes_ = nullptr;
    QAction* save_ = nullptr;
};

} // namespace fernwick
