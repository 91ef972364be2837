// fernwick-cli: the encounters of Diamond, Pearl and Platinum from the command line. The
// entry point only gathers the arguments as UTF-8 text and runs the command line.
#include "cli/CommandLine.h"
#include "cli/Console.h"
#include "cli/ExitCode.h"
#include "cli/Utf8CommandLine.h"

#include <iostream>

int main(int argc, char* argv[]) {
    using namespace fernwick;
    Utf8CommandLine::useUtf8Console();
    const Console console{std::cout, std::cerr, std::cin, FileAccess::system()};
    const int status = runCommandLine(Utf8CommandLine::arguments(argc, argv), console);
    // Results that could not all be written out are a failed write.
    std::cout.flush();
    return std::cout ? status : ExitCode::FileFailed;
}
