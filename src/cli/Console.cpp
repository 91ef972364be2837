#include "cli/Console.h"

#include <cerrno>
#include <ostream>
#include <system_error>

namespace fernwick {

void Console::report(std::string_view subject, std::string_view reason) const {
    err << ProgramName << ": ";
    if (!subject.empty()) {
        err << subject << ": ";
    }
    err << reason << '\n';
}

std::optional<std::string> Console::flushOut() const {
    // A write that failed before now left its reason in errno.
    int error = errno;
    if (out) {
        errno = 0;
        out.flush();
        error = errno;
    }
    if (out) {
        return std::nullopt;
    }
    return error != 0 ? std::generic_category().message(error) : std::string("the system gave no reason");
}

void Console::forgetOutFailure() const {
    out.clear();
}

std::filesystem::path pathFromArgument(std::string_view utf8) {
    // Through char8_t, so that a system whose paths are not UTF-8 (Windows)
    // converts the text rather than reading its bytes in its own code page.
    std::u8string text(utf8.size(), u8'\0');
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        text[i] = static_cast<char8_t>(utf8[i]);
    }
    return std::filesystem::path(text);
}

std::string pathText(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    std::string bytes(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        bytes[i] = static_cast<char>(text[i]);
    }
    return bytes;
}

} // namespace fernwick
