// Where the records of a family of games lie in their archive: how long one
// record is, at which byte of the archive the first one starts and how many
// there are. Record i starts at firstRecord + recordLength * i; the records lie
// one after another to the archive's end.
#pragma once

#include <cstdint>

namespace fernwick {

struct RecordGeometry {
    std::int32_t recordLength; // bytes of one record
    std::int64_t firstRecord;  // the first record's first byte, from the archive's
    std::int32_t recordCount;

    [[nodiscard]] constexpr std::int64_t recordOffset(std::int32_t index) const {
        return firstRecord + std::int64_t{recordLength} * index;
    }
    [[nodiscard]] constexpr std::int64_t archiveLength() const { return recordOffset(recordCount); }
};

// Diamond, Pearl and Platinum: 183 records of 424 bytes, after the archive's 16-byte
// header, its allocation table of 12 + 8 * 183 bytes, the 16-byte name table and
// the image section's 8-byte head.
inline constexpr RecordGeometry DiamondPearlPlatinumGeometry{424, 1516, 183};

} // namespace fernwick
