// Builds the personal data file of fixture ROMs: a NARC whose member n is
// species n's 44-byte record, its base stats and types from a rule of its own
// (so that a test can ask the rule, not the program, what a species is), the
// rest of each record filler.
#pragma once

#include "tests/support/FixtureRom.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace fernwick {

namespace FixturePersonal {

// Species n's six base stats and its two types (0 to 17).
[[nodiscard]] std::array<std::uint8_t, 6> baseStats(std::uint32_t species);
[[nodiscard]] int baseStatTotal(std::uint32_t species);
[[nodiscard]] std::uint8_t primaryType(std::uint32_t species);

// Members 0 (the empty slot's) to memberCount - 1; the retail files hold more
// than 494 (the eggs', and Platinum's forms).
[[nodiscard]] std::vector<std::uint8_t> narc(std::size_t memberCount = 496,
                                             std::size_t recordLength = 44);

// A ROM of the game code with the file where that game keeps it, and `diamond`
// as each of its encounter archives (Platinum's among them).
[[nodiscard]] FixtureRom rom(std::string_view gameCode = "ADAE",
                             std::vector<std::uint8_t> diamond = FixtureArchive().bytes(),
                             std::vector<std::uint8_t> personal = narc());

} // namespace FixturePersonal

} // namespace fernwick
