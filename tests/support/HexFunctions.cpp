#include "tests/support/HexFunctions.h"

#include "tests/support/EncounterArchive.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace fernwick {

namespace HexFunctions {

namespace {

constexpr std::string_view Digits = "0123456789ABCDEF";

// The value of one hex digit of either case, -1 for any other character.
int digitValue(char c) {
    if (c >= 'a' && c <= 'f') {
        c = static_cast<char>(c - 'a' + 'A');
    }
    const std::size_t at = Digits.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

bool allHexDigits(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return digitValue(c) >= 0; });
}

// Upper-case hex without leading zeros ("0" for 0), a negative value as its
// 32-bit two's complement.
std::string hexText(std::int32_t value) {
    auto bits = static_cast<std::uint32_t>(value);
    std::string text;
    do {
        text.insert(text.begin(), Digits[bits & 0xFU]);
        bits >>= 4U;
    } while (bits != 0);
    return text;
}

std::string lastCharacters(const std::string& text, std::size_t count) {
    return count >= text.size() ? text : text.substr(text.size() - count);
}

// The number that hex text behind the "&H" mark stands for; bytes and words on
// their way to and from the file pass through this text.
std::uint32_t hexLiteralValue(std::string_view text) {
    assert(text.starts_with("&H") && text.size() > 2 && text.size() <= 10 && allHexDigits(text.substr(2)));
    std::uint32_t value = 0;
    for (const char c : text.substr(2)) {
        value = value * 16U + static_cast<std::uint32_t>(digitValue(c));
    }
    return value;
}

// The whole number a decimal value text denotes, wrapped to 32 bits: the writes
// keep only its lowest eight or sixteen bits, which the wrap leaves exact.
std::int32_t wholeNumber(std::string_view text) {
    std::string_view digits = text;
    const bool negative = digits.starts_with('-');
    if (negative || digits.starts_with('+')) {
        digits.remove_prefix(1);
    }
    if (digits.empty() || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) {
        throw std::invalid_argument("\"" + std::string(text) + "\" is not a whole number");
    }
    std::uint32_t bits = 0;
    for (const char c : digits) {
        bits = bits * 10U + static_cast<std::uint32_t>(c - '0');
    }
    return static_cast<std::int32_t>(negative ? 0U - bits : bits);
}

// "0" goes in front of an odd count of hex digits, so they fall into whole bytes.
std::string inWholeBytes(std::string_view hexDigits) {
    std::string padded(hexDigits.size() % 2, '0');
    padded += hexDigits;
    return padded;
}

// The offset itself, once the count bytes from it are known to lie in the buffer.
std::size_t checked(std::size_t size, std::size_t offset, std::size_t count) {
    if (offset > size || size - offset < count) {
        throw std::out_of_range("byte " + std::to_string(offset + count - 1) + " lies outside the " +
                                std::to_string(size) + " bytes of the record");
    }
    return offset;
}

std::uint8_t byteOf(const std::string& twoDigits) {
    return static_cast<std::uint8_t>(hexLiteralValue("&H" + twoDigits));
}

} // namespace

std::string HexDigits(std::int32_t value, std::uint8_t count) {
    return lastCharacters("00000000" + hexText(value), count);
}

int ReadByte(std::span<const std::uint8_t> bytes, std::size_t offset) {
    const std::uint8_t byte = bytes.subspan(checked(bytes.size(), offset, 1), 1)[0];
    return static_cast<int>(hexLiteralValue("&H" + HexDigits(byte, 2)));
}

std::int32_t ReadWord(std::span<const std::uint8_t> bytes, std::size_t offset) {
    const auto word = bytes.subspan(checked(bytes.size(), offset, 2), 2);
    // High digits first: the text reads as the number does.
    return static_cast<std::int32_t>(hexLiteralValue("&H" + HexDigits(word[1], 2) + HexDigits(word[0], 2)));
}

void WriteByte(std::span<std::uint8_t> bytes, std::size_t offset, std::string_view value) {
    const std::uint8_t byte = byteOf(lastCharacters("000" + hexText(wholeNumber(value)), 2));
    bytes[checked(bytes.size(), offset, 1)] = byte;
}

void WriteWord(std::span<std::uint8_t> bytes, std::size_t offset, std::string_view value) {
    // Four digits, the high byte's two first.
    const std::string digits = lastCharacters("000" + hexText(wholeNumber(value)), 4);
    const std::uint8_t low = byteOf(digits.substr(2));
    const std::uint8_t high = byteOf(digits.substr(0, 2));
    const std::size_t at = checked(bytes.size(), offset, 2);
    bytes[at] = low;
    bytes[at + 1] = high;
}

double AddHalfAndRound(double& value) {
    value += 0.5;
    if (std::fabs(value - std::trunc(value)) == 0.5) {
        return 2.0 * std::round(value / 2.0); // an exact half goes to the even neighbour
    }
    return std::round(value);
}

