// fernwick-cli: the encounters of Diamond, Pearl and Platinum from the command line. The
// entry point only gathers the arguments as UTF-8 text and runs the command line.
#include "cli/CommandLine.h"
#include "cli/Console.h"
#include "cli/ExitCode.h"
#include "cli/Utf8CommandLine.h"

#include <iostream>
#include <new>
#include <optional>
#include <string>

int main(int argc, char* argv[]) {
    using namespace fernwick;
    Utf8CommandLine::useUtf8Console();
    const Console console{std::cout, std::cerr, std::cin, FileAccess::system()};
    int status = ExitCode::Done;
    try {
        status = runCommandLine(Utf8CommandLine::arguments(argc, argv), console);
    } catch (const std::bad_alloc&) {
        console.report({}, "there is not enough memory for this command; it stopped before writing any file");
        return ExitCode::FileFailed;
    }
    // Results that could not all be written out are a failed write.
    if (const std::optional<std::string> problem = console.flushOut()) {
        console.report("standard output", "the results cannot be written: " + *problem);
        return ExitCode::FileFailed;
    }
    return status;
}
