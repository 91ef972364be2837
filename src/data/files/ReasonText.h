// How bytes and numbers from a file appear in the reasons of errors: names and
// tags with every byte that is not a printable character shown as \xNN, numbers
// in hexadecimal as 0x1A2B.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace fernwick::ReasonText {

// "BTAF" stays "BTAF"; the bytes 47 4D 49 00 become "GMI\x00".
[[nodiscard]] std::string shown(std::span<const std::uint8_t> bytes);
[[nodiscard]] std::string shown(std::string_view text);

// "0x" and at least `digits` upper-case hexadecimal digits: hex(0xF00, 4) is "0x0F00".
[[nodiscard]] std::string hex(std::uint32_t value, int digits = 4);

// Two upper-case hexadecimal digits: "FE".
[[nodiscard]] std::string byteDigits(std::uint8_t byte);

// A reason from the file system or the data layer as the end of a sentence:
// with its full stop, and "the reason is unknown." for an empty one.
[[nodiscard]] std::string sentence(std::string reason);

} // namespace fernwick::ReasonText
