// The command line of fernwick-cli: its commands and options, and which command
// runs. The program's entry point passes the arguments as UTF-8 text, so that a
// Windows entry point can pass its wide arguments converted.
#pragma once

#include "cli/Console.h"

#include <string>
#include <vector>

namespace fernwick {

// Runs the command that arguments (without the program's name) ask for and
// returns the exit status: 0 done (or --help, --version), 1 refused, 2 a file
// could not be read or written.
[[nodiscard]] int runCommandLine(std::vector<std::string> arguments, const Console& console);

} // namespace fernwick
