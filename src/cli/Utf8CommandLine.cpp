/*
 * Gathers the arguments without the program's name, in one of two builds: on Windows from the
 * system's wide command line, elsewhere from argv.
 */
#include "cli/Utf8CommandLine.h"

#ifdef _WIN32
#include <windows.h>

#include <shellapi.h>
#endif

namespace fernwick {

namespace Utf8CommandLine {

#ifdef _WIN32

namespace {

std::string utf8Of(const wchar_t* text) {
    // Passing -1 makes the length count the terminating zero: "A" gives 2. So 1 means an empty
    // text and 0 a failure, and both give an empty string.
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) {
        return {};
    }
    std::string converted(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, converted.data(), length, nullptr, nullptr);
    converted.pop_back(); // the terminating zero
    return converted;
}

} // namespace

std::vector<std::string> arguments(int, char*[]) {
    int count = 0;
    wchar_t** split = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> texts;
    if (split == nullptr) {
        return texts;
    }
    for (int i = 1; i < count; ++i) {
        texts.push_back(utf8Of(split[i]));
    }
    // The array and its strings are one block, freed once after the last conversion.
    LocalFree(split);
    return texts;
}

void useUtf8Console() {
    SetConsoleOutputCP(CP_UTF8);
}

#else

std::vector<std::string> arguments(int argc, char* argv[]) {
    // argc can be 0, and then argv + 1 would lie past the range's end.
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

void useUtf8Console() {}

#endif

} // namespace Utf8CommandLine

} // namespace fernwick
