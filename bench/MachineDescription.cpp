/*
 * Describes the machine in one line by picking single values out of two Linux text files. The
 * parsers take text rather than paths, so they work on any string. A missing file, a missing key
 * and an empty value all end as nullopt, which the last step replaces with a fixed phrase.
 */
#include "bench/MachineDescription.h"

#include <fstream>
#include <sstream>
#include <thread>

namespace fernwick {

namespace {

std::string contentOf(const char* path) {
    std::ifstream file(path);
    std::ostringstream text;
    // Copied to the end of the stream without asking for a size, as files under /proc report a
    // size of 0. A file that did not open yields an empty string.
    text << file.rdbuf();
    return text.str();
}

std::string_view trimmed(std::string_view text) {
    // The carriage return is included so that lines ending in CR LF compare equal too.
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The value of the first line "key<blanks>separator value"; lines are
// compared on the key alone, so "model name" does not match "model".
std::optional<std::string_view> valueOf(std::string_view text, std::string_view key,
                                        char separator) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line without a newline leaves the text empty, which ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Splits at the first separator, so the value may contain more of them.
        const std::size_t split = line.find(separator);
        if (split != std::string_view::npos && trimmed(line.substr(0, split)) == key)
            return trimmed(line.substr(split + 1));
    }
    return std::nullopt;
}

} // namespace

namespace MachineDescription {

std::optional<std::string> processorModel(std::string_view cpuinfo) {
    const std::optional<std::string_view> model = valueOf(cpuinfo, "model name", ':');
    if (!model || model->empty())
        return std::nullopt;
    // Copied into a string, because the view points into the caller's text, a temporary in
    // ofThisMachine.
    return std::string(*model);
}

std::optional<std::string> operatingSystem(std::string_view osRelease) {
    std::optional<std::string_view> name = valueOf(osRelease, "PRETTY_NAME", '=');
    if (!name)
        return std::nullopt;
    // At least two characters are required, or a lone quote would count as its own partner and
    // size() - 2 would wrap around. A quoted value of 8 characters keeps the 6 inside.
    if (name->size() >= 2 && name->front() == name->back() &&
        (name->front() == '"' || name->front() == '\''))
        name = name->substr(1, name->size() - 2);
    if (name->empty())
        return std::nullopt;
    return std::string(*name);
}

std::string ofThisMachine() {
    const std::string processor =
        processorModel(contentOf("/proc/cpuinfo")).value_or("unknown processor");
    const std::string system =
        operatingSystem(contentOf("/etc/os-release")).value_or("unknown system");
    return processor + ", " + std::to_string(std::thread::hardware_concurrency()) +
           " logical cores, " + system + ", " + FERNWICK_BENCH_BUILD + " build";
}

} // namespace MachineDescription

} // namespace fernwick
