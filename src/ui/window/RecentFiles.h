// File > Open Recent: the last five files opened, newest first, kept in the
// user's settings across runs; and the folder the Open dialog starts in.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QMenu;

namespace fernwick {

class RecentFiles final : public QObject {
public:
    static constexpr int Count = 5;

    // Opens a file as File > Open does once a file is chosen; true when it was opened.
    using OpenFunction = std::function<bool(const QString& path)>;

    // Adds the Open Recent submenu ("mnuRecent") to fileMenu before `before`;
    // each time fileMenu opens, the submenu lists the files anew, "mnuRecent(0)"
    // the newest, and choosing one calls open with its path.
    RecentFiles(QMenu& fileMenu, QAction* before, OpenFunction open, QObject* parent);

    // Puts path at the top of the list, once, and keeps the newest five.
    void add(const QString& path);

    // The list as the settings hold it, newest first.
    [[nodiscard]] static QStringList paths();
    // The folder of the newest file; empty while the list is.
    [[nodiscard]] static QString lastFolder();

private:
    void fillMenu();
    void openEntry(const QString& path);
    static void store(const QStringList& paths);

    QMenu* menu_;
    OpenFunction open_;
};

} // namespace fernwick
