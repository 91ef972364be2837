/*
 * Turns raw bytes and numbers from a file into text for an error's reason, escaping whatever would
 * not print and closing the reason as a sentence.
 */
#include "data/files/ReasonText.h"

namespace fernwick::ReasonText {

namespace {

constexpr char Digits[] = "0123456789ABCDEF";

} // namespace

std::string shown(std::span<const std::uint8_t> bytes) {
    std::string text;
    for (const std::uint8_t byte : bytes) {
        if (byte >= 0x20 && byte < 0x7F) {
            text.push_back(static_cast<char>(byte));
        } else {
            text += "\\x" + byteDigits(byte);
        }
    }
    return text;
}

std::string shown(std::string_view text) {
    return shown(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string hex(std::uint32_t value, int digits) {
    std::string text;
    // The body runs before the test, so 0 still gives a digit; digits is only a minimum, and
    // hex(0x12345, 4) gives 0x12345.
    do {
        text.insert(text.begin(), Digits[value & 0xF]);
        value >>= 4;
    } while (value != 0 || static_cast<int>(text.size()) < digits);
    return "0x" + text;
}

std::string byteDigits(std::uint8_t byte) {
    return {Digits[byte >> 4], Digits[byte & 0xF]};
}

std::string sentence(std::string reason) {
    if (reason.empty()) {
        reason = "the reason is unknown";
    }
    // back() needs a character, which the block above ensures.
    if (reason.back() != '.') {
        reason += '.';
    }
    return reason;
}

} // namespace fernwick::ReasonText
