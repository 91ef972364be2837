/*
 * Measures the peak memory of a start-up by running this same program again as a child and parsing
 * what it prints. In the parent, measure() calls runOnce() per run, which passes the mode as an
 * option and hands the child's output to peakKiB(). In the child, childStart() turns that option
 * back into a mode and runChild() shows the window, paints it and prints the status line. VmHWM is
 * a high-water mark, so runs sharing a process would hide each other's peaks.
 */
#include "bench/PeakMemory.h"

#include "bench/FloorWindow.h"
#include "bench/WindowPainting.h"
#include "ui/window/frmMain.h"
#include "ui/app/mMain.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProcess>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fernwick {

namespace {

constexpr std::string_view ChildOption = "--peak-memory-of=";
constexpr std::string_view ProgramName = "program";
constexpr std::string_view FloorWindowName = "floor-window";
constexpr std::string_view PeakKey = "VmHWM:";
constexpr int ChildTimeoutMilliseconds = 120'000;

std::string ownStatus() {
    std::ifstream file("/proc/self/status");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Prints the status line itself, so that the parent reads the figure with the
// same parser as the kernel wrote it.
int reportPeak() {
    const std::string status = ownStatus();
    const std::size_t line = status.find(PeakKey);
    // The text goes through the parent's own parser before it is printed, so a figure that cannot
    // be read ends as exit code 1.
    if (line == std::string::npos || !PeakMemory::peakKiB(status))
        return 1;
    const std::size_t end = status.find('\n', line);
    std::fputs(status.substr(line, end == std::string::npos ? end : end - line).c_str(), stdout);
    std::fputc('\n', stdout);
    return 0;
}

std::optional<double> runOnce(PeakMemory::Start start) {
    QProcess child;
    // The child's standard error goes straight to this process's, which leaves only its standard
    // output to be parsed.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const std::string_view mode =
        start == PeakMemory::Start::Program ? ProgramName : FloorWindowName;
    const QString option = QString::fromLatin1(ChildOption.data(), ChildOption.size()) +
                           QString::fromLatin1(mode.data(), static_cast<qsizetype>(mode.size()));
    child.start(QCoreApplication::applicationFilePath(), {option});
    // The wait also gives false when the child could not start. A child still running after two
    // minutes is killed as `child` is destroyed on return.
    if (!child.waitForFinished(ChildTimeoutMilliseconds) ||
        child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return std::nullopt;
    return PeakMemory::peakKiB(child.readAllStandardOutput().toStdString());
}

} // namespace

namespace PeakMemory {

std::optional<Start> childStart(std::string_view argument) {
    if (!argument.starts_with(ChildOption))
        return std::nullopt;
    const std::string_view mode = argument.substr(ChildOption.size());
    if (mode == ProgramName)
        return Start::Program;
    if (mode == FloorWindowName)
        return Start::FloorWindow;
    return std::nullopt;
}

std::optional<double> peakKiB(std::string_view status) {
    std::size_t at = status.find(PeakKey);
    // The key starts a line.
    while (at != std::string_view::npos && at != 0 && status[at - 1] != '\n')
        at = status.find(PeakKey, at + 1);
    if (at == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = status.substr(at + PeakKey.size());
    // With only blanks left, find_first_not_of gives npos; min cuts that to the length, and
    // from_chars then fails on the empty rest.
    rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
    long long kib = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), kib);
    if (error != std::errc{} || kib <= 0)
        return std::nullopt;
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
    if (!rest.starts_with("kB"))
        return std::nullopt;
    return static_cast<double>(kib);
}

int runChild(Start start, int& argc, char** argv) {
    // Qt needs the application before the first widget; declared first, it also outlives the
    // window.
    QApplication application(argc, argv);
    if (start == Start::Program) {
        PrepareApplication();
        const std::unique_ptr<frmMain> window(ShowMainWindow());
        WindowPainting::paintNow();
        return reportPeak();
    }
    // The controls' look is the program's too; its name, version and icon are
    // its own cost.
    PrepareControlsLook();
    FloorWindow window;
    window.show();
    WindowPainting::paintNow();
    return reportPeak();
}

std::optional<double> measure(Start start, int runs) {
    std::vector<double> peaks;
    for (int run = 0; run < runs; ++run) {
        const std::optional<double> peak = runOnce(start);
        if (!peak)
            return std::nullopt;
        peaks.push_back(*peak);
    }
    // Reached with no peaks when `runs` is zero or negative.
    if (peaks.empty())
        return std::nullopt;
    std::sort(peaks.begin(), peaks.end());
    // Sorted peaks 10, 20, 30, 40 give middle 2 and the result (20 + 30) / 2 = 25; with three
    // peaks middle is 1, the second.
    const std::size_t middle = peaks.size() / 2;
    return peaks.size() % 2 == 1 ? peaks[middle] : (peaks[middle - 1] + peaks[middle]) / 2;
}

} // namespace PeakMemory

} // namespace fernwick
