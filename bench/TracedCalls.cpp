/*
 * Runs a command under strace, which writes its trace to a file, then reads that file back and
 * counts the lines that name the folder.
 */
#include "bench/TracedCalls.h"

#include "bench/ChildProcess.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fernwick {

namespace TracedCalls {

int countIn(const std::string& trace, const std::string& folder) {
    std::istringstream lines(trace);
    int calls = 0;
    for (std::string line; std::getline(lines, line);) {
        // A line counts once even if it names the folder twice, as a rename within it does.
        if (line.find(folder) != std::string::npos && line.find(" execve(") == std::string::npos)
            ++calls;
    }
    return calls;
}

std::optional<int> onFolder(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                            const std::filesystem::path& trace) {
    // A leak checker cannot run under a tracer: a sanitized build's checks
    // of memory stay, its check for leaks is left out.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    // -E sets the variable for the traced program alone. detect_leaks=0 comes last to override an
    // earlier setting, and "--" keeps the program's own options from being read as strace's.
    std::vector<std::string> traced{"strace", "-f", "-y", "-qq", "-o", trace.string(),
                                    "-E", "ASAN_OPTIONS=" + std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0",
                                    "--"};
    traced.insert(traced.end(), arguments.begin(), arguments.end());
    const ChildProcess::Outcome outcome = ChildProcess::run(traced);
    std::ifstream file(trace, std::ios::binary);
    if (outcome.exitCode < 0 || !file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return countIn(text.str(), folder.string());
}

} // namespace TracedCalls

} // namespace fernwick
