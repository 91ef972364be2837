// Starting a Windows program as a command prompt would, for the tests of the
// Windows build: a command line quoted as the C runtime splits it, standard
// input from a file holding the text given, standard output and standard error
// each into a file, read back whole. Windows only.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fernwick::windows {

// UTF-8 and the UTF-16 that Windows keeps its text in.
[[nodiscard]] std::wstring wide(std::string_view utf8);
[[nodiscard]] std::string utf8(std::wstring_view text);

// One argument as it must stand in a command line so that the runtime's
// splitting (and CommandLineToArgvW) gives it back unchanged: quoted when it is
// empty or holds a blank, a tab or a quote; backslashes doubled where they
// come before a quote.
[[nodiscard]] std::wstring quotedArgument(std::wstring_view argument);

struct Finished {
    unsigned long exitCode = 0;
    std::string out; // the bytes written to standard output
    std::string err; // the bytes written to standard error
};

// Runs program with the arguments (UTF-8) in folder, feeding it input, and
// waits until it ends. Throws std::runtime_error when it cannot be started.
[[nodiscard]] Finished run(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                           const std::filesystem::path& folder, std::string_view input);

// The fixed file and product version of a program's version block as
// "major.minor.build.revision", and its string FileVersion, from its
// resources; empty when it has none.
struct VersionBlock {
    std::string fixedFileVersion;
    std::string fixedProductVersion;
    std::string fileVersionText;
    std::string originalFilename;
};
[[nodiscard]] VersionBlock versionBlock(const std::filesystem::path& program);

// The program's manifest (resource type 24, id 1) as text; empty when it has none.
[[nodiscard]] std::string manifest(const std::filesystem::path& program);

} // namespace fernwick::windows
