// The bytes of one route record as the archive stores it: 424 bytes, the
// walking section first (RouteBlockLayout says where each field lies).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace fernwick {

inline constexpr std::size_t RecordLength = 424;
using RecordBytes = std::array<std::uint8_t, RecordLength>;

} // namespace fernwick
