// All 183 route records of an encounter file with one read: they lie back to back
// in the archive, so one range holds them.
#pragma once

#include "data/files/FileAccess.h"
#include "data/formats/EncounterFile.h"
#include "data/game/RouteTable.h"

#include <cstddef>
#include <memory>
#include <span>

namespace fernwick {

namespace RecordRange {

// The record of every row of the route table, row 0 first, in one block of
// memory laid out as the file lays them out. The block is not cleared before the
// read fills it: a search or a comparison reads the records of every route
// once, and clearing them first would cost as much again.
class Records {
public:
    Records();

    [[nodiscard]] static constexpr std::size_t size() noexcept { return RouteTable::RowCount; }
    [[nodiscard]] const RecordBytes* data() const noexcept { return records_.get(); }
    [[nodiscard]] const RecordBytes* begin() const noexcept { return records_.get(); }
    [[nodiscard]] const RecordBytes* end() const noexcept { return records_.get() + size(); }
    [[nodiscard]] const RecordBytes& operator[](std::size_t row) const noexcept { return records_[row]; }
    // Throws std::out_of_range for a row past the last.
    [[nodiscard]] const RecordBytes& at(std::size_t row) const;

    // All the records' bytes, for the read that fills them.
    [[nodiscard]] std::span<std::uint8_t> bytes() noexcept;

private:
    std::unique_ptr<RecordBytes[]> records_;
};

// The records of every row read from `file` with one read of the range from the
// first record's first byte to the last record's last. Throws ArchiveError when
// the range does not lie inside the archive that `found` describes, or `file` is
// no longer as long as the file that was identified.
[[nodiscard]] Records readAll(OpenFile& file, const EncounterFile& found);

} // namespace RecordRange

} // namespace fernwick
