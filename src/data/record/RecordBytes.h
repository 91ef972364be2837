// The bytes of one route record as the archive stores it: 424 bytes, the
// walking section first (RouteBlockLayout says where each field lies).
#pragma once

#include "data/record/RecordGeometry.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace fernwick {

inline constexpr std::size_t RecordLength = DiamondPearlPlatinumGeometry.recordLength;
using RecordBytes = std::array<std::uint8_t, RecordLength>;

} // namespace fernwick
