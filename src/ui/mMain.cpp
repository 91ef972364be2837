#include "ui/mMain.h"

#include "ProgramVersion.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QIcon>
#include <QPointer>
#include <QString>

namespace fernwick {

QIcon ProgramIcon() {
    return QIcon(QStringLiteral(":/fernwick/fernwick.png"));
}

void PrepareControlsLook() {
    // Without the style (a Qt built without it) the platform's own look
    // serves; the result is not looked at.
    QApplication::setStyle(QStringLiteral("Fusion"));
}

void PrepareApplication(const std::function<void()>& prepareLook) {
    QApplication::setApplicationName(QStringLiteral("Fernwick"));
    QApplication::setApplicationVersion(QString::fromLatin1(ProgramVersion::Text));
    QApplication::setWindowIcon(ProgramIcon());
    QApplication::setQuitOnLastWindowClosed(true);
    try {
        prepareLook();
    } catch (...) {
        // The look is a nicety: start-up goes on without it.
    }
}

frmMain* ShowMainWindow() {
    auto* window = new frmMain();
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

int RunProgram() {
    const QPointer<frmMain> window = ShowMainWindow();
    const int exitCode = QApplication::exec();
    // Still there only when the event loop was ended without closing it.
    delete window.data();
    return exitCode;
}

int Main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    PrepareApplication();
    return RunProgram();
}

} // namespace fernwick
