/*
 * Holds the fixed facts of each route record in one compile-time table and converts between a row
 * and the place of its block in the archive. The row number is the key throughout: the accessors
 * look a row up through at(), blockOffset() and rowOf() count blocks by it, and PokedexAreas pairs
 * record i with row i, so moving or inserting a row would give records the facts of their
 * neighbours. Two checks at compile time guard the table's contents. Nothing here changes at run
 * time, so the views and references handed out stay valid for as long as the program runs.
 */
#include "data/game/RouteTable.h"

#include "data/record/RouteBlockLayout.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace fernwick {

namespace {

using RouteTable::AreaKind;

// What is known of one record: the name the window shows, the name it showed
// before the maps' own names were taken ("" where it is the same), the
// community's name for the record, the Pokédex area it counts for, and the map of Diamond and
// Pearl and of Platinum that takes its wild encounters ("" where no map does).
struct RouteFacts {
    // Must differ from the name of every other row. The form matters too: PokedexAreas::areaName()
    // cuts the text at " [", so rows of one place need the same words before the bracket to be
    // shown as one, as "Mt. Coronet [2F]" and "Mt. Coronet [5F]" are.
    std::string_view name;
    // Unlike the name, this may repeat: rows 5 and 6 both have "Oreburgh Mine". It therefore
    // cannot be used to find a single row. Empty means unchanged, and formerName() then gives the
    // present name in its place.
    std::string_view formerName;
    // Unique like the name, and held to that by namesAreUnique(). Unused rows need one as well,
    // since two empty ids would count as a clash; the unused copies carry ids such as
    // "unknown_533".
    std::string_view id;
    // Kind and number only mean something together: field 3 is Pastoria City and dungeon 3 is Mt.
    // Coronet. Many rows may share one area, as rows 10 to 22 share dungeon 3. Unused rows have an
    // area too, so its presence does not show that a record counts.
    RouteTable::PokedexArea area;
    // Besides naming the map, this is the test for a used record: PokedexAreas::rebuild() and
    // areaName() skip a row where it is empty, such as row 60. Filling it in or clearing it thus
    // changes the area lists.
    std::string_view diamondPearlMap;
    // Empty in just the rows where the map above is empty, which unusedInBothGames() checks. The
    // two texts often differ for the same record, as "CANALAVE" and "CANALAVE_CITY" do in row 0,
    // so one cannot stand in for the other.
    std::string_view platinumMap;
};

// In archive order: row i is the i-th route record of the file.
// clang-format off
constexpr std::array<RouteFacts, RouteTable::RowCount> Rows = {{
    {"Canalave City", "", "canalave_city", {AreaKind::Field, 1}, "CANALAVE", "CANALAVE_CITY"}, // 0
    {"Eterna City", "", "eterna_city", {AreaKind::Field, 2}, "ETERNA", "ETERNA_CITY"}, // 1
    {"Pastoria City", "", "pastoria_city", {AreaKind::Field, 3}, "PASTORIA", "PASTORIA_CITY"}, // 2
    {"Sunyshore City", "", "sunyshore_city", {AreaKind::Field, 4}, "SUNYSHORE", "SUNYSHORE_CITY"}, // 3
    {"Pokémon League", "", "pokemon_league", {AreaKind::Field, 5}, "POKEMON_LEAGUE", "POKEMON_LEAGUE"}, // 4
    {"Oreburgh Mine [B1F]", "Oreburgh Mine", "oreburgh_mine_b1f", {AreaKind::Dungeon, 1}, "OREBURGH_MINE_B1F", "OREBURGH_MINE_B1F"}, // 5
    {"Oreburgh Mine [B2F]", "Oreburgh Mine", "oreburgh_mine_b2f", {AreaKind::Dungeon, 1}, "OREBURGH_MINE_B2F", "OREBURGH_MINE_B2F"}, // 6
    {"Valley Windworks", "", "valley_windworks_outside", {AreaKind::Field, 6}, "VALLEY_WINDWORKS_EXTERIOR", "VALLEY_WINDWORKS_OUTSIDE"}, // 7
    {"Eterna Forest", "", "eterna_forest", {AreaKind::Dungeon, 2}, "ETERNA_FOREST_INTERIOR", "ETERNA_FOREST"}, // 8
    {"Fuego Ironworks", "", "fuego_ironworks_outside", {AreaKind::Field, 7}, "FUEGO_IRONWORKS_EXTERIOR", "FUEGO_IRONWORKS_OUTSIDE"}, // 9
    {"Mt. Coronet [South Entrance]", "", "mt_coronet_1f_south", {AreaKind::Dungeon, 3}, "MOUNT_CORONET_SOUTH_1F", "MT_CORONET_1F_SOUTH"}, // 10
    {"Mt. Coronet [2F]", "", "mt_coronet_2f", {AreaKind::Dungeon, 3}, "MOUNT_CORONET_SOUTH_2F", "MT_CORONET_2F"}, // 11
    {"Mt. Coronet [3F]", "Mt. Coronet [2F - Back Room]", "mt_coronet_3f", {AreaKind::Dungeon, 3}, "MOUNT_CORONET_SOUTH_3F", "MT_CORONET_3F"}, // 12
    {"Mt. Coronet [North Mountainside]", "Mt. Coronet [3F]", "mt_coronet_outside_north", {AreaKind::Dungeon, 3}, "MOUNT_CORONET_NORTH_MOUNTAINSIDE", "MT_CORONET_OUTSIDE_NORTH"}, // 13
    {"Mt. Coronet [South Mountainside]", "Mt. Coronet [3F - Summit]", "mt_coronet_outside_south", {AreaKind::Dungeon, 3}, "MOUNT_CORONET_SOUTH_MOUNTAINSIDE", "MT_CORONET_OUTSIDE_SOUTH"}, // 14
    {"Mt. Coronet [4F - By Waterfall]", "", "mt_coronet_4f_rooms_1_and_2", {AreaKind::Dungeon, 3}, "MOUNT_CORONET_4F_ROOM_1", "MT_CORONET_4F_ROOMS_1_AND_2"}, // 15
    {"Mt. Coronet [4F - Above Waterfall]", "", "mt_coronet_4f_room_3", {AreaKind::Dungeon, 3}, "MOUNT_CORONET_4F_ROOM_3", "MT_CORONET_4F_ROOM_3"}, // 16
    {"Mt. Coronet [5F]", "", "mt_coronet_5f", {AreaKind::Dungeon, 3}, "MOUNT_CORONET_5F", "MT_CORONET_5F"}, // 17
    {"Mt. Coronet [6F]", "", "mt_coronet_6f", {AreaKind::Dungeon, 3}, "MOUNT_CORONET_6F", "MT_CORONET_6F"}, // 18
    {"Mt. Coronet [Tunnel]", "", "mt_coronet_1f_tunnel_room", {AreaKind::Dungeon, 3}, "MOUNT_CORONET_TUNNEL_ROOM", "MT_CORONET_1F_TUNNEL_ROOM"}, // 19
    {"Mt. Coronet [R216 Entrance]", "", "mt_coronet_1f_north_room_2", {AreaKind::Dungeon, 3}, "MOUNT_CORONET_NORTH_1F_ROOM_2", "MT_CORONET_1F_NORTH_ROOM_2"}, // 20
    {"Mt. Coronet [R211 Entrance]", "", "mt_coronet_1f_north_room_1", {AreaKind::Dungeon, 3}, "MOUNT_CORONET_NORTH_1F_ROOM_1", "MT_CORONET_1F_NORTH_ROOM_1"}, // 21
    {"Mt. Coronet [B1F]", "Mt. Coronet [R000 Entrance]", "mt_coronet_b1f", {AreaKind::Dungeon, 3}, "MOUNT_CORONET_B1F", "MT_CORONET_B1F"}, // 22
    {"Great Marsh [Area 1]", "", "great_marsh_1", {AreaKind::Dungeon, 4}, "GREAT_MARSH_AREA_1", "GREAT_MARSH_1"}, // 23
    {"Great Marsh [Area 2]", "", "great_marsh_2", {AreaKind::Dungeon, 4}, "GREAT_MARSH_AREA_2", "GREAT_MARSH_2"}, // 24
    {"Great Marsh [Area 3]", "", "great_marsh_3", {AreaKind::Dungeon, 4}, "GREAT_MARSH_AREA_3", "GREAT_MARSH_3"}, // 25
    {"Great Marsh [Area 4]", "", "great_marsh_4", {AreaKind::Dungeon, 4}, "GREAT_MARSH_AREA_4", "GREAT_MARSH_4"}, // 26
    {"Great Marsh [Area 5]", "", "great_marsh_5", {AreaKind::Dungeon, 4}, "GREAT_MARSH_AREA_5", "GREAT_MARSH_5"}, // 27
    {"Great Marsh [Area 6]", "", "great_marsh_6", {AreaKind::Dungeon, 4}, "GREAT_MARSH_AREA_6", "GREAT_MARSH_6"}, // 28
    {"Solaceon Ruins [2F]", "Solaceon Ruins", "solaceon_ruins_maniac_tunnel_room", {AreaKind::Dungeon, 5}, "SOLACEON_RUINS_2F", "SOLACEON_RUINS_MANIAC_TUNNEL_ROOM"}, // 29
    {"Solaceon Ruins [B1F Room 1]", "Solaceon Ruins", "solaceon_ruins_room_2_northeast_dead_end", {AreaKind::Dungeon, 5}, "SOLACEON_RUINS_B1F_ROOM_1", "SOLACEON_RUINS_ROOM_2_NORTHEAST_DEAD_END"}, // 30
    {"Solaceon Ruins [1F Room 1]", "Solaceon Ruins", "solaceon_ruins_room_1_northwest_dead_end", {AreaKind::Dungeon, 5}, "SOLACEON_RUINS_1F_ROOM_1", "SOLACEON_RUINS_ROOM_1_NORTHWEST_DEAD_END"}, // 31
    {"Solaceon Ruins [B1F Main Room]", "Solaceon Ruins", "solaceon_ruins_room_2", {AreaKind::Dungeon, 5}, "SOLACEON_RUINS_B1F_MAIN_ROOM", "SOLACEON_RUINS_ROOM_2"}, // 32
    {"Solaceon Ruins [1F Room 2]", "Solaceon Ruins", "solaceon_ruins_room_1_southeast_dead_end", {AreaKind::Dungeon, 5}, "SOLACEON_RUINS_1F_ROOM_2", "SOLACEON_RUINS_ROOM_1_SOUTHEAST_DEAD_END"}, // 33
    {"Solaceon Ruins [B2F Main Room]", "Solaceon Ruins", "solaceon_ruins_room_3", {AreaKind::Dungeon, 5}, "SOLACEON_RUINS_B2F_MAIN_ROOM", "SOLACEON_RUINS_ROOM_3"}, // 34
    {"Solaceon Ruins [B1F Room 2]", "Solaceon Ruins", "solaceon_ruins_room_2_southeast_dead_end", {AreaKind::Dungeon, 5}, "SOLACEON_RUINS_B1F_ROOM_2", "SOLACEON_RUINS_ROOM_2_SOUTHEAST_DEAD_END"}, // 35
    {"Solaceon Ruins [B3F Room 1]", "Solaceon Ruins", "solaceon_ruins_room_6_southeast_dead_end", {AreaKind::Dungeon, 5}, "SOLACEON_RUINS_B3F_ROOM_1", "SOLACEON_RUINS_ROOM_6_SOUTHEAST_DEAD_END"}, // 36
    {"Solaceon Ruins [B4F Room 1]", "Solaceon Ruins", "solaceon_ruins_room_5_southwest_dead_end", {AreaKind::Dungeon, 5}, "SOLACEON_RUINS_B4F_ROOM_1", "SOLACEON_RUINS_ROOM_5_SOUTHWEST_DEAD_END"}, // 37
    {"Solaceon Ruins [B2F Room 1]", "Solaceon Ruins", "solaceon_ruins_room_3_northwest_dead_end", {AreaKind::Dungeon, 5}, "SOLACEON_RUINS_B2F_ROOM_1", "SOLACEON_RUINS_ROOM_3_NORTHWEST_DEAD_END"}, // 38
    {"Solaceon Ruins [B2F Room 2]", "Solaceon Ruins", "solaceon_ruins_room_3_southwest_dead_end", {AreaKind::Dungeon, 5}, "SOLACEON_RUINS_B2F_ROOM_2", "SOLACEON_RUINS_ROOM_3_SOUTHWEST_DEAD_END"}, // 39
    {"Solaceon Ruins [B3F Main Room 1]", "Solaceon Ruins", "solaceon_ruins_room_4", {AreaKind::Dungeon, 5}, "SOLACEON_RUINS_B3F_MAIN_ROOM_1", "SOLACEON_RUINS_ROOM_4"}, // 40
    {"Solaceon Ruins [B3F Main Room 2]", "Solaceon Ruins", "solaceon_ruins_room_6", {AreaKind::Dungeon, 5}, "SOLACEON_RUINS_B3F_MAIN_ROOM_2", "SOLACEON_RUINS_ROOM_6"}, // 41
    {"Solaceon Ruins [B4F Main Room]", "Solaceon Ruins", "solaceon_ruins_room_5", {AreaKind::Dungeon, 5}, "SOLACEON_RUINS_B4F_MAIN_ROOM", "SOLACEON_RUINS_ROOM_5"}, // 42
    {"Solaceon Ruins [B4F Room 2]", "Solaceon Ruins", "solaceon_ruins_room_7", {AreaKind::Dungeon, 5}, "SOLACEON_RUINS_B4F_ROOM_2", "SOLACEON_RUINS_ROOM_7"}, // 43
    {"Solaceon Ruins [B3F Room 2]", "Solaceon Ruins", "solaceon_ruins_room_4_southeast_dead_end", {AreaKind::Dungeon, 5}, "SOLACEON_RUINS_B3F_ROOM_2", "SOLACEON_RUINS_ROOM_4_SOUTHEAST_DEAD_END"}, // 44
    {"Solaceon Ruins [B3F Room 3]", "Solaceon Ruins", "solaceon_ruins_room_6_northwest_dead_end", {AreaKind::Dungeon, 5}, "SOLACEON_RUINS_B3F_ROOM_3", "SOLACEON_RUINS_ROOM_6_NORTHWEST_DEAD_END"}, // 45
    {"Solaceon Ruins [B4F Room 3]", "Solaceon Ruins", "solaceon_ruins_room_5_southeast_deadend", {AreaKind::Dungeon, 5}, "SOLACEON_RUINS_B4F_ROOM_3", "SOLACEON_RUINS_ROOM_5_SOUTHEAST_DEADEND"}, // 46
    {"Victory Road [1F]", "Victory Road [F1]", "victory_road_1f", {AreaKind::Dungeon, 6}, "VICTORY_ROAD_1F", "VICTORY_ROAD_1F"}, // 47
    {"Victory Road [2F]", "Victory Road [F2]", "victory_road_2f", {AreaKind::Dungeon, 6}, "VICTORY_ROAD_2F", "VICTORY_ROAD_2F"}, // 48
    {"Victory Road [B1F]", "", "victory_road_b1f", {AreaKind::Dungeon, 6}, "VICTORY_ROAD_B1F", "VICTORY_ROAD_B1F"}, // 49
    {"Victory Road [1F Back Room 2]", "Victory Road [Back Room 1]", "victory_road_1f_room_2", {AreaKind::Dungeon, 6}, "VICTORY_ROAD_1F_BACK_2", "VICTORY_ROAD_1F_ROOM_2"}, // 50
    {"Victory Road [1F Back Room 1]", "Victory Road [Back Room 2]", "victory_road_1f_room_1", {AreaKind::Dungeon, 6}, "VICTORY_ROAD_1F_BACK_1", "VICTORY_ROAD_1F_ROOM_1"}, // 51
    {"Victory Road [1F Back Room 3]", "Victory Road [Back Room 3]", "victory_road_1f_room_3", {AreaKind::Dungeon, 6}, "VICTORY_ROAD_1F_BACK_3", "VICTORY_ROAD_1F_ROOM_3"}, // 52
    {"Ravaged Path", "", "ravaged_path", {AreaKind::Dungeon, 7}, "RAVAGED_PATH", "RAVAGED_PATH"}, // 53
    {"Oreburgh Gate [1F]", "", "oreburgh_gate_1f", {AreaKind::Dungeon, 8}, "OREBURGH_GATE_1F", "OREBURGH_GATE_1F"}, // 54
    {"Oreburgh Gate [B1F]", "", "oreburgh_gate_b1f", {AreaKind::Dungeon, 8}, "OREBURGH_GATE_B1F", "OREBURGH_GATE_B1F"}, // 55
    {"Stark Mountain [Outside]", "", "stark_mountain_outside", {AreaKind::Field, 8}, "STARK_MOUNTAIN_EXTERIOR", "STARK_MOUNTAIN_OUTSIDE"}, // 56
    {"Stark Mountain [Inside - First Room]", "Stark Mountain [Inside - Fist Room]", "stark_mountain_room_1", {AreaKind::Dungeon, 9}, "STARK_MOUNTAIN_INTERIOR_1", "STARK_MOUNTAIN_ROOM_1"}, // 57
    {"Stark Mountain [Inside - Large Room]", "", "stark_mountain_room_2", {AreaKind::Dungeon, 9}, "STARK_MOUNTAIN_INTERIOR_2", "STARK_MOUNTAIN_ROOM_2"}, // 58
    {"Sendoff Spring", "", "sendoff_spring", {AreaKind::Dungeon, 10}, "SENDOFF_SPRING", "SENDOFF_SPRING"}, // 59
    {"Turnback Cave [Entrance, unused]", "Turnback Cave [Between 1st & 2nd Pillar Chamber]", "turnback_cave_entrance", {AreaKind::Dungeon, 10}, "", ""}, // 60
    {"Turnback Cave [Pillar Room, unused]", "Turnback Cave [Between 1st & 2nd Pillar Chamber]", "turnback_cave_pillar_room", {AreaKind::Dungeon, 10}, "", ""}, // 61
    {"Turnback Cave [Giratina's Room, unused]", "Turnback Cave [Between 1st & 2nd Pillar Chamber]", "turnback_cave_giratina_room", {AreaKind::Dungeon, 10}, "", ""}, // 62
    {"Turnback Cave [Before Pillar 1, Room 1]", "Turnback Cave [Between Entrance & First Pillar Chamber]", "turnback_cave_pillar_1_room_1", {AreaKind::Dungeon, 10}, "TURNBACK_CAVE_RANDOM_ROOM_3", "TURNBACK_CAVE_PILLAR_1_ROOM_1"}, // 63
    {"Turnback Cave [Before Pillar 1, Room 2]", "Turnback Cave [Between Entrance & First Pillar Chamber]", "turnback_cave_pillar_1_room_2", {AreaKind::Dungeon, 10}, "TURNBACK_CAVE_RANDOM_ROOM_6", "TURNBACK_CAVE_PILLAR_1_ROOM_2"}, // 64
    {"Turnback Cave [Before Pillar 1, Room 3]", "Turnback Cave [Between Entrance & First Pillar Chamber]", "turnback_cave_pillar_1_room_3", {AreaKind::Dungeon, 10}, "TURNBACK_CAVE_RANDOM_ROOM_5", "TURNBACK_CAVE_PILLAR_1_ROOM_3"}, // 65
    {"Turnback Cave [Before Pillar 1, Room 4]", "Turnback Cave [Between Entrance & First Pillar Chamber]", "turnback_cave_pillar_1_room_4", {AreaKind::Dungeon, 10}, "TURNBACK_CAVE_RANDOM_ROOM_4", "TURNBACK_CAVE_PILLAR_1_ROOM_4"}, // 66
    {"Turnback Cave [Before Pillar 1, Room 5]", "Turnback Cave [Between Entrance & First Pillar Chamber]", "turnback_cave_pillar_1_room_5", {AreaKind::Dungeon, 10}, "TURNBACK_CAVE_RANDOM_ROOM_2", "TURNBACK_CAVE_PILLAR_1_ROOM_5"}, // 67
    {"Turnback Cave [Before Pillar 1, Room 6]", "Turnback Cave [Between Entrance & First Pillar Chamber]", "turnback_cave_pillar_1_room_6", {AreaKind::Dungeon, 10}, "TURNBACK_CAVE_RANDOM_ROOM_1", "TURNBACK_CAVE_PILLAR_1_ROOM_6"}, // 68
    {"Turnback Cave [Before Pillar 2, Room 1]", "Turnback Cave [Between 1st & 2nd Pillar Chamber]", "turnback_cave_pillar_2_room_1", {AreaKind::Dungeon, 10}, "TURNBACK_CAVE_RANDOM_ROOM_12", "TURNBACK_CAVE_PILLAR_2_ROOM_1"}, // 69
    {"Turnback Cave [Before Pillar 2, Room 2]", "Turnback Cave [Between 1st & 2nd Pillar Chamber]", "turnback_cave_pillar_2_room_2", {AreaKind::Dungeon, 10}, "TURNBACK_CAVE_RANDOM_ROOM_9", "TURNBACK_CAVE_PILLAR_2_ROOM_2"}, // 70
    {"Turnback Cave [Before Pillar 2, Room 3]", "Turnback Cave [Between 1st & 2nd Pillar Chamber]", "turnback_cave_pillar_2_room_3", {AreaKind::Dungeon, 10}, "TURNBACK_CAVE_RANDOM_ROOM_10", "TURNBACK_CAVE_PILLAR_2_ROOM_3"}, // 71
    {"Turnback Cave [Before Pillar 2, Room 4]", "Turnback Cave [Between 1st & 2nd Pillar Chamber]", "turnback_cave_pillar_2_room_4", {AreaKind::Dungeon, 10}, "TURNBACK_CAVE_RANDOM_ROOM_11", "TURNBACK_CAVE_PILLAR_2_ROOM_4"}, // 72
    {"Turnback Cave [Before Pillar 2, Room 5]", "Turnback Cave [Between 1st & 2nd Pillar Chamber]", "turnback_cave_pillar_2_room_5", {AreaKind::Dungeon, 10}, "TURNBACK_CAVE_RANDOM_ROOM_7", "TURNBACK_CAVE_PILLAR_2_ROOM_5"}, // 73
    {"Turnback Cave [Before Pillar 2, Room 6]", "Turnback Cave [Between 1st & 2nd Pillar Chamber]", "turnback_cave_pillar_2_room_6", {AreaKind::Dungeon, 10}, "TURNBACK_CAVE_RANDOM_ROOM_8", "TURNBACK_CAVE_PILLAR_2_ROOM_6"}, // 74
    {"Turnback Cave [Before Pillar 3, Room 1]", "Turnback Cave [Between 2nd & 3rd Pillar Chamber]", "turnback_cave_pillar_3_room_1", {AreaKind::Dungeon, 10}, "TURNBACK_CAVE_RANDOM_ROOM_18", "TURNBACK_CAVE_PILLAR_3_ROOM_1"}, // 75
    {"Turnback Cave [Before Pillar 3, Room 2]", "Turnback Cave [Between 2nd & 3rd Pillar Chamber]", "turnback_cave_pillar_3_room_2", {AreaKind::Dungeon, 10}, "TURNBACK_CAVE_RANDOM_ROOM_15", "TURNBACK_CAVE_PILLAR_3_ROOM_2"}, // 76
    {"Turnback Cave [Before Pillar 3, Room 3]", "Turnback Cave [Between 2nd & 3rd Pillar Chamber]", "turnback_cave_pillar_3_room_3", {AreaKind::Dungeon, 10}, "TURNBACK_CAVE_RANDOM_ROOM_16", "TURNBACK_CAVE_PILLAR_3_ROOM_3"}, // 77
    {"Turnback Cave [Before Pillar 3, Room 4]", "Turnback Cave [Between 2nd & 3rd Pillar Chamber]", "turnback_cave_pillar_3_room_4", {AreaKind::Dungeon, 10}, "TURNBACK_CAVE_RANDOM_ROOM_13", "TURNBACK_CAVE_PILLAR_3_ROOM_4"}, // 78
    {"Turnback Cave [Before Pillar 3, Room 5]", "Turnback Cave [Between 2nd & 3rd Pillar Chamber]", "turnback_cave_pillar_3_room_5", {AreaKind::Dungeon, 10}, "TURNBACK_CAVE_RANDOM_ROOM_17", "TURNBACK_CAVE_PILLAR_3_ROOM_5"}, // 79
    {"Turnback Cave [Before Pillar 3, Room 6, unused]", "Turnback Cave [Between 2nd & 3rd Pillar Chamber]", "turnback_cave_pillar_3_room_6", {AreaKind::Dungeon, 10}, "", ""}, // 80
    {"Turnback Cave [Unused Copy 1]", "Turnback Cave [Between 1st & 2nd Pillar Chamber]", "unknown_533", {AreaKind::Dungeon, 10}, "", ""}, // 81
    {"Turnback Cave [Unused Copy 2]", "Turnback Cave [Between 1st & 2nd Pillar Chamber]", "unknown_534", {AreaKind::Dungeon, 10}, "", ""}, // 82
    {"Turnback Cave [Unused Copy 3]", "Turnback Cave [Between 1st & 2nd Pillar Chamber]", "unknown_535", {AreaKind::Dungeon, 10}, "", ""}, // 83
    {"Turnback Cave [Unused Copy 4]", "Turnback Cave [Between 1st & 2nd Pillar Chamber]", "unknown_536", {AreaKind::Dungeon, 10}, "", ""}, // 84
    {"Turnback Cave [Unused Copy 5]", "Turnback Cave [Between 1st & 2nd Pillar Chamber]", "unknown_537", {AreaKind::Dungeon, 10}, "", ""}, // 85
    {"Turnback Cave [Unused Copy 6]", "Turnback Cave [Between 1st & 2nd Pillar Chamber]", "unknown_538", {AreaKind::Dungeon, 10}, "", ""}, // 86
    {"Turnback Cave [Unused Copy 7]", "Turnback Cave [Between 1st & 2nd Pillar Chamber]", "unknown_539", {AreaKind::Dungeon, 10}, "", ""}, // 87
    {"Turnback Cave [Unused Copy 8]", "Turnback Cave [Between 1st & 2nd Pillar Chamber]", "unknown_540", {AreaKind::Dungeon, 10}, "", ""}, // 88
    {"Turnback Cave [Unused Copy 9]", "Turnback Cave [Between 1st & 2nd Pillar Chamber]", "unknown_541", {AreaKind::Dungeon, 10}, "", ""}, // 89
    {"Turnback Cave [Unused Copy 10]", "Turnback Cave [Between 1st & 2nd Pillar Chamber]", "unknown_542", {AreaKind::Dungeon, 10}, "", ""}, // 90
    {"Turnback Cave [Unused Copy 11]", "Turnback Cave [Between 1st & 2nd Pillar Chamber]", "unknown_543", {AreaKind::Dungeon, 10}, "", ""}, // 91
    {"Turnback Cave [Unused Copy 12]", "Turnback Cave [Between 1st & 2nd Pillar Chamber]", "unknown_544", {AreaKind::Dungeon, 10}, "", ""}, // 92
    {"Turnback Cave [Unused Copy 13]", "Turnback Cave [Between 1st & 2nd Pillar Chamber]", "unknown_545", {AreaKind::Dungeon, 10}, "", ""}, // 93
    {"Turnback Cave [Unused Copy 14]", "Turnback Cave [Between 1st & 2nd Pillar Chamber]", "unknown_546", {AreaKind::Dungeon, 10}, "", ""}, // 94
    {"Turnback Cave [Unused Copy 15]", "Turnback Cave [Between 1st & 2nd Pillar Chamber]", "unknown_547", {AreaKind::Dungeon, 10}, "", ""}, // 95
    {"Turnback Cave [Unused Copy 16]", "Turnback Cave [Between 1st & 2nd Pillar Chamber]", "unknown_548", {AreaKind::Dungeon, 10}, "", ""}, // 96
    {"Turnback Cave [Unused Copy 17]", "Turnback Cave [Between 1st & 2nd Pillar Chamber]", "unknown_549", {AreaKind::Dungeon, 10}, "", ""}, // 97
    {"Turnback Cave [Unused Copy 18]", "Turnback Cave [Between 1st & 2nd Pillar Chamber]", "unknown_550", {AreaKind::Dungeon, 10}, "", ""}, // 98
    {"Turnback Cave [Unused Copy 19]", "Turnback Cave [Between 1st & 2nd Pillar Chamber]", "unknown_551", {AreaKind::Dungeon, 10}, "", ""}, // 99
    {"Turnback Cave [Unused Copy 20]", "Turnback Cave [Between 1st & 2nd Pillar Chamber]", "unknown_552", {AreaKind::Dungeon, 10}, "", ""}, // 100
    {"Turnback Cave [Unused Copy 21]", "Turnback Cave [Between 1st & 2nd Pillar Chamber]", "unknown_553", {AreaKind::Dungeon, 10}, "", ""}, // 101
    {"Turnback Cave [Unused Copy 22]", "Turnback Cave [Between 1st & 2nd Pillar Chamber]", "unknown_554", {AreaKind::Dungeon, 10}, "", ""}, // 102
    {"Turnback Cave [Unused Copy 23]", "Turnback Cave [Between 1st & 2nd Pillar Chamber]", "unknown_555", {AreaKind::Dungeon, 10}, "", ""}, // 103
    {"Turnback Cave [Unused Copy 24]", "Turnback Cave [Between 1st & 2nd Pillar Chamber]", "unknown_556", {AreaKind::Dungeon, 10}, "", ""}, // 104
    {"Turnback Cave [Unused Copy 25]", "Turnback Cave [Between 1st & 2nd Pillar Chamber]", "unknown_557", {AreaKind::Dungeon, 10}, "", ""}, // 105
    {"Snowpoint Temple [1F]", "", "snowpoint_temple_1f", {AreaKind::Dungeon, 11}, "SNOWPOINT_TEMPLE_1F", "SNOWPOINT_TEMPLE_1F"}, // 106
    {"Snowpoint Temple [B1F]", "", "snowpoint_temple_b1f", {AreaKind::Dungeon, 11}, "SNOWPOINT_TEMPLE_B1F", "SNOWPOINT_TEMPLE_B1F"}, // 107
    {"Snowpoint Temple [B2F]", "", "snowpoint_temple_b2f", {AreaKind::Dungeon, 11}, "SNOWPOINT_TEMPLE_B2F", "SNOWPOINT_TEMPLE_B2F"}, // 108
    {"Snowpoint Temple [B3F]", "", "snowpoint_temple_b3f", {AreaKind::Dungeon, 11}, "SNOWPOINT_TEMPLE_B3F", "SNOWPOINT_TEMPLE_B3F"}, // 109
    {"Snowpoint Temple [B4F]", "", "snowpoint_temple_b4f", {AreaKind::Dungeon, 11}, "SNOWPOINT_TEMPLE_B4F", "SNOWPOINT_TEMPLE_B4F"}, // 110
    {"Snowpoint Temple [B5F]", "", "snowpoint_temple_b5f", {AreaKind::Dungeon, 11}, "SNOWPOINT_TEMPLE_B5F", "SNOWPOINT_TEMPLE_B5F"}, // 111
    {"Wayward Cave [Main Room]", "", "wayward_cave_1f", {AreaKind::Dungeon, 12}, "WAYWARD_CAVE_1F", "WAYWARD_CAVE_1F"}, // 112
    {"Wayward Cave [Secret Room]", "", "wayward_cave_b1f", {AreaKind::Dungeon, 12}, "WAYWARD_CAVE_B1F", "WAYWARD_CAVE_B1F"}, // 113
    {"Ruin Maniac's Cave [<10 Unown]", "", "ruin_maniac_cave_short", {AreaKind::Dungeon, 13}, "RUIN_MANIAC_CAVE_STAGE_1", "RUIN_MANIAC_CAVE_SHORT"}, // 114
    {"Ruin Maniac's Cave [10–25 Unown]", "Ruin Maniac's Cave [=10 Unown]", "ruin_maniac_cave_long", {AreaKind::Dungeon, 13}, "RUIN_MANIAC_CAVE_STAGE_2", "RUIN_MANIAC_CAVE_LONG"}, // 115
    {"Ruin Maniac's Cave [26 Unown]", "", "maniac_tunnel", {AreaKind::Dungeon, 13}, "RUIN_MANIAC_CAVE_STAGE_3", "MANIAC_TUNNEL"}, // 116
    {"Trophy Garden", "", "trophy_garden", {AreaKind::Dungeon, 14}, "TROPHY_GARDEN", "TROPHY_GARDEN"}, // 117
    {"Iron Island", "", "iron_island", {AreaKind::Field, 9}, "IRON_ISLAND_EXTERIOR", "IRON_ISLAND"}, // 118
    {"Iron Island [Cave 1F]", "", "iron_island_1f", {AreaKind::Dungeon, 15}, "IRON_ISLAND_1F", "IRON_ISLAND_1F"}, // 119
    {"Iron Island [Cave B1F - Left]", "", "iron_island_b1f_left_room", {AreaKind::Dungeon, 15}, "IRON_ISLAND_B1F_ROOM_1", "IRON_ISLAND_B1F_LEFT_ROOM"}, // 120
    {"Iron Island [Cave B1F - Right]", "", "iron_island_b1f_right_room", {AreaKind::Dungeon, 15}, "IRON_ISLAND_B1F_ROOM_2", "IRON_ISLAND_B1F_RIGHT_ROOM"}, // 121
    {"Iron Island [Cave B2F - Right]", "Iron Island [Cave B2F - Left]", "iron_island_b2f_right_room", {AreaKind::Dungeon, 15}, "IRON_ISLAND_B2F_ROOM_1", "IRON_ISLAND_B2F_RIGHT_ROOM"}, // 122
    {"Iron Island [Cave B2F - Left]", "Iron Island [Cave B2F - Right]", "iron_island_b2f_left_room", {AreaKind::Dungeon, 15}, "IRON_ISLAND_B2F_ROOM_2", "IRON_ISLAND_B2F_LEFT_ROOM"}, // 123
    {"Iron Island [Cave B3F]", "", "iron_island_b3f", {AreaKind::Dungeon, 15}, "IRON_ISLAND_B3F", "IRON_ISLAND_B3F"}, // 124
    {"Old Chateau [Entrance]", "Old Chateau [2F]", "old_chateau", {AreaKind::Dungeon, 16}, "OLD_CHATEAU_ENTRANCE", "OLD_CHATEAU"}, // 125
    {"Old Chateau [1F - Dining Room]", "Old Chateau [2F - Room 1]", "old_chateau_dining_area", {AreaKind::Dungeon, 16}, "OLD_CHATEAU_1F", "OLD_CHATEAU_DINING_AREA"}, // 126
    {"Old Chateau [2F - Side Rooms]", "Old Chateau [2F - Room 2]", "old_chateau_side_rooms", {AreaKind::Dungeon, 16}, "OLD_CHATEAU_2F_SIDE_ROOMS", "OLD_CHATEAU_SIDE_ROOMS"}, // 127
    {"Old Chateau [2F - Corridor]", "Old Chateau [2F - Room 3]", "old_chateau_corridor", {AreaKind::Dungeon, 16}, "OLD_CHATEAU_2F_CORRIDOR", "OLD_CHATEAU_CORRIDOR"}, // 128
    {"Old Chateau [2F - Back Room 1]", "Old Chateau [2F - Room 4]", "old_chateau_back_west_room", {AreaKind::Dungeon, 16}, "OLD_CHATEAU_2F_ROOM_1", "OLD_CHATEAU_BACK_WEST_ROOM"}, // 129
    {"Old Chateau [2F - Back Room 2]", "Old Chateau [2F - Right Cavemost Room]", "old_chateau_back_middle_west_room", {AreaKind::Dungeon, 16}, "OLD_CHATEAU_2F_ROOM_2", "OLD_CHATEAU_BACK_MIDDLE_WEST_ROOM"}, // 130
    {"Old Chateau [2F - Back Room 3]", "Old Chateau [Dining Room]", "old_chateau_back_middle_room", {AreaKind::Dungeon, 16}, "OLD_CHATEAU_2F_ROOM_3", "OLD_CHATEAU_BACK_MIDDLE_ROOM"}, // 131
    {"Old Chateau [2F - Back Room 4]", "Old Chateau [2F - Room 5]", "old_chateau_back_middle_east_room", {AreaKind::Dungeon, 16}, "OLD_CHATEAU_2F_ROOM_4", "OLD_CHATEAU_BACK_MIDDLE_EAST_ROOM"}, // 132
    {"Old Chateau [2F - Back Room 5]", "Old Chateau [Entrance]", "old_chateau_back_east_room", {AreaKind::Dungeon, 16}, "OLD_CHATEAU_2F_ROOM_5", "OLD_CHATEAU_BACK_EAST_ROOM"}, // 133
    {"Lake Verity [Before Galactic]", "", "lake_verity_low_water", {AreaKind::Dungeon, 17}, "LAKE_VERITY", "LAKE_VERITY_LOW_WATER"}, // 134
    {"Lake Verity [After Galactic]", "", "lake_verity", {AreaKind::Dungeon, 17}, "LAKE_VERITY_GALACTIC", "LAKE_VERITY"}, // 135
    {"Lake Valor", "", "lake_valor", {AreaKind::Dungeon, 18}, "LAKE_VALOR", "LAKE_VALOR"}, // 136
    {"Lake Acuity", "", "lake_acuity", {AreaKind::Dungeon, 19}, "LAKE_ACUITY_GALACTIC", "LAKE_ACUITY"}, // 137
    {"Valor Lakefront", "", "valor_lakefront", {AreaKind::Field, 10}, "VALOR_LAKEFRONT", "VALOR_LAKEFRONT"}, // 138
    {"Acuity Lakefront", "", "acuity_lakefront", {AreaKind::Field, 11}, "ACUITY_LAKEFRONT", "ACUITY_LAKEFRONT"}, // 139
    {"Route 201", "", "route_201", {AreaKind::Field, 12}, "ROUTE_201", "ROUTE_201"}, // 140
    {"Route 202", "", "route_202", {AreaKind::Field, 13}, "ROUTE_202", "ROUTE_202"}, // 141
    {"Route 203", "", "route_203", {AreaKind::Field, 14}, "ROUTE_203", "ROUTE_203"}, // 142
    {"Route 204 [South]", "", "route_204_south", {AreaKind::Field, 15}, "ROUTE_204_SOUTH", "ROUTE_204_SOUTH"}, // 143
    {"Route 204 [North]", "", "route_204_north", {AreaKind::Field, 16}, "ROUTE_204_NORTH", "ROUTE_204_NORTH"}, // 144
    {"Route 205 [Before Eterna Forest]", "", "route_205_south", {AreaKind::Field, 17}, "ROUTE_205_SOUTH", "ROUTE_205_SOUTH"}, // 145
    {"Route 205 [After Eterna Forest]", "", "route_205_north", {AreaKind::Field, 18}, "ROUTE_205_NORTH", "ROUTE_205_NORTH"}, // 146
    {"Route 206", "", "route_206", {AreaKind::Field, 19}, "ROUTE_206", "ROUTE_206"}, // 147
    {"Route 207", "", "route_207", {AreaKind::Field, 20}, "ROUTE_207", "ROUTE_207"}, // 148
    {"Route 208", "", "route_208", {AreaKind::Field, 21}, "ROUTE_208", "ROUTE_208"}, // 149
    {"Route 209", "", "route_209", {AreaKind::Field, 22}, "ROUTE_209", "ROUTE_209"}, // 150
    {"Lost Tower [1F]", "", "route_209_lost_tower_1f", {AreaKind::Dungeon, 20}, "ROUTE_209_LOST_TOWER_1F", "ROUTE_209_LOST_TOWER_1F"}, // 151
    {"Lost Tower [2F]", "", "route_209_lost_tower_2f", {AreaKind::Dungeon, 20}, "ROUTE_209_LOST_TOWER_2F", "ROUTE_209_LOST_TOWER_2F"}, // 152
    {"Lost Tower [3F]", "", "route_209_lost_tower_3f", {AreaKind::Dungeon, 20}, "ROUTE_209_LOST_TOWER_3F", "ROUTE_209_LOST_TOWER_3F"}, // 153
    {"Lost Tower [4F]", "", "route_209_lost_tower_4f", {AreaKind::Dungeon, 20}, "ROUTE_209_LOST_TOWER_4F", "ROUTE_209_LOST_TOWER_4F"}, // 154
    {"Lost Tower [5F]", "", "route_209_lost_tower_5f", {AreaKind::Dungeon, 20}, "ROUTE_209_LOST_TOWER_5F", "ROUTE_209_LOST_TOWER_5F"}, // 155
    {"Route 210 [South]", "", "route_210_south", {AreaKind::Field, 23}, "ROUTE_210_SOUTH", "ROUTE_210_SOUTH"}, // 156
    {"Route 210 [North]", "", "route_210_north", {AreaKind::Field, 24}, "ROUTE_210_NORTH", "ROUTE_210_NORTH"}, // 157
    {"Route 211 [West]", "", "route_211_west", {AreaKind::Field, 25}, "ROUTE_211_WEST", "ROUTE_211_WEST"}, // 158
    {"Route 211 [East]", "", "route_211_east", {AreaKind::Field, 26}, "ROUTE_211_EAST", "ROUTE_211_EAST"}, // 159
    {"Route 212 [North]", "", "route_212_north", {AreaKind::Field, 27}, "ROUTE_212_NORTH", "ROUTE_212_NORTH"}, // 160
    {"Route 212 [South]", "", "route_212_south", {AreaKind::Field, 28}, "ROUTE_212_SOUTH", "ROUTE_212_SOUTH"}, // 161
    {"Route 213", "", "route_213", {AreaKind::Field, 29}, "ROUTE_213", "ROUTE_213"}, // 162
    {"Route 214", "", "route_214", {AreaKind::Field, 30}, "ROUTE_214", "ROUTE_214"}, // 163
    {"Route 215", "", "route_215", {AreaKind::Field, 31}, "ROUTE_215", "ROUTE_215"}, // 164
    {"Route 216", "", "route_216", {AreaKind::Field, 32}, "ROUTE_216", "ROUTE_216"}, // 165
    {"Route 217", "", "route_217", {AreaKind::Field, 33}, "ROUTE_217", "ROUTE_217"}, // 166
    {"Route 218", "", "route_218", {AreaKind::Field, 34}, "ROUTE_218", "ROUTE_218"}, // 167
    {"Route 219", "", "route_219", {AreaKind::Field, 35}, "ROUTE_219", "ROUTE_219"}, // 168
    {"Route 221", "", "route_221", {AreaKind::Field, 36}, "ROUTE_221", "ROUTE_221"}, // 169
    {"Route 222", "", "route_222", {AreaKind::Field, 37}, "ROUTE_222", "ROUTE_222"}, // 170
    {"Route 224", "", "route_224", {AreaKind::Field, 38}, "ROUTE_224", "ROUTE_224"}, // 171
    {"Route 225", "", "route_225", {AreaKind::Field, 39}, "ROUTE_225", "ROUTE_225"}, // 172
    {"Route 227", "", "route_227", {AreaKind::Field, 40}, "ROUTE_227", "ROUTE_227"}, // 173
    {"Route 228", "", "route_228", {AreaKind::Field, 41}, "ROUTE_228", "ROUTE_228"}, // 174
    {"Route 229", "", "route_229", {AreaKind::Field, 42}, "ROUTE_229", "ROUTE_229"}, // 175
    {"Twinleaf Town", "", "twinleaf_town", {AreaKind::Field, 43}, "TWINLEAF", "TWINLEAF_TOWN"}, // 176
    {"Celestic Town", "", "celestic_town", {AreaKind::Field, 44}, "CELESTIC", "CELESTIC_TOWN"}, // 177
    {"Resort Area", "", "resort_area", {AreaKind::Field, 45}, "RESORT_AREA", "RESORT_AREA"}, // 178
    {"Route 220", "", "route_220", {AreaKind::Field, 46}, "ROUTE_220", "ROUTE_220"}, // 179
    {"Route 223", "", "route_223", {AreaKind::Field, 47}, "ROUTE_223", "ROUTE_223"}, // 180
    {"Route 226", "", "route_226", {AreaKind::Field, 48}, "ROUTE_226", "ROUTE_226"}, // 181
    {"Route 230", "", "route_230", {AreaKind::Field, 49}, "ROUTE_230", "ROUTE_230"}, // 182
}};
// clang-format on

constexpr bool unusedInBothGames() {
    // std::all_of can run in a constant expression since C++20, which lets the static_assert below
    // go through the whole table while compiling and costs nothing at run time.
    return std::all_of(Rows.begin(), Rows.end(), [](const RouteFacts& row) {
        // Compares two yes-or-no answers, not the map names. Row 0 has both maps, so false equals
        // false; row 60 has neither, so true equals true. A row with only one of its two maps
        // gives unequal answers and fails the check.
        return row.diamondPearlMap.empty() == row.platinumMap.empty();
    });
}
// Code that asks only diamondPearlMap() whether a record is used depends on this, as PokedexAreas
// does without being told which game the records come from. If a record were used in one game
// alone, its areas would be wrongly left out or wrongly added for the other.
static_assert(unusedInBothGames(),
              "a record is unused in Diamond and Pearl exactly where it is in Platinum");

// Compares every pair of rows, about 16,700 for the 183 rows, which is small enough to do while
// compiling. It also notices rows left out of the table: the array would fill them with empty
// texts, and two such rows have the same name.
constexpr bool namesAreUnique() {
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        // Starting one past i keeps a row from being compared with itself, which would always be a
        // clash, and looks at each pair once.
        for (std::size_t j = i + 1; j < Rows.size(); ++j) {
            // One shared text is enough to fail, even if the other differs. Former names and areas
            // are not compared, because rows may share those.
            if (Rows[i].name == Rows[j].name || Rows[i].id == Rows[j].id) {
                return false;
            }
        }
    }
    return true;
}
// With this a name or an id points to one row at most. A new row for a place that is already
// listed therefore needs its own bracket text, as the Turnback Cave copies have with "Unused Copy
// 1", "Unused Copy 2" and so on.
static_assert(namesAreUnique(), "no two rows share a name or an id");

