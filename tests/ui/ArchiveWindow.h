// The main window as a user works it on a real archive in a temporary folder:
// File > Open with Ctrl+O, the file chooser answering with a chosen path; keys
// through the window system; the focus moved with Tab; rows of the route list
// clicked; every warning and question read by a WarningCatcher.
#pragma once

#include "data/record/ControlArrays.h"
#include "tests/ui/WarningCatcher.h"

#include <QString>
#include <QTemporaryDir>
#include <Qt>
#include <cstdint>
#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QWidget;

namespace fernwick {

class FixtureArchive;
class frmMain;

class ArchiveWindow {
public:
    using Bytes = std::vector<std::uint8_t>;

    // A new folder and catcher, and the window shown and active as after start-up.
    ArchiveWindow();
    ~ArchiveWindow();
    ArchiveWindow(const ArchiveWindow&) = delete;
    ArchiveWindow& operator=(const ArchiveWindow&) = delete;

    [[nodiscard]] frmMain& window() const { return *window_; }
    [[nodiscard]] WarningCatcher& catcher() { return catcher_; }

    // A path in the folder; the archive is written there by write().
    [[nodiscard]] QString path(const QString& name = QStringLiteral("d_enc_data.narc")) const;
    void write(const FixtureArchive& archive,
               const QString& name = QStringLiteral("d_enc_data.narc")) const;
    [[nodiscard]] Bytes onDisk(const QString& name = QStringLiteral("d_enc_data.narc")) const;

    // Ctrl+O, the chooser answering with path (the empty text for Cancel).
    void open(const QString& path);
    // Ctrl+S.
    void save() const;
    // Ctrl+Shift+S, File > Save As, the chooser answering with path.
    void saveAs(const QString& path);
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    // Each character as a key press.
    void type(const QString& text) const;
    // Tab until the control has the focus; false when it never does.
    [[nodiscard]] bool tabTo(const QWidget* control) const;
    void clickRow(int row) const;

    [[nodiscard]] QListWidget* routeList() const;
    [[nodiscard]] QLineEdit* numberBox(ControlRef box) const;
    [[nodiscard]] QComboBox* speciesBox(ControlRef box) const;
    // The caption as the title bar shows it, Qt's modified mark included.
    [[nodiscard]] QString shownCaption() const;
    // Row of the route list that is selected, -1 for none.
    [[nodiscard]] int selectedRow() const;

private:
    QTemporaryDir folder_;
    WarningCatcher catcher_;
    std::unique_ptr<frmMain> window_;
    QString chooserAnswer_;
};

} // namespace fernwick
