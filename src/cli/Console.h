// Where a command's results and messages go, and the file system it works on:
// results to standard output, messages to standard error, each message as
// "fernwick-cli: FILE: reason".
#pragma once

#include "data/files/FileAccess.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace fernwick {

inline constexpr std::string_view ProgramName = "fernwick-cli";

struct Console {
    std::ostream& out;
    std::ostream& err;
    std::istream& in;
    FileAccess& files;

    // "fernwick-cli: subject: reason" and a line break on err; subject names a file
    // (or standard input) and may be empty.
    void report(std::string_view subject, std::string_view reason) const;

    // Sends what out holds on its way; the system's reason when it cannot, or
    // when an earlier write to out failed.
    [[nodiscard]] std::optional<std::string> flushOut() const;
    // After the failure has been reported: out's state is cleared, and what it
    // could not write is dropped, so that the program's end does not report it again.
    void forgetOutFailure() const;
};

// A path given on the command line, whose text is UTF-8 on every system.
[[nodiscard]] std::filesystem::path pathFromArgument(std::string_view utf8);
// The path as UTF-8 text, for messages and the JSON.
[[nodiscard]] std::string pathText(const std::filesystem::path& path);

} // namespace fernwick