// The one way from a row number to its facts, so the range rule is kept in a single place. The
// result refers to the table itself and not to a copy, which diamondPearlMap(), platinumMap() and
// maps() build on.
const RouteFacts& at(int row) {
    // Valid rows are 0 to 182. The assert stops a debug build at the faulty call; where NDEBUG is
    // defined it is gone, and the lookup below has to catch the mistake.
    assert(row >= 0 && row < RouteTable::RowCount);
    // at() throws std::out_of_range instead of reading beyond the table. A negative row is caught
    // as well, since the cast turns -1 into the largest std::size_t, far above any index.
    return Rows.at(static_cast<std::size_t>(row));
}

} // namespace

namespace RouteTable {

// Gives the whole name with its part in brackets, so row 22 is "Mt. Coronet [B1F]"; a caller that
// wants the place alone has to cut it. The view looks at a string literal, so it may be kept
// without a copy.
std::string_view name(int row) {
    return at(row).name;
}

// Never empty, as a row without a former name falls back to its present one: row 22 gives "Mt.
// Coronet [R000 Entrance]", row 0 gives "Canalave City". To learn whether a row was renamed,
// compare the result with name().
std::string_view formerName(int row) {
    const std::string_view former = at(row).formerName;
    return former.empty() ? at(row).name : former;
}

// Names the record on its own account, whichever game is in question, and is there for unused rows
// as well, where both map names are empty. Row 81, for example, has "unknown_533" and no map.
std::string_view id(int row) {
    return at(row).id;
}

// Gives an area for unused rows too: row 60 returns dungeon 10, the same as the used row 63. A
// caller that gathers areas must first pass over the rows whose diamondPearlMap() is empty, as
// PokedexAreas does.
PokedexArea pokedexArea(int row) {
    return at(row).area;
}

// Returns a reference into the table because maps() makes a span over this very object. Returned
// by value, the view would be a temporary that is gone before the span is read. An empty view
// means that no map uses the record, which is a normal answer and not an error.
const std::string_view& diamondPearlMap(int row) {
    return at(row).diamondPearlMap;
}

// A reference for the same reason as in diamondPearlMap(). The two functions must also keep the
// same return type, so that the choice between them in maps() yields one of the table's own views
// and not a new one.
const std::string_view& platinumMap(int row) {
    return at(row).platinumMap;
}

// Gives the maps of one game as a span of one name, or of none for an unused record, so a caller
// can loop over it without a special case. Row 140 gives "ROUTE_201" in either game, while row 60
// gives an empty span. The span owns nothing and looks straight into the table.
std::span<const std::string_view> maps(int row, DsGame game) {
    // Every game other than Platinum takes the Diamond and Pearl map. Both branches are references
    // of one type, so map is bound to the view inside the table; a plain local copy here would
    // leave the returned span pointing at a dead variable.
    const std::string_view& map = game == DsGame::Platinum ? platinumMap(row) : diamondPearlMap(row);
    // Treats the address of the single view as an array of length 1. The empty case needs its own
    // branch, as otherwise the caller would get one map with an empty name in place of no map.
    return map.empty() ? std::span<const std::string_view>() : std::span<const std::string_view>(&map, 1);
}

// The blocks follow each other without gaps in row order, so row 0 starts at FirstBlockOffset and
// row 2 starts two block lengths later. rowOf() is the way back, and the two must change together
// if the layout of the archive does.
ArchiveOffset blockOffset(int row) {
    // This sum never touches the table, so the assert is its only guard. With NDEBUG a row of 183
    // would quietly give the offset just after the last block.
    assert(row >= 0 && row < RowCount);
    return FirstBlockOffset + RouteBlockLayout::BlockLength * row;
}

// The inverse of blockOffset(): for each valid row, rowOf(blockOffset(row)) gives the row back.
// Only the exact start of a block is accepted. An offset inside a block, before the first one or
// after the last gives no row, so the caller has to look before using the result.
std::optional<int> rowOf(ArchiveOffset offset) {
    // Measured from the first block, since the blocks do not have to begin at offset 0 and the
    // remainder below only makes sense counted from there.
    const ArchiveOffset distance = offset - FirstBlockOffset;
    constexpr ArchiveOffset Length = RouteBlockLayout::BlockLength;
    // All three tests are needed. An offset one block length too early has a remainder of 0 and a
    // quotient of -1, so only the test for a negative distance turns it away. The remainder
    // refuses offsets in the middle of a block, and the last test refuses block 183 and those
    // after it, which have no row.
    if (distance < 0 || distance % Length != 0 || distance / Length >= RowCount) {
        return std::nullopt;
    }
    // The remainder is known to be 0 here, so the division is exact: a distance of three block
    // lengths is row 3.
    return distance / Length;
}

} // namespace RouteTable

} // namespace fernwick
