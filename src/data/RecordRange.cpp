/*
 * Loads all the route records with a single read and cuts the bytes into one array per row, so
 * index i of the result is row i.
 */
#include "data/RecordRange.h"

#include "data/ArchiveError.h"
#include "data/RouteTable.h"

#include <algorithm>
#include <cassert>
#include <string>

namespace fernwick {

namespace RecordRange {

std::vector<RecordBytes> readAll(OpenFile& file, const EncounterFile& found) {
    // The offsets below come from the file as it was identified, so a changed length is refused
    // before they are used.
    if (file.size() != found.fileLength) {
        throw ArchiveError(found.path, "it is " + std::to_string(file.size()) + " bytes long now, not " +
                                           std::to_string(found.fileLength) +
                                           " as when it was opened; it was changed by another program");
    }
    constexpr int Rows = RouteTable::RowCount;
    // Both ends are checked against the archive; the rows between lie back to back.
    const std::uint64_t first = found.recordOffset(RouteTable::blockOffset(0));
    const std::uint64_t last = found.recordOffset(RouteTable::blockOffset(Rows - 1));
    assert(last - first == RecordLength * (Rows - 1));

    // The last record's start leaves out its own length, hence the extra 424: 182 * 424 + 424 =
    // 77592 bytes.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(last - first) + RecordLength);
    file.readAt(first, bytes);
    std::vector<RecordBytes> records(Rows);
    for (std::size_t row = 0; row < records.size(); ++row) {
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(row * RecordLength), RecordLength,
                    records[row].begin());
    }
    return records;
}

} // namespace RecordRange

} // namespace fernwick
