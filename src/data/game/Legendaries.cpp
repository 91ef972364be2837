#include "data/game/Legendaries.h"

#include <algorithm>
#include <iterator>

namespace fernwick {

namespace Legendaries {

namespace {

// clang-format off
constexpr std::uint32_t Species[] = {
    144, 145, 146, 150, 151,                         // Articuno, Zapdos, Moltres, Mewtwo, Mew
    243, 244, 245, 249, 250, 251,                    // Raikou, Entei, Suicune, Lugia, Ho-Oh, Celebi
    377, 378, 379, 380, 381, 382, 383, 384, 385, 386, // Regirock to Rayquaza, Jirachi, Deoxys
    480, 481, 482, 483, 484, 485, 486, 487,          // Uxie, Mesprit, Azelf, Dialga, Palkia, Heatran,
                                                     // Regigigas, Giratina
    488, 489, 490, 491, 492, 493,                    // Cresselia, Phione, Manaphy, Darkrai, Shaymin, Arceus
};
// clang-format on
static_assert(std::is_sorted(std::begin(Species), std::end(Species)));

} // namespace

std::span<const std::uint32_t> species() {
    return Species;
}

bool isLegendary(std::uint32_t species) {
    return std::binary_search(std::begin(Species), std::end(Species), species);
}

} // namespace Legendaries

} // namespace fernwick
