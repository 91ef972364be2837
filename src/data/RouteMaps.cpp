#include "data/RouteMaps.h"

#include "data/RouteTable.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace fernwick {

namespace {

// Row by row as the route table, with the row's window name beside it; empty
// where no map header names the record.
constexpr std::array<std::string_view, RouteTable::RowCount> Maps = {
    "CANALAVE", // 0 Canalave City
    "ETERNA", // 1 Eterna City
    "PASTORIA", // 2 Pastoria City
    "SUNYSHORE", // 3 Sunyshore City
    "POKEMON_LEAGUE", // 4 Pokémon League
    "OREBURGH_MINE_B1F", // 5 Oreburgh Mine
    "OREBURGH_MINE_B2F", // 6 Oreburgh Mine
    "VALLEY_WINDWORKS_EXTERIOR", // 7 Valley Windworks
    "ETERNA_FOREST_INTERIOR", // 8 Eterna Forest
    "FUEGO_IRONWORKS_EXTERIOR", // 9 Fuego Ironworks
    "MOUNT_CORONET_SOUTH_1F", // 10 Mt. Coronet [South Entrance]
    "MOUNT_CORONET_SOUTH_2F", // 11 Mt. Coronet [2F]
    "MOUNT_CORONET_SOUTH_3F", // 12 Mt. Coronet [2F - Back Room]
    "MOUNT_CORONET_NORTH_MOUNTAINSIDE", // 13 Mt. Coronet [3F]
    "MOUNT_CORONET_SOUTH_MOUNTAINSIDE", // 14 Mt. Coronet [3F - Summit]
    "MOUNT_CORONET_4F_ROOM_1", // 15 Mt. Coronet [4F - By Waterfall]
    "MOUNT_CORONET_4F_ROOM_3", // 16 Mt. Coronet [4F - Above Waterfall]
    "MOUNT_CORONET_5F", // 17 Mt. Coronet [5F]
    "MOUNT_CORONET_6F", // 18 Mt. Coronet [6F]
    "MOUNT_CORONET_TUNNEL_ROOM", // 19 Mt. Coronet [Tunnel]
    "MOUNT_CORONET_NORTH_1F_ROOM_2", // 20 Mt. Coronet [R216 Entrance]
    "MOUNT_CORONET_NORTH_1F_ROOM_1", // 21 Mt. Coronet [R211 Entrance]
    "MOUNT_CORONET_B1F", // 22 Mt. Coronet [R000 Entrance]
    "GREAT_MARSH_AREA_1", // 23 Great Marsh [Area 1]
    "GREAT_MARSH_AREA_2", // 24 Great Marsh [Area 2]
    "GREAT_MARSH_AREA_3", // 25 Great Marsh [Area 3]
    "GREAT_MARSH_AREA_4", // 26 Great Marsh [Area 4]
    "GREAT_MARSH_AREA_5", // 27 Great Marsh [Area 5]
    "GREAT_MARSH_AREA_6", // 28 Great Marsh [Area 6]
    "SOLACEON_RUINS_2F", // 29 Solaceon Ruins
    "SOLACEON_RUINS_B1F_ROOM_1", // 30 Solaceon Ruins
    "SOLACEON_RUINS_1F_ROOM_1", // 31 Solaceon Ruins
    "SOLACEON_RUINS_B1F_MAIN_ROOM", // 32 Solaceon Ruins
    "SOLACEON_RUINS_1F_ROOM_2", // 33 Solaceon Ruins
    "SOLACEON_RUINS_B2F_MAIN_ROOM", // 34 Solaceon Ruins
    "SOLACEON_RUINS_B1F_ROOM_2", // 35 Solaceon Ruins
    "SOLACEON_RUINS_B3F_ROOM_1", // 36 Solaceon Ruins
    "SOLACEON_RUINS_B4F_ROOM_1", // 37 Solaceon Ruins
    "SOLACEON_RUINS_B2F_ROOM_1", // 38 Solaceon Ruins
    "SOLACEON_RUINS_B2F_ROOM_2", // 39 Solaceon Ruins
    "SOLACEON_RUINS_B3F_MAIN_ROOM_1", // 40 Solaceon Ruins
    "SOLACEON_RUINS_B3F_MAIN_ROOM_2", // 41 Solaceon Ruins
    "SOLACEON_RUINS_B4F_MAIN_ROOM", // 42 Solaceon Ruins
    "SOLACEON_RUINS_B4F_ROOM_2", // 43 Solaceon Ruins
    "SOLACEON_RUINS_B3F_ROOM_2", // 44 Solaceon Ruins
    "SOLACEON_RUINS_B3F_ROOM_3", // 45 Solaceon Ruins
    "SOLACEON_RUINS_B4F_ROOM_3", // 46 Solaceon Ruins
    "VICTORY_ROAD_1F", // 47 Victory Road [F1]
    "VICTORY_ROAD_2F", // 48 Victory Road [F2]
    "VICTORY_ROAD_B1F", // 49 Victory Road [B1F]
    "VICTORY_ROAD_1F_BACK_2", // 50 Victory Road [Back Room 1]
    "VICTORY_ROAD_1F_BACK_1", // 51 Victory Road [Back Room 2]
    "VICTORY_ROAD_1F_BACK_3", // 52 Victory Road [Back Room 3]
    "RAVAGED_PATH", // 53 Ravaged Path
    "OREBURGH_GATE_1F", // 54 Oreburgh Gate [1F]
    "OREBURGH_GATE_B1F", // 55 Oreburgh Gate [B1F]
    "STARK_MOUNTAIN_EXTERIOR", // 56 Stark Mountain [Outside]
    "STARK_MOUNTAIN_INTERIOR_1", // 57 Stark Mountain [Inside - Fist Room]
    "STARK_MOUNTAIN_INTERIOR_2", // 58 Stark Mountain [Inside - Large Room]
    "SENDOFF_SPRING", // 59 Sendoff Spring
    "", // 60 Turnback Cave [Between 1st & 2nd Pillar Chamber]
    "", // 61 Turnback Cave [Between 1st & 2nd Pillar Chamber]
    "", // 62 Turnback Cave [Between 1st & 2nd Pillar Chamber]
    "TURNBACK_CAVE_RANDOM_ROOM_3", // 63 Turnback Cave [Between Entrance & First Pillar Chamber]
    "TURNBACK_CAVE_RANDOM_ROOM_6", // 64 Turnback Cave [Between Entrance & First Pillar Chamber]
    "TURNBACK_CAVE_RANDOM_ROOM_5", // 65 Turnback Cave [Between Entrance & First Pillar Chamber]
    "TURNBACK_CAVE_RANDOM_ROOM_4", // 66 Turnback Cave [Between Entrance & First Pillar Chamber]
    "TURNBACK_CAVE_RANDOM_ROOM_2", // 67 Turnback Cave [Between Entrance & First Pillar Chamber]
    "TURNBACK_CAVE_RANDOM_ROOM_1", // 68 Turnback Cave [Between Entrance & First Pillar Chamber]
    "TURNBACK_CAVE_RANDOM_ROOM_12", // 69 Turnback Cave [Between 1st & 2nd Pillar Chamber]
    "TURNBACK_CAVE_RANDOM_ROOM_9", // 70 Turnback Cave [Between 1st & 2nd Pillar Chamber]
    "TURNBACK_CAVE_RANDOM_ROOM_10", // 71 Turnback Cave [Between 1st & 2nd Pillar Chamber]
    "TURNBACK_CAVE_RANDOM_ROOM_11", // 72 Turnback Cave [Between 1st & 2nd Pillar Chamber]
    "TURNBACK_CAVE_RANDOM_ROOM_7", // 73 Turnback Cave [Between 1st & 2nd Pillar Chamber]
    "TURNBACK_CAVE_RANDOM_ROOM_8", // 74 Turnback Cave [Between 1st & 2nd Pillar Chamber]
    "TURNBACK_CAVE_RANDOM_ROOM_18", // 75 Turnback Cave [Between 2nd & 3rd Pillar Chamber]
    "TURNBACK_CAVE_RANDOM_ROOM_15", // 76 Turnback Cave [Between 2nd & 3rd Pillar Chamber]
    "TURNBACK_CAVE_RANDOM_ROOM_16", // 77 Turnback Cave [Between 2nd & 3rd Pillar Chamber]
    "TURNBACK_CAVE_RANDOM_ROOM_13", // 78 Turnback Cave [Between 2nd & 3rd Pillar Chamber]
    "TURNBACK_CAVE_RANDOM_ROOM_17", // 79 Turnback Cave [Between 2nd & 3rd Pillar Chamber]
    "", // 80 Turnback Cave [Between 2nd & 3rd Pillar Chamber]
    "", // 81 Turnback Cave [Between 1st & 2nd Pillar Chamber]
    "", // 82 Turnback Cave [Between 1st & 2nd Pillar Chamber]
    "", // 83 Turnback Cave [Between 1st & 2nd Pillar Chamber]
    "", // 84 Turnback Cave [Between 1st & 2nd Pillar Chamber]
    "", // 85 Turnback Cave [Between 1st & 2nd Pillar Chamber]
    "", // 86 Turnback Cave [Between 1st & 2nd Pillar Chamber]
    "", // 87 Turnback Cave [Between 1st & 2nd Pillar Chamber]
    "", // 88 Turnback Cave [Between 1st & 2nd Pillar Chamber]
    "", // 89 Turnback Cave [Between 1st & 2nd Pillar Chamber]
    "", // 90 Turnback Cave [Between 1st & 2nd Pillar Chamber]
    "", // 91 Turnback Cave [Between 1st & 2nd Pillar Chamber]
    "", // 92 Turnback Cave [Between 1st & 2nd Pillar Chamber]
    "", // 93 Turnback Cave [Between 1st & 2nd Pillar Chamber]
    "", // 94 Turnback Cave [Between 1st & 2nd Pillar Chamber]
    "", // 95 Turnback Cave [Between 1st & 2nd Pillar Chamber]
    "", // 96 Turnback Cave [Between 1st & 2nd Pillar Chamber]
    "", // 97 Turnback Cave [Between 1st & 2nd Pillar Chamber]
    "", // 98 Turnback Cave [Between 1st & 2nd Pillar Chamber]
    "", // 99 Turnback Cave [Between 1st & 2nd Pillar Chamber]
    "", // 100 Turnback Cave [Between 1st & 2nd Pillar Chamber]
    "", // 101 Turnback Cave [Between 1st & 2nd Pillar Chamber]
    "", // 102 Turnback Cave [Between 1st & 2nd Pillar Chamber]
    "", // 103 Turnback Cave [Between 1st & 2nd Pillar Chamber]
    "", // 104 Turnback Cave [Between 1st & 2nd Pillar Chamber]
    "", // 105 Turnback Cave [Between 1st & 2nd Pillar Chamber]
    "SNOWPOINT_TEMPLE_1F", // 106 Snowpoint Temple [1F]
    "SNOWPOINT_TEMPLE_B1F", // 107 Snowpoint Temple [B1F]
    "SNOWPOINT_TEMPLE_B2F", // 108 Snowpoint Temple [B2F]
    "SNOWPOINT_TEMPLE_B3F", // 109 Snowpoint Temple [B3F]
    "SNOWPOINT_TEMPLE_B4F", // 110 Snowpoint Temple [B4F]
    "SNOWPOINT_TEMPLE_B5F", // 111 Snowpoint Temple [B5F]
    "WAYWARD_CAVE_1F", // 112 Wayward Cave [Main Room]
    "WAYWARD_CAVE_B1F", // 113 Wayward Cave [Secret Room]
    "RUIN_MANIAC_CAVE_STAGE_1", // 114 Ruin Maniac's Cave [<10 Unown]
    "RUIN_MANIAC_CAVE_STAGE_2", // 115 Ruin Maniac's Cave [=10 Unown]
    "RUIN_MANIAC_CAVE_STAGE_3", // 116 Ruin Maniac's Cave [26 Unown]
    "TROPHY_GARDEN", // 117 Trophy Garden
    "IRON_ISLAND_EXTERIOR", // 118 Iron Island
    "IRON_ISLAND_1F", // 119 Iron Island [Cave 1F]
    "IRON_ISLAND_B1F_ROOM_1", // 120 Iron Island [Cave B1F - Left]
    "IRON_ISLAND_B1F_ROOM_2", // 121 Iron Island [Cave B1F - Right]
    "IRON_ISLAND_B2F_ROOM_1", // 122 Iron Island [Cave B2F - Left]
    "IRON_ISLAND_B2F_ROOM_2", // 123 Iron Island [Cave B2F - Right]
    "IRON_ISLAND_B3F", // 124 Iron Island [Cave B3F]
    "OLD_CHATEAU_ENTRANCE", // 125 Old Chateau [2F]
    "OLD_CHATEAU_1F", // 126 Old Chateau [2F - Room 1]
    "OLD_CHATEAU_2F_SIDE_ROOMS", // 127 Old Chateau [2F - Room 2]
    "OLD_CHATEAU_2F_CORRIDOR", // 128 Old Chateau [2F - Room 3]
    "OLD_CHATEAU_2F_ROOM_1", // 129 Old Chateau [2F - Room 4]
    "OLD_CHATEAU_2F_ROOM_2", // 130 Old Chateau [2F - Right Cavemost Room]
    "OLD_CHATEAU_2F_ROOM_3", // 131 Old Chateau [Dining Room]
    "OLD_CHATEAU_2F_ROOM_4", // 132 Old Chateau [2F - Room 5]
    "OLD_CHATEAU_2F_ROOM_5", // 133 Old Chateau [Entrance]
    "LAKE_VERITY", // 134 Lake Verity [Before Galactic]
    "LAKE_VERITY_GALACTIC", // 135 Lake Verity [After Galactic]
    "LAKE_VALOR", // 136 Lake Valor
    "LAKE_ACUITY_GALACTIC", // 137 Lake Acuity
    "VALOR_LAKEFRONT", // 138 Valor Lakefront
    "ACUITY_LAKEFRONT", // 139 Acuity Lakefront
    "ROUTE_201", // 140 Route 201
    "ROUTE_202", // 141 Route 202
    "ROUTE_203", // 142 Route 203
    "ROUTE_204_SOUTH", // 143 Route 204 [South]
    "ROUTE_204_NORTH", // 144 Route 204 [North]
    "ROUTE_205_SOUTH", // 145 Route 205 [Before Eterna Forest]
    "ROUTE_205_NORTH", // 146 Route 205 [After Eterna Forest]
    "ROUTE_206", // 147 Route 206
    "ROUTE_207", // 148 Route 207
    "ROUTE_208", // 149 Route 208
    "ROUTE_209", // 150 Route 209
    "ROUTE_209_LOST_TOWER_1F", // 151 Lost Tower [1F]
    "ROUTE_209_LOST_TOWER_2F", // 152 Lost Tower [2F]
    "ROUTE_209_LOST_TOWER_3F", // 153 Lost Tower [3F]
    "ROUTE_209_LOST_TOWER_4F", // 154 Lost Tower [4F]
    "ROUTE_209_LOST_TOWER_5F", // 155 Lost Tower [5F]
    "ROUTE_210_SOUTH", // 156 Route 210 [South]
    "ROUTE_210_NORTH", // 157 Route 210 [North]
    "ROUTE_211_WEST", // 158 Route 211 [West]
    "ROUTE_211_EAST", // 159 Route 211 [East]
    "ROUTE_212_NORTH", // 160 Route 212 [North]
    "ROUTE_212_SOUTH", // 161 Route 212 [South]
    "ROUTE_213", // 162 Route 213
    "ROUTE_214", // 163 Route 214
    "ROUTE_215", // 164 Route 215
    "ROUTE_216", // 165 Route 216
    "ROUTE_217", // 166 Route 217
    "ROUTE_218", // 167 Route 218
    "ROUTE_219", // 168 Route 219
    "ROUTE_221", // 169 Route 221
    "ROUTE_222", // 170 Route 222
    "ROUTE_224", // 171 Route 224
    "ROUTE_225", // 172 Route 225
    "ROUTE_227", // 173 Route 227
    "ROUTE_228", // 174 Route 228
    "ROUTE_229", // 175 Route 229
    "TWINLEAF", // 176 Twinleaf Town
    "CELESTIC", // 177 Celestic Town
    "RESORT_AREA", // 178 Resort Area
    "ROUTE_220", // 179 Route 220
    "ROUTE_223", // 180 Route 223
    "ROUTE_226", // 181 Route 226
    "ROUTE_230", // 182 Route 230
};
static_assert(std::count(Maps.begin(), Maps.end(), std::string_view()) == RouteMaps::UnusedRecordCount);

} // namespace

namespace RouteMaps {

std::span<const std::string_view> maps(int row) {
    assert(row >= 0 && row < RouteTable::RowCount);
    const std::span<const std::string_view> own(&Maps.at(static_cast<std::size_t>(row)), 1);
    return own.front().empty() ? own.first(0) : own;
}

} // namespace RouteMaps

} // namespace fernwick
