// The program's start: prepares the application and the controls' look, shows
// the main window and runs until the last window is gone.
#pragma once

#include <functional>

class QIcon;

namespace fernwick {
class frmMain;

// The icon of the program and of each of its windows.
[[nodiscard]] QIcon ProgramIcon();

// Gives the controls the program's look, the same on every system.
void PrepareControlsLook();

// Names the running application, gives it its version and icon, and ends it
// when its last window closes; then runs prepareLook. Whatever goes wrong in
// prepareLook is ignored: the main window is to be shown all the same.
void PrepareApplication(const std::function<void()>& prepareLook = PrepareControlsLook);

// Shows a new main window, without an owner and not modal. It deletes itself
// when it is closed, which ends the program.
frmMain* ShowMainWindow();

// Shows the main window and runs the event loop until the last window is
// gone; returns the program's exit code.
int RunProgram();

// Runs the program; returns its exit code when the last window is gone.
int Main(int argc, char* argv[]);

} // namespace fernwick
