#include "editor/NumberText.h"

#include <limits>

namespace fernwick {

namespace {

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The value of a run of digits; a run too long for 64 bits stops at INT64_MAX
// rather than wrapping, so "99999999999999999999" still reads as "too big".
std::int64_t digitValue(std::string_view digits) {
    constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (const char c : digits) {
        const int digit = c - '0';
        if (value > (Max - digit) / 10) {
            return Max;
        }
        value = value * 10 + digit;
    }
    return value;
}

} // namespace

std::optional<std::int64_t> StrictNumber(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    for (const char c : text) {
        if (!isDigit(c)) {
            return std::nullopt;
        }
    }
    return digitValue(text);
}

std::int64_t LeadingNumber(std::string_view text) {
    std::size_t end = 0;
    while (end < text.size() && isDigit(text[end])) {
        ++end;
    }
    return digitValue(text.substr(0, end));
}

} // namespace fernwick
