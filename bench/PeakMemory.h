// Peak resident memory after start-up, of the program and of the floor window
// with the same widgets and lists, each measured in a child process of its
// own: this benchmark program started again in a mode that starts the one or
// the other and reports its peak.
#pragma once

#include <optional>
#include <string_view>

namespace fernwick {

namespace PeakMemory {

enum class Start {
    Program,     // the program's own start-up: application, look, main window shown
    FloorWindow, // an application in the same look showing the floor window, lists filled
};

// The argument that makes this program a child: "--peak-memory-of=program" or
// "--peak-memory-of=floor-window". Nothing for any other argument.
[[nodiscard]] std::optional<Start> childStart(std::string_view argument);

// The VmHWM figure, in KiB, of /proc/<pid>/status text.
[[nodiscard]] std::optional<double> peakKiB(std::string_view status);

// The child's work: starts, paints the window, writes its own VmHWM line to
// standard output. Returns the exit code: 0, or 1 when the peak was not found.
int runChild(Start start, int& argc, char** argv);

// Runs the child `runs` times and returns the median of the peaks it reported;
// nothing when a child failed or reported no peak.
[[nodiscard]] std::optional<double> measure(Start start, int runs);

} // namespace PeakMemory

} // namespace fernwick
