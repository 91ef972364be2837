// The program's arguments as UTF-8 text on every system, and a console that shows
// UTF-8: on Windows the wide command line is split and converted, since argv there
// is in the console's code page and loses what that cannot spell.
#pragma once

#include <string>
#include <vector>

namespace fernwick {

namespace Utf8CommandLine {

// The arguments after the program's name. On Windows from GetCommandLineW, split
// by CommandLineToArgvW (argc and argv are not read); elsewhere argv as given,
// whose bytes are the system's own.
[[nodiscard]] std::vector<std::string> arguments(int argc, char* argv[]);

// On Windows, sets the console's output code page to UTF-8, in which the program
// writes; elsewhere nothing.
void useUtf8Console();

} // namespace Utf8CommandLine

} // namespace fernwick
