#include "ui/app/mMain.h"

#include "ProgramVersion.h"
#include "ui/common/FileNameBytes.h"
#include "ui/common/ProgramIcon.h"
#include "ui/app/RecoveryFile.h"
#include "ui/app/UnsavedWork.h"
#include "ui/window/frmMain.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <cstdio>

namespace fernwick {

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

StartRequest ReadCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Edits the wild encounters of Pok\u00E9mon Diamond, Pearl and Platinum."));
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("An encounter archive (d_enc_data.narc, p_enc_data.narc, pl_enc_data.narc) "
                       "or a Diamond, Pearl or Platinum ROM, opened at start."),
        QStringLiteral("[FILE]"));
    // Not addHelpOption: its --help-all, which would name Qt's own options, is
    // not ours to offer.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays help on the command line."));
    parser.addOption(help);
    const QCommandLineOption version(QStringLiteral("version"),
                                     QStringLiteral("Displays version information."));
    parser.addOption(version);

    StartRequest request;
    const QString mistakeEnd = QStringLiteral("\nfernwick --help tells how to start Fernwick.\n");
    if (!parser.parse(arguments)) {
        request.kind = StartRequest::Kind::Mistake;
        request.text = parser.errorText() + mistakeEnd;
    } else if (parser.isSet(help)) {
        request.kind = StartRequest::Kind::Help;
        request.text = parser.helpText();
    } else if (parser.isSet(version)) {
        request.kind = StartRequest::Kind::Version;
        request.text =
            QStringLiteral("Fernwick %1\n").arg(QString::fromLatin1(ProgramVersion::Text));
    } else if (parser.positionalArguments().size() > 1) {
        request.kind = StartRequest::Kind::Mistake;
        request.text = QStringLiteral("Fernwick opens one file at a time, not %1.")
                           .arg(parser.positionalArguments().size()) +
                       mistakeEnd;
    } else if (!parser.positionalArguments().isEmpty()) {
        request.file = QDir::current().absoluteFilePath(parser.positionalArguments().front());
    }
    return request;
}

frmMain* ShowMainWindow(const QString& file) {
    auto* window = new frmMain();
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    if (!file.isEmpty())
        window->openFile(file);
    return window;
}

int RunProgram(const QString& file, const QString& recoveryFolder) {
    const QPointer<frmMain> window = ShowMainWindow();
    // SIGTERM is taken before the recovery question shows: ended while it
    // shows, the program keeps the edits aside for the next start.
    new UnsavedWork(*window, recoveryFolder);
    // Edits kept when the program was ended from outside come first; restored,
    // they stay the route in the window rather than a question at once. The
    // question is asked inside the event loop, so that closing the window or
    // SIGTERM while it shows ends the program as at any other time.
    QTimer::singleShot(0, window.data(), [window, file, recoveryFolder] {
        const RecoveryFile::Answer answer = RecoveryFile::offer(*window, recoveryFolder);
        if (answer != RecoveryFile::Answer::Restored && answer != RecoveryFile::Answer::Unanswered &&
            !window.isNull() && !file.isEmpty())
            window->openFile(file);
    });
    const int exitCode = QApplication::exec();
    // Still there only when the event loop was ended without closing it.
    delete window.data();
    return exitCode;
}

QStringList ProgramArguments(int argc, char* argv[]) {
#ifdef _WIN32
    (void)argc;
    (void)argv;
    return QCoreApplication::arguments();
#else
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(FileNameBytes::decode(QByteArray(argv[i])));
    return arguments;
#endif
}

int Main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // QApplication has taken its own options out of argv.
    const StartRequest request = ReadCommandLine(ProgramArguments(argc, argv));
    switch (request.kind) {
    case StartRequest::Kind::Help:
    case StartRequest::Kind::Version:
        std::fputs(request.text.toLocal8Bit().constData(), stdout);
        return 0;
    case StartRequest::Kind::Mistake:
        std::fputs(request.text.toLocal8Bit().constData(), stderr);
        return 1;
    case StartRequest::Kind::Run:
        break;
    }
    PrepareApplication();
    return RunProgram(request.file, RecoveryFile::defaultFolder());
}

} // namespace fernwick
