// Little-endian numbers in bytes read from a file, decoded and encoded byte by
// byte so that the host's byte order and alignment never matter; a host that
// keeps its numbers little-endian reads a word of 2 or 4 bytes with one load.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

namespace fernwick::LittleEndian {

// The unsigned number of `width` bytes (1 to 4) at `offset`, lowest byte first.
// The caller has checked that the bytes lie inside `bytes`.
[[nodiscard]] constexpr std::uint32_t read(std::span<const std::uint8_t> bytes, std::size_t offset,
                                           std::size_t width) {
    // The widths the files use, each without a loop: a search reads a word of
    // every slot of every route, and an archive's check each member's bounds.
    // The compiler does not always join the bytes into one load by itself.
    if constexpr (std::endian::native == std::endian::little) {
        if (!std::is_constant_evaluated()) {
            if (width == 4) {
                std::uint32_t value = 0;
                std::memcpy(&value, bytes.data() + offset, sizeof value);
                return value;
            }
            if (width == 2) {
                std::uint16_t value = 0;
                std::memcpy(&value, bytes.data() + offset, sizeof value);
                return value;
            }
        }
    }
    const auto at = [&](std::size_t i) { return std::uint32_t{bytes[offset + i]}; };
    switch (width) {
    case 1:
        return at(0);
    case 2:
        return at(0) | at(1) << 8;
    case 4:
        return at(0) | at(1) << 8 | at(2) << 16 | at(3) << 24;
    default:
        break;
    }
    std::uint32_t value = 0;
    for (std::size_t i = width; i > 0; --i) {
        value = (value << 8) | at(i - 1);
    }
    return value;
}

[[nodiscard]] constexpr std::uint16_t read16(std::span<const std::uint8_t> bytes,
                                             std::size_t offset) {
    return static_cast<std::uint16_t>(read(bytes, offset, 2));
}

[[nodiscard]] constexpr std::uint32_t read32(std::span<const std::uint8_t> bytes,
                                             std::size_t offset) {
    return read(bytes, offset, 4);
}

// Stores the lowest `width` bytes (1 to 4) of value at `offset`, lowest byte
// first. The caller has checked that the bytes lie inside `bytes`.
constexpr void write(std::span<std::uint8_t> bytes, std::size_t offset, std::size_t width,
                     std::uint32_t value) {
    for (std::size_t i = 0; i < width; ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// Adds the lowest `width` bytes (1 to 4) of value at the end of `bytes`, lowest byte first.
inline void append(std::vector<std::uint8_t>& bytes, std::size_t width, std::uint32_t value) {
    for (std::size_t i = 0; i < width; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

} // namespace fernwick::LittleEndian
