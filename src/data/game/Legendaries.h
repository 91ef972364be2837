// The legendary and mythical species of generations 1 to 4, which a randomised
// pool may leave out.
#pragma once

#include <cstdint>
#include <span>

namespace fernwick {

namespace Legendaries {

// In National Pokédex order. The species The Pokémon Company's Pokédex and the
// games' official guides class as legendary or mythical: Articuno to Mew,
// Raikou to Celebi, Regirock to Deoxys, and Uxie to Arceus with Phione.
[[nodiscard]] std::span<const std::uint32_t> species();
[[nodiscard]] bool isLegendary(std::uint32_t species);

} // namespace Legendaries

} // namespace fernwick
