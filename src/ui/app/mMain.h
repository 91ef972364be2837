// The program's start: reads the command line, prepares the application and the
// controls' look, shows the main window (with the file named on the command
// line open) and runs until the last window is gone.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace fernwick {
class frmMain;

// Gives the controls the program's look, the same on every system.
void PrepareControlsLook();

// Names the running application, gives it its version and icon, and ends it
// when its last window closes; then runs prepareLook. Whatever goes wrong in
// prepareLook is ignored: the main window is to be shown all the same.
void PrepareApplication(const std::function<void()>& prepareLook = PrepareControlsLook);

// What the command line asks for: `fernwick [FILE]`, `fernwick --help` or
// `fernwick --version`.
struct StartRequest {
    enum class Kind {
        Run,     // show the window, with `file` open unless it is empty
        Help,    // print `text` and end
        Version, // print `text` ("Fernwick 1.1") and end
        Mistake, // print `text`, which says what is wrong, to the error output and end
    };
    Kind kind = Kind::Run;
    QString file; // absolute
    QString text;
};

// The program's arguments as the system passed them, after QApplication took
// its own: on Unix each kept byte for byte (FileNameBytes), so that a file
// name that is not UTF-8 still names its file; on Windows Qt's wide ones.
[[nodiscard]] QStringList ProgramArguments(int argc, char* argv[]);

// Reads the program's arguments, the program's own path first.
[[nodiscard]] StartRequest ReadCommandLine(const QStringList& arguments);

// Shows a new main window, without an owner and not modal, and opens `file` in
// it as File > Open does, warnings included, unless it is empty. The window
// deletes itself when it is closed, which ends the program.
frmMain* ShowMainWindow(const QString& file = QString());

// Shows the main window, offers the unsaved edits a run ended from outside
// kept in the recovery file of `recoveryFolder` (restored, they take the place
// of `file`; a question left unanswered, as when the window is closed while it
// shows, opens nothing), opens `file`, and runs the event loop until the last
// window is gone; a logout and SIGTERM are answered for the window's unsaved
// edits (UnsavedWork), the recovery question's time included. Returns the
// program's exit code, 143 after SIGTERM.
int RunProgram(const QString& file, const QString& recoveryFolder);

// Runs the program; returns its exit code when the last window is gone, or at
// once after --help, --version or a command line it does not understand (1).
int Main(int argc, char* argv[]);

} // namespace fernwick
