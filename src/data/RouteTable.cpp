/*
 * Ties a row number to a route's name and to the place of its record in the archive. Rows count
 * from 0 in the archive's own order, and the records lie back to back at a fixed length, so
 * offsets are computed in both directions and not stored. The names are matched to rows by
 * position alone: a name inserted or moved in the list shifts the names after it onto other
 * records, while the offsets stay as they are. blockOffset and rowOf must stay each other's
 * inverse.
 */
#include "data/RouteTable.h"

#include "data/RouteBlockLayout.h"

#include <array>
#include <cassert>

namespace fernwick {

namespace {

// In archive order: row i is the i-th route record of the file.
constexpr std::array<std::string_view, RouteTable::RowCount> Names = {
    "Canalave City", // 0
    "Eterna City", // 1
    "Pastoria City", // 2
    "Sunyshore City", // 3
    "Pokémon League", // 4
    "Oreburgh Mine", // 5
    "Oreburgh Mine", // 6
    "Valley Windworks", // 7
    "Eterna Forest", // 8
    "Fuego Ironworks", // 9
    "Mt. Coronet [South Entrance]", // 10
    "Mt. Coronet [2F]", // 11
    "Mt. Coronet [2F - Back Room]", // 12
    "Mt. Coronet [3F]", // 13
    "Mt. Coronet [3F - Summit]", // 14
    "Mt. Coronet [4F - By Waterfall]", // 15
    "Mt. Coronet [4F - Above Waterfall]", // 16
    "Mt. Coronet [5F]", // 17
    "Mt. Coronet [6F]", // 18
    "Mt. Coronet [Tunnel]", // 19
    "Mt. Coronet [R216 Entrance]", // 20
    "Mt. Coronet [R211 Entrance]", // 21
    "Mt. Coronet [R000 Entrance]", // 22
    "Great Marsh [Area 1]", // 23
    "Great Marsh [Area 2]", // 24
    "Great Marsh [Area 3]", // 25
    "Great Marsh [Area 4]", // 26
    "Great Marsh [Area 5]", // 27
    "Great Marsh [Area 6]", // 28
    "Solaceon Ruins", // 29
    "Solaceon Ruins", // 30
    "Solaceon Ruins", // 31
    "Solaceon Ruins", // 32
    "Solaceon Ruins", // 33
    "Solaceon Ruins", // 34
    "Solaceon Ruins", // 35
    "Solaceon Ruins", // 36
    "Solaceon Ruins", // 37
    "Solaceon Ruins", // 38
    "Solaceon Ruins", // 39
    "Solaceon Ruins", // 40
    "Solaceon Ruins", // 41
    "Solaceon Ruins", // 42
    "Solaceon Ruins", // 43
    "Solaceon Ruins", // 44
    "Solaceon Ruins", // 45
    "Solaceon Ruins", // 46
    "Victory Road [F1]", // 47
    "Victory Road [F2]", // 48
    "Victory Road [B1F]", // 49
    "Victory Road [Back Room 1]", // 50
    "Victory Road [Back Room 2]", // 51
    "Victory Road [Back Room 3]", // 52
    "Ravaged Path", // 53
    "Oreburgh Gate [1F]", // 54
    "Oreburgh Gate [B1F]", // 55
    "Stark Mountain [Outside]", // 56
    "Stark Mountain [Inside - Fist Room]", // 57
    "Stark Mountain [Inside - Large Room]", // 58
    "Sendoff Spring", // 59
    "Turnback Cave [Between 1st & 2nd Pillar Chamber]", // 60
    "Turnback Cave [Between 1st & 2nd Pillar Chamber]", // 61
    "Turnback Cave [Between 1st & 2nd Pillar Chamber]", // 62
    "Turnback Cave [Between Entrance & First Pillar Chamber]", // 63
    "Turnback Cave [Between Entrance & First Pillar Chamber]", // 64
    "Turnback Cave [Between Entrance & First Pillar Chamber]", // 65
    "Turnback Cave [Between Entrance & First Pillar Chamber]", // 66
    "Turnback Cave [Between Entrance & First Pillar Chamber]", // 67
    "Turnback Cave [Between Entrance & First Pillar Chamber]", // 68
    "Turnback Cave [Between 1st & 2nd Pillar Chamber]", // 69
    "Turnback Cave [Between 1st & 2nd Pillar Chamber]", // 70
    "Turnback Cave [Between 1st & 2nd Pillar Chamber]", // 71
    "Turnback Cave [Between 1st & 2nd Pillar Chamber]", // 72
    "Turnback Cave [Between 1st & 2nd Pillar Chamber]", // 73
    "Turnback Cave [Between 1st & 2nd Pillar Chamber]", // 74
    "Turnback Cave [Between 2nd & 3rd Pillar Chamber]", // 75
    "Turnback Cave [Between 2nd & 3rd Pillar Chamber]", // 76
    "Turnback Cave [Between 2nd & 3rd Pillar Chamber]", // 77
    "Turnback Cave [Between 2nd & 3rd Pillar Chamber]", // 78
    "Turnback Cave [Between 2nd & 3rd Pillar Chamber]", // 79
    "Turnback Cave [Between 2nd & 3rd Pillar Chamber]", // 80
    "Turnback Cave [Between 1st & 2nd Pillar Chamber]", // 81
    "Turnback Cave [Between 1st & 2nd Pillar Chamber]", // 82
    "Turnback Cave [Between 1st & 2nd Pillar Chamber]", // 83
    "Turnback Cave [Between 1st & 2nd Pillar Chamber]", // 84
    "Turnback Cave [Between 1st & 2nd Pillar Chamber]", // 85
    "Turnback Cave [Between 1st & 2nd Pillar Chamber]", // 86
    "Turnback Cave [Between 1st & 2nd Pillar Chamber]", // 87
    "Turnback Cave [Between 1st & 2nd Pillar Chamber]", // 88
    "Turnback Cave [Between 1st & 2nd Pillar Chamber]", // 89
    "Turnback Cave [Between 1st & 2nd Pillar Chamber]", // 90
    "Turnback Cave [Between 1st & 2nd Pillar Chamber]", // 91
    "Turnback Cave [Between 1st & 2nd Pillar Chamber]", // 92
    "Turnback Cave [Between 1st & 2nd Pillar Chamber]", // 93
    "Turnback Cave [Between 1st & 2nd Pillar Chamber]", // 94
    "Turnback Cave [Between 1st & 2nd Pillar Chamber]", // 95
    "Turnback Cave [Between 1st & 2nd Pillar Chamber]", // 96
    "Turnback Cave [Between 1st & 2nd Pillar Chamber]", // 97
    "Turnback Cave [Between 1st & 2nd Pillar Chamber]", // 98
    "Turnback Cave [Between 1st & 2nd Pillar Chamber]", // 99
    "Turnback Cave [Between 1st & 2nd Pillar Chamber]", // 100
    "Turnback Cave [Between 1st & 2nd Pillar Chamber]", // 101
    "Turnback Cave [Between 1st & 2nd Pillar Chamber]", // 102
    "Turnback Cave [Between 1st & 2nd Pillar Chamber]", // 103
    "Turnback Cave [Between 1st & 2nd Pillar Chamber]", // 104
    "Turnback Cave [Between 1st & 2nd Pillar Chamber]", // 105
    "Snowpoint Temple [1F]", // 106
    "Snowpoint Temple [B1F]", // 107
    "Snowpoint Temple [B2F]", // 108
    "Snowpoint Temple [B3F]", // 109
    "Snowpoint Temple [B4F]", // 110
    "Snowpoint Temple [B5F]", // 111
    "Wayward Cave [Main Room]", // 112
    "Wayward Cave [Secret Room]", // 113
    "Ruin Maniac's Cave [<10 Unown]", // 114
    "Ruin Maniac's Cave [=10 Unown]", // 115
    "Ruin Maniac's Cave [26 Unown]", // 116
    "Trophy Garden", // 117
    "Iron Island", // 118
    "Iron Island [Cave 1F]", // 119
    "Iron Island [Cave B1F - Left]", // 120
    "Iron Island [Cave B1F - Right]", // 121
    "Iron Island [Cave B2F - Left]", // 122
    "Iron Island [Cave B2F - Right]", // 123
    "Iron Island [Cave B3F]", // 124
    "Old Chateau [2F]", // 125
    "Old Chateau [2F - Room 1]", // 126
    "Old Chateau [2F - Room 2]", // 127
    "Old Chateau [2F - Room 3]", // 128
    "Old Chateau [2F - Room 4]", // 129
    "Old Chateau [2F - Right Cavemost Room]", // 130
    "Old Chateau [Dining Room]", // 131
    "Old Chateau [2F - Room 5]", // 132
    "Old Chateau [Entrance]", // 133
    "Lake Verity [Before Galactic]", // 134
    "Lake Verity [After Galactic]", // 135
    "Lake Valor", // 136
    "Lake Acuity", // 137
    "Valor Lakefront", // 138
    "Acuity Lakefront", // 139
    "Route 201", // 140
    "Route 202", // 141
    "Route 203", // 142
    "Route 204 [South]", // 143
    "Route 204 [North]", // 144
    "Route 205 [Before Eterna Forest]", // 145
    "Route 205 [After Eterna Forest]", // 146
    "Route 206", // 147
    "Route 207", // 148
    "Route 208", // 149
    "Route 209", // 150
    "Lost Tower [1F]", // 151
    "Lost Tower [2F]", // 152
    "Lost Tower [3F]", // 153
    "Lost Tower [4F]", // 154
    "Lost Tower [5F]", // 155
    "Route 210 [South]", // 156
    "Route 210 [North]", // 157
    "Route 211 [West]", // 158
    "Route 211 [East]", // 159
    "Route 212 [North]", // 160
    "Route 212 [South]", // 161
    "Route 213", // 162
    "Route 214", // 163
    "Route 215", // 164
    "Route 216", // 165
    "Route 217", // 166
    "Route 218", // 167
    "Route 219", // 168
    "Route 221", // 169
    "Route 222", // 170
    "Route 224", // 171
    "Route 225", // 172
    "Route 227", // 173
    "Route 228", // 174
    "Route 229", // 175
    "Twinleaf Town", // 176
    "Celestic Town", // 177
    "Resort Area", // 178
    "Route 220", // 179
    "Route 223", // 180
    "Route 226", // 181
    "Route 230", // 182
};

} // namespace

namespace RouteTable {

// Names do not identify a row: 5 and 6 are both "Oreburgh Mine", and 29 to 46 are all "Solaceon
// Ruins". Code that has to find the record again must keep the row number. The view points at a
// string literal, so it stays valid for the whole run and the caller has nothing to free.
std::string_view name(int row) {
    assert(row >= 0 && row < RowCount);
    // Where asserts are compiled out, at() still checks the range: a negative row becomes a huge
    // index in the cast, and it throws std::out_of_range just as a row past the end does.
    return Names.at(static_cast<std::size_t>(row));
}

// The result counts from the start of the archive, not of the file; for a ROM,
// EncounterFile::recordOffset adds the place of the archive. The row must be 0 to RowCount - 1,
// which the assert checks in debug builds.
ArchiveOffset blockOffset(int row) {
    assert(row >= 0 && row < RowCount);
    // Row 0 lies at FirstBlockOffset itself, row 2 lies 2 * 424 = 848 bytes further, and row 182
    // lies 77168 bytes further.
    return FirstBlockOffset + RouteBlockLayout::BlockLength * row;
}

// Accepts just the first byte of a record. An offset inside a record, before the first or after
// the last gives no value rather than the nearest row, so the caller has to test the result before
// using it.
std::optional<int> rowOf(ArchiveOffset offset) {
    const ArchiveOffset distance = offset - FirstBlockOffset;
    constexpr ArchiveOffset Length = RouteBlockLayout::BlockLength;
    // The sign has to be tested on its own, because C++ division truncates towards zero: a
    // distance of -424 leaves remainder 0 and gives -1, which would pass both other tests as a
    // row. A distance of 850 is refused for its remainder of 2, and 77592 for its quotient of 183,
    // one past the last row.
    if (distance < 0 || distance % Length != 0 || distance / Length >= RowCount) {
        return std::nullopt;
    }
    // The division is exact here, as a remainder was refused above: 848 / 424 gives row 2, the row
    // from which blockOffset computes that same offset.
    return distance / Length;
}

} // namespace RouteTable

} // namespace fernwick
