#include "data/formats/RecordRange.h"

#include "data/files/ArchiveError.h"
#include "data/game/RouteTable.h"

#include <cassert>
#include <stdexcept>
#include <string>

namespace fernwick {

namespace RecordRange {

namespace {

constexpr std::size_t Rows = RouteTable::RowCount;

} // namespace

// The records lie back to back in memory as in the file: one read fills them all.
static_assert(sizeof(RecordBytes) == RecordLength);

Records::Records() : records_(std::make_unique_for_overwrite<RecordBytes[]>(Rows)) {}

const RecordBytes& Records::at(std::size_t row) const {
    if (row >= Rows) {
        throw std::out_of_range("row " + std::to_string(row) + " is past the route table's last row");
    }
    return records_[row];
}

std::span<std::uint8_t> Records::bytes() noexcept {
    return {reinterpret_cast<std::uint8_t*>(records_.get()), Rows * RecordLength};
}

Records readAll(OpenFile& file, const EncounterFile& found) {
    if (file.size() != found.fileLength) {
        throw ArchiveError(found.path, "it is " + std::to_string(file.size()) + " bytes long now, not " +
                                           std::to_string(found.fileLength) +
                                           " as when it was opened; it was changed by another program");
    }
    // Both ends are checked against the archive; the rows between lie back to back.
    const std::uint64_t first = found.recordOffset(RouteTable::blockOffset(0));
    [[maybe_unused]] const std::uint64_t last =
        found.recordOffset(RouteTable::blockOffset(static_cast<int>(Rows) - 1));
    assert(last - first == RecordLength * (Rows - 1));

    Records records;
    file.readAt(first, records.bytes());
    return records;
}

} // namespace RecordRange

} // namespace fernwick
