// A program run as a user runs it from a shell: a new process of its own,
// started with fork and exec (posix_spawn), its standard output and errors
// read to the end through pipes, then waited for. The command line's rows
// measure fernwick-cli and its floor this way, process start included.
#pragma once

#include <string>
#include <vector>

namespace fernwick {

namespace ChildProcess {

struct Outcome {
    int exitCode = -1; // -1 when the program did not start or did not exit
    std::string out;
    std::string err;
};

// Runs `arguments` (the program's path first) with standard input from
// /dev/null and the environment of this process.
[[nodiscard]] Outcome run(const std::vector<std::string>& arguments);

} // namespace ChildProcess

} // namespace fernwick
