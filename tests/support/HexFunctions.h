// The tests' reference for the record's little-endian fields: the archive's values
// by way of hexadecimal digit text, bytes and words of a record in memory, and the
// hex text helpers. Each file operation opens the file, moves its bytes and closes
// it again before returning. The programs never call it; their tests check that
// the real field access agrees with it.
#pragma once

#include "data/files/ArchiveOffset.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fernwick {

namespace HexFunctions {

// Exact whole numbers of up to 96 bits, for the conversions below.
#if defined(__SIZEOF_INT128__)
__extension__ using UInt128 = unsigned __int128;
#else
#error "HexToDec's exact 96-bit values need unsigned __int128 (GCC, Clang, MinGW-w64)"
#endif

// The last count characters of "00000000" followed by value in upper-case hex
// (a negative value as its 32-bit two's complement): HexDigits(10, 2) is "0A".
[[nodiscard]] std::string HexDigits(std::int32_t value, std::uint8_t count);

// The encoding of bytes and words, on a record held in memory: the editor reads
// a whole record with one read, and writes it back with one write.

// The byte at offset, 0 to 255. Throws std::out_of_range when the offset lies
// outside the bytes.
[[nodiscard]] int ReadByte(std::span<const std::uint8_t> bytes, std::size_t offset);
// The little-endian word at offset and offset + 1, 0 to 65535 (never negative).
// Throws std::out_of_range unless both bytes lie inside.
[[nodiscard]] std::int32_t ReadWord(std::span<const std::uint8_t> bytes, std::size_t offset);

// Stores the lowest eight bits of the whole number that the decimal text value
// denotes ("300" stores 0x2C, "-1" stores 0xFF). A whole number is an optional
// "+" or "-" and at least one digit, nothing else; any number of digits, as only
// the lowest bits are kept. Throws std::invalid_argument for a text that is not a
// whole number, std::out_of_range for an offset outside the bytes; either way
// nothing is changed.
void WriteByte(std::span<std::uint8_t> bytes, std::size_t offset, std::string_view value);
// Stores the lowest sixteen bits, low byte first ("493" stores ED 01); both bytes
// must lie inside.
void WriteWord(std::span<std::uint8_t> bytes, std::size_t offset, std::string_view value);

// Conversions and file helpers that the editor does not call.

// Adds 0.5 to value itself, then returns the new value rounded half to even
// (2 gives 2, 3 gives 4).
double AddHalfAndRound(double& value);
// "1011" gives 11, the empty text 0; leading zeros are allowed. Throws
// std::invalid_argument for a character other than "0" and "1", and
// std::out_of_range when the value does not fit 32 signed bits.
[[nodiscard]] std::int32_t BinToDec(std::string_view binaryDigits);
// 6 gives "110", 0 gives "0". A negative number has no digits here: throws
// std::invalid_argument rather than choose a width for its two's complement.
[[nodiscard]] std::string DecToBin(std::int32_t value);
// The whole part of value (rounded downwards, exactly) in hex digits, padded to
// whole nibbles: 255 gives "FF", 0.9 gives the empty text. Throws
// std::invalid_argument when the whole part is negative or value is not finite,
// std::out_of_range from 2 to the power 96 up.
[[nodiscard]] std::string DecToHex(double value);
// "&HFF" gives 255, "1F" gives 31, "&hff" 255 as well, the empty text 0. No
// value for more than 23 characters after the prefix, nor for a character that is
// not a hex digit of either case.
[[nodiscard]] std::optional<UInt128> HexToDec(std::string_view text);
// "A1B2C3" gives "C3B2A1", "ABC" gives "BC0A". The characters are not checked.
[[nodiscard]] std::string ReverseHexBytes(std::string_view hexDigits);
// count bytes from offset on, two hex digits each, in file order; a step that
// fails is passed over: a byte outside the file adds nothing, and a file that
// cannot be opened gives the empty text. Never throws ArchiveError.
[[nodiscard]] std::string ReadHexString(const std::filesystem::path& path, ArchiveOffset offset,
                                        std::int32_t count);
// Writes the bytes that the hex digits spell from offset on ("0" goes in front of
// an odd count of digits); after each byte, handlePendingEvents runs (the window
// system's chance to handle its events) unless it is empty. Every byte is checked
// before the first is written: a character that is not a hex digit throws
// std::invalid_argument, a byte past the end ArchiveError, and the file stays as
// it was; the file never grows.
void WriteHexString(const std::filesystem::path& path, ArchiveOffset offset,
                    std::string_view hexDigits,
                    const std::function<void()>& handlePendingEvents);

} // namespace HexFunctions

} // namespace fernwick
