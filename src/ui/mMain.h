// The program's start: prepares the application and shows the main window.
#pragma once

// Runs the program; returns its exit code when the last window is gone.
int Main(int argc, char* argv[]);