std::int32_t BinToDec(std::string_view binaryDigits) {
    if (!std::ranges::all_of(binaryDigits, [](char c) { return c == '0' || c == '1'; })) {
        throw std::invalid_argument("\"" + std::string(binaryDigits) + "\" is not a text of binary digits");
    }
    std::int64_t sum = 0;
    for (std::size_t k = 0; k < binaryDigits.size(); ++k) {
        if (binaryDigits[binaryDigits.size() - 1 - k] == '1') {
            if (k >= 31) {
                throw std::out_of_range("\"" + std::string(binaryDigits) + "\" does not fit 32 signed bits");
            }
            sum += std::int64_t{1} << k;
        }
    }
    return static_cast<std::int32_t>(sum);
}

std::string DecToBin(std::int32_t value) {
    if (value < 0) {
        throw std::invalid_argument(std::to_string(value) + " is negative");
    }
    std::string digits;
    do {
        digits.insert(digits.begin(), value % 2 == 0 ? '0' : '1');
        value /= 2;
    } while (value != 0);
    return digits;
}

std::string DecToHex(double value) {
    if (!std::isfinite(value)) {
        throw std::invalid_argument("the value is not a finite number");
    }
    const double whole = std::floor(value);
    if (whole < 0) {
        throw std::invalid_argument("the whole part of the value is negative");
    }
    if (whole >= 0x1p96) {
        throw std::out_of_range("the whole part of the value needs more than 96 bits");
    }
    // Every whole double below 2 to the power 96 converts exactly.
    auto number = static_cast<UInt128>(whole);
    std::string binary;
    while (number != 0) {
        binary.insert(binary.begin(), number % 2 == 0 ? '0' : '1');
        number /= 2;
    }
    binary.insert(0, (4 - binary.size() % 4) % 4, '0');

    constexpr std::string_view Groups =
        "*0000*0001*0010*0011*0100*0101*0110*0111*1000*1001*1010*1011*1100*1101*1110*1111*";
    std::string hex;
    for (std::size_t i = 0; i < binary.size(); i += 4) {
        std::string marked(1, '*');
        marked.append(binary, i, 4).push_back('*');
        const std::size_t p = Groups.find(marked) + 1; // 1-based
        hex += Digits[(p + 4) / 5 - 1];
    }
    return hex;
}

std::optional<UInt128> HexToDec(std::string_view text) {
    if (text.size() >= 2 && text[0] == '&' && (text[1] == 'h' || text[1] == 'H')) {
        text.remove_prefix(2);
    }
    if (text.size() > 23) {
        return std::nullopt;
    }
    constexpr std::string_view Nibbles = "0000000100100011010001010110011110001001101010111100110111101111";
    std::string binary;
    for (const char c : text) {
        const int v = digitValue(c);
        if (v < 0) {
            return std::nullopt;
        }
        binary += Nibbles.substr(static_cast<std::size_t>(4 * v), 4);
    }
    // At most 92 bits: every power of two is exact in 128 bits.
    UInt128 sum = 0;
    for (std::size_t k = 0; k < binary.size(); ++k) {
        if (binary[binary.size() - 1 - k] == '1') {
            sum += UInt128{1} << k;
        }
    }
    return sum;
}

std::string ReverseHexBytes(std::string_view hexDigits) {
    const std::string padded = inWholeBytes(hexDigits);
    std::string reversed;
    reversed.reserve(padded.size());
    for (std::size_t i = padded.size(); i >= 2; i -= 2) {
        reversed += padded.substr(i - 2, 2);
    }
    return reversed;
}

std::string ReadHexString(const std::filesystem::path& path, ArchiveOffset offset, std::int32_t count) {
    std::string text;
    try {
        EncounterArchive archive(path, EncounterArchive::Access::Read);
        // A byte before the start or past the end cannot be read and is passed
        // over, so only the bytes inside the file are visited.
        const std::int64_t first = std::max<std::int64_t>(offset, 0);
        const std::int64_t end = std::min({static_cast<std::int64_t>(offset) + count, archive.size(),
                                           std::int64_t{std::numeric_limits<ArchiveOffset>::max()} + 1});
        for (std::int64_t at = first; at < end; ++at) {
            try {
                text += HexDigits(archive.readByte(static_cast<ArchiveOffset>(at)), 2);
            } catch (const ArchiveError&) {
                // A failing step is passed over; the next one runs.
            }
        }
    } catch (const ArchiveError&) {
        // A file that cannot be opened has no byte to give.
    }
    return text;
}

void WriteHexString(const std::filesystem::path& path, ArchiveOffset offset, std::string_view hexDigits,
                    const std::function<void()>& handlePendingEvents) {
    const std::string padded = inWholeBytes(hexDigits);
    if (!allHexDigits(padded)) {
        throw std::invalid_argument("\"" + std::string(hexDigits) + "\" is not a text of hex digits");
    }
    if (padded.size() / 2 > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::length_error("too many hex digits for one file");
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(padded.size() / 2);
    for (std::size_t i = 0; i < padded.size(); i += 2) {
        bytes.push_back(byteOf(padded.substr(i, 2)));
    }

    EncounterArchive archive(path, EncounterArchive::Access::ReadWrite);
    archive.requireBytes(offset, static_cast<std::int32_t>(bytes.size()));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        archive.writeByte(offset + static_cast<ArchiveOffset>(i), bytes[i]);
        if (handlePendingEvents) {
            handlePendingEvents();
        }
    }
}

} // namespace HexFunctions

} // namespace fernwick
