/*
 * Drives one live main window with synthetic keys and clicks, then reads the outcome from its
 * widgets and from files in a temporary folder. Opening and saving under a new path store the
 * chooser's answer before pressing the shortcut, because the callback installed at start reads it
 * while the window handles the key. Between end and the next start there is no window to act on or
 * read.
 */
#include "tests/ui/ArchiveWindow.h"

#include "data/files/FileAccess.h"
#include "tests/support/FixtureArchive.h"
#include "tests/ui/WindowControls.h"
#include "ui/surface/EditingSurface.h"
#include "ui/window/frmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QWindow>

namespace fernwick {

namespace {

// From UTF-16, so that a name beyond ASCII is whole on Windows too, where a
// narrow string would go through the system's code page.
std::filesystem::path fileSystemPath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

} // namespace

ArchiveWindow::ArchiveWindow(Layout layout) : ArchiveWindow(FileAccess::system(), layout) {}

ArchiveWindow::ArchiveWindow(FileAccess& files, Layout layout) : files_(files), layout_(layout) {
    if (!folder_.isValid())
        qWarning("no temporary folder");
    start();
}

void ArchiveWindow::end() {
    window_.reset();
}

frmMain& ArchiveWindow::start() {
    // The old window goes first; assigning the new one directly would build it while the old one
    // still lived.
    window_.reset();
    window_ = std::make_unique<frmMain>(files_);
    window_->setFileDialog([this](clsCommonDialog::Request& request) {
        // Kept before fileName is overwritten, so the record shows what the window asked for. An
        // empty answer then returns false, which stands for Cancel.
        chooserRequests_.append(request);
        request.fileName = chooserAnswer_;
        return !chooserAnswer_.isEmpty();
    });
    WindowControls::showActive(*window_);
    if (layout_ == Layout::Narrow)
        WindowControls::useNarrowLayout(*window_);
    return *window_;
}

ArchiveWindow::~ArchiveWindow() = default;

QString ArchiveWindow::path(const QString& name) const {
    return folder_.filePath(name);
}

void ArchiveWindow::write(const FixtureArchive& archive, const QString& name) const {
    archive.writeTo(fileSystemPath(path(name)));
}

ArchiveWindow::Bytes ArchiveWindow::onDisk(const QString& name) const {
    return FixtureArchive::readFile(fileSystemPath(path(name)));
}

void ArchiveWindow::open(const QString& path) {
    chooserAnswer_ = path;
    press(Qt::Key_O, Qt::ControlModifier);
}

void ArchiveWindow::save() const {
    press(Qt::Key_S, Qt::ControlModifier);
}

void ArchiveWindow::saveAs(const QString& path) {
    chooserAnswer_ = path;
    press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
}

void ArchiveWindow::press(Qt::Key key, Qt::KeyboardModifiers modifiers) const {
    QTest::keyClick(window_->windowHandle(), key, modifiers);
}

void ArchiveWindow::type(const QString& text) const {
    for (const QChar character : text)
        QTest::keyClick(window_->windowHandle(), character.toLatin1());
}

bool ArchiveWindow::tabTo(const QWidget* control) const {
    // Two rounds of the 112 controls in WindowControls::tabOrder take 224 presses, so 250 is
    // enough to end the walk for a control Tab cannot reach.
    for (int presses = 0; presses < 250; ++presses) {
        if (QApplication::focusWidget() == control)
            return true;
        press(Qt::Key_Tab);
    }
    return false;
}

void ArchiveWindow::clickRow(int row) const {
    QListWidget* list = routeList();
    // visualItemRect is in viewport coordinates, so a row out of view must be scrolled in before
    // its centre can be clicked.
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(row)).center());
}

QListWidget* ArchiveWindow::routeList() const {
    return window_->findChild<QListWidget*>(QStringLiteral("lstRoutes"));
}

QLineEdit* ArchiveWindow::numberBox(ControlRef box) const {
    return window_->findChild<QLineEdit*>(controlName(box));
}

QComboBox* ArchiveWindow::speciesBox(ControlRef box) const {
    return window_->findChild<QComboBox*>(controlName(box));
}

QString ArchiveWindow::shownCaption() const {
    // The native window's title has Qt's [*] placeholder resolved, while windowTitle() would still
    // hold it.
    return window_->windowHandle()->title();
}

int ArchiveWindow::selectedRow() const {
    const QList<QListWidgetItem*> selected = routeList()->selectedItems();
    return selected.isEmpty() ? -1 : routeList()->row(selected.front());
}

} // namespace fernwick
