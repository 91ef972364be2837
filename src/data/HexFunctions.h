// Byte-level access to the archive by way of hexadecimal digit text. Every file
// operation opens the file, moves its bytes and closes it again before returning.
#pragma once

#include "ArchiveOffset.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace HexFunctions {

// Exact whole numbers of up to 96 bits, for the conversions below.
__extension__ using UInt128 = unsigned __int128;

// The last count characters of "00000000" followed by value in upper-case hex
// (a negative value as its 32-bit two's complement): HexDigits(10, 2) is "0A".
[[nodiscard]] std::string HexDigits(std::int32_t value, std::uint8_t count);

// The byte at offset, 0 to 255. Throws ArchiveError (path and reason) when the
// file cannot be opened or the offset lies outside it.
[[nodiscard]] int ReadByte(const std::filesystem::path& path, ArchiveOffset offset);
// The little-endian word at offset and offset + 1, 0 to 65535. Throws as ReadByte.
[[nodiscard]] std::int32_t ReadWord(const std::filesystem::path& path, ArchiveOffset offset);

// Writes the lowest eight bits of the whole number that the decimal text value
// denotes ("300" writes 0x2C, "-1" writes 0xFF). Throws std::invalid_argument for
// a text that is not a whole number, ArchiveError when the file cannot be opened
// for writing or the offset lies outside it; the file never grows.
void WriteByte(const std::filesystem::path& path, ArchiveOffset offset, std::string_view value);
// Writes the lowest sixteen bits, low byte first ("493" writes ED 01). A word whose
// high byte would lie past the end is refused before its low byte is written.
void WriteWord(const std::filesystem::path& path, ArchiveOffset offset, std::string_view value);

// Conversions and file helpers that the editor does not call.

// Adds 0.5 to value itself, then returns the new value rounded half to even.
double AddHalfAndRound(double& value);
// "1011" gives 11.
[[nodiscard]] std::int32_t BinToDec(std::string_view binaryDigits);
// 6 gives "110", 0 gives "0".
[[nodiscard]] std::string DecToBin(std::int32_t value);
// The whole part of value in hex digits, padded to whole nibbles: 255 gives "FF",
// 0 gives the empty text.
[[nodiscard]] std::string DecToHex(double value);
// "&HFF" gives 255, "1F" gives 31; no value for more than 23 digits.
[[nodiscard]] std::optional<UInt128> HexToDec(std::string_view text);
// "A1B2C3" gives "C3B2A1", "ABC" gives "BC0A".
[[nodiscard]] std::string ReverseHexBytes(std::string_view hexDigits);
// count bytes from offset on, two hex digits each, in file order; a step that
// fails is passed over.
[[nodiscard]] std::string ReadHexString(const std::filesystem::path& path, ArchiveOffset offset,
                                        std::int32_t count);
// Writes the bytes that the hex digits spell from offset on; after each byte,
// handlePendingEvents runs (the window system's chance to handle its events).
void WriteHexString(const std::filesystem::path& path, ArchiveOffset offset,
                    std::string_view hexDigits,
                    const std::function<void()>& handlePendingEvents);

} // namespace HexFunctions
