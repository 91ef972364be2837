// Values put into and read from the records of a fixture archive by their place,
// counted here on their own rather than taken from the program's tables: record
// `row` starts at byte 1516 + 424 * row, and the text form's fields lie at the
// offsets the disassembly's files give.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace fernwick::RecordPlaces {

using Bytes = std::vector<std::uint8_t>;

[[nodiscard]] constexpr std::size_t at(int row, int offset) {
    return static_cast<std::size_t>(1516 + 424 * row + offset);
}

// Little-endian, as the game stores them.
void put32(Bytes& archive, int row, int offset, std::uint32_t value);
void put8(Bytes& archive, int row, int offset, std::uint8_t value);
[[nodiscard]] std::uint32_t get32(const Bytes& archive, int row, int offset);

// The offsets of the text form's fields within a record.
inline constexpr int LandRate = 0;
[[nodiscard]] constexpr int landLevel(int slot) { return 4 + 8 * slot; } // slot from 0
[[nodiscard]] constexpr int landSpecies(int slot) { return 8 + 8 * slot; }
inline constexpr int Swarms = 100;  // two species of 4 bytes
inline constexpr int Day = 108;     // key "day", "morning" before version 2
inline constexpr int Night = 116;
inline constexpr int Radar = 124;   // four
inline constexpr int Forms = 140;   // rate_form0 to rate_form4, then unown_table at 160
inline constexpr int Ruby = 164;    // then sapphire 172, emerald 180, firered 188, leafgreen 196
inline constexpr int Surf = 204;
inline constexpr int OldRod = 292;
inline constexpr int GoodRod = 336;
inline constexpr int SuperRod = 380;
// Within a water section: the rate, then five slots of {max, min, 2 bytes, species}.
[[nodiscard]] constexpr int waterMax(int section, int slot) { return section + 4 + 8 * slot; }
[[nodiscard]] constexpr int waterMin(int section, int slot) { return section + 5 + 8 * slot; }
[[nodiscard]] constexpr int waterSpecies(int section, int slot) { return section + 8 + 8 * slot; }

// Fills every field of record `row` with values within the window's rules, the
// unused bytes left as they were:
// - land rate 30; grass slot i (0 to 11) at level 2 + i with Starly, Staravia,
//   Staraptor, Bidoof in turn (396 + i % 4);
// - swarm Doduo, Doduo (84); day Pidgey, Rattata (16, 19); night Hoothoot,
//   Noctowl (163, 164); radar Pikachu, Pikachu, Raichu, Raichu (25, 25, 26, 26);
// - rate_form0 to rate_form4 and unown_table 0;
// - Ruby 263 264, Sapphire 261 262, Emerald 273 274, FireRed 43 44, LeafGreen 69 70;
// - surf rate 10, slot i levels 20 + 5i to 30 + 5i, Tentacool (72) but slot 4 Tentacruel (73);
// - old rod rate 25, levels 3 to 10, Magikarp (129) in every slot;
// - good rod rate 50, levels 10 to 25, Magikarp, Magikarp, Goldeen, Seaking, Goldeen (129 129 118 119 118);
// - super rod rate 75, levels 30 to 55, Gyarados (130) in every slot.
void putPlainRoute(Bytes& archive, int row);

void writeFile(const std::filesystem::path& path, const Bytes& bytes);

} // namespace fernwick::RecordPlaces
