/*
 * Finds the span of the file that holds every route's record, then reads that span in one go. The
 * caller computes the place once and passes it to each read.
 */
#include "bench/RecordsFloor.h"

#include "bench/BareFileAccess.h"
#include "data/game/RouteTable.h"
#include "editor/RouteRecord.h"

#include <algorithm>

namespace fernwick {

RecordsPlace recordsPlaceIn(const std::filesystem::path& path) {
    const EncounterFile found = RouteRecord().open(path);
    std::vector<std::uint64_t> offsets;
    for (int row = 0; row < RouteTable::RowCount; ++row)
        offsets.push_back(found.recordOffset(RouteTable::blockOffset(row)));
    // Rows need not follow file order: offsets 900, 500 and 700 give a place at 500, a length of
    // 400 + RecordLength and row starts 400, 0 and 200.
    const auto [first, last] = std::minmax_element(offsets.begin(), offsets.end());
    RecordsPlace place{*first, *last + RecordLength - *first, {}};
    for (const std::uint64_t offset : offsets)
        place.rowStarts.push_back(offset - place.offset);
    return place;
}

void readRecordsBare(const std::filesystem::path& path, const RecordsPlace& place,
                     std::vector<std::uint8_t>& bytes) {
    // A vector passed again keeps its storage, so repeated reads need no new allocation.
    bytes.resize(place.length);
    const BareFile file(path, BareFile::Access::Read);
    file.readAt(place.offset, bytes);
}

} // namespace fernwick
