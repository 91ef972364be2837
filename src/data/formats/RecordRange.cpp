#include "data/formats/RecordRange.h"

#include "data/files/ArchiveError.h"
#include "data/game/RouteTable.h"

#include <cassert>
#include <span>
#include <string>

namespace fernwick {

namespace RecordRange {

std::vector<RecordBytes> readAll(OpenFile& file, const EncounterFile& found) {
    if (file.size() != found.fileLength) {
        throw ArchiveError(found.path, "it is " + std::to_string(file.size()) + " bytes long now, not " +
                                           std::to_string(found.fileLength) +
                                           " as when it was opened; it was changed by another program");
    }
    constexpr int Rows = RouteTable::RowCount;
    // Both ends are checked against the archive; the rows between lie back to back.
    const std::uint64_t first = found.recordOffset(RouteTable::blockOffset(0));
    [[maybe_unused]] const std::uint64_t last = found.recordOffset(RouteTable::blockOffset(Rows - 1));
    assert(last - first == RecordLength * (Rows - 1));

    // The records lie back to back in memory as in the file: the one read
    // fills them all.
    static_assert(sizeof(RecordBytes) == RecordLength);
    std::vector<RecordBytes> records(Rows);
    file.readAt(first, std::span(reinterpret_cast<std::uint8_t*>(records.data()), records.size() * RecordLength));
    return records;
}

} // namespace RecordRange

} // namespace fernwick
