// The window tests' one fixture: the main window as a user works it on a real
// archive in a temporary folder: File > Open with Ctrl+O, the file chooser
// answering with a chosen path (and every request it was given kept); keys
// through the window system; the focus moved with Tab; rows of the route list
// clicked; every warning and question read by a WarningCatcher. The window
// can be ended and started again over the same folder, as the program is.
#pragma once

#include "data/record/ControlArrays.h"
#include "tests/ui/WarningCatcher.h"
#include "ui/dialogs/clsCommonDialog.h"
#include "ui/window/frmMain.h"

#include <QList>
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

class FileAccess;
class FixtureArchive;

class ArchiveWindow {
public:
    using Bytes = std::vector<std::uint8_t>;

    enum class Layout {
        Narrow,   // WindowControls::useNarrowLayout, which the scrolling cases are written for
        AsOpened, // the size the window opens at
    };

    // A new folder and catcher, and the window shown and active as after
    // start-up; with `files`, the window reaches the disk through them.
    explicit ArchiveWindow(Layout layout = Layout::Narrow);
    explicit ArchiveWindow(FileAccess& files, Layout layout = Layout::Narrow);
    ~ArchiveWindow();
    ArchiveWindow(const ArchiveWindow&) = delete;
    ArchiveWindow& operator=(const ArchiveWindow&) = delete;

    [[nodiscard]] frmMain& window() const { return *window_; }
    // The window ends, as when the program does; start() brings a new one up
    // over the same folder, settings and file chooser, as the next start does.
    void end();
    frmMain& start();
    [[nodiscard]] WarningCatcher& catcher() { return catcher_; }

    // A path in the folder; the archive is written there by write().
    [[nodiscard]] QString path(const QString& name = QStringLiteral("d_enc_data.narc")) const;
    void write(const FixtureArchive& archive,
               const QString& name = QStringLiteral("d_enc_data.narc")) const;
    [[nodiscard]] Bytes onDisk(const QString& name = QStringLiteral("d_enc_data.narc")) const;

    // Ctrl+O, the chooser answering with path (the empty text for Cancel).
    void open(const QString& path);
    // What the chooser answers from now on, and every request it was given.
    void answerChooserWith(const QString& path) { chooserAnswer_ = path; }
    [[nodiscard]] const QList<clsCommonDialog::Request>& chooserRequests() const {
        return chooserRequests_;
    }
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
    // The window's child of that name, or null with a warning.
    template <class T = QWidget> [[nodiscard]] T* find(const QString& name) const {
        T* found = window_->findChild<T*>(name);
        if (!found)
            qWarning("no control named %s", qPrintable(name));
        return found;
    }
    // The caption as the title bar shows it, Qt's modified mark included.
    [[nodiscard]] QString shownCaption() const;
    // Row of the route list that is selected, -1 for none.
    [[nodiscard]] int selectedRow() const;

private:
    FileAccess& files_;
    Layout layout_;
    QTemporaryDir folder_;
    WarningCatcher catcher_;
    std::unique_ptr<frmMain> window_;
    QString chooserAnswer_;
    QList<clsCommonDialog::Request> chooserRequests_;
};

} // namespace fernwick
