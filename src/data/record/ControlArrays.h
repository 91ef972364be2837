// The 22 control arrays of the editing surface, as the record layout of
// Diamond, Pearl and Platinum lists them: what kind of box each is, how many it
// has, which field of a route's record each element edits and under which key
// the text form of a route keeps it.
#pragma once

#include "data/record/RecordLayout.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace fernwick {

namespace ControlArrays {

// The rows of the family the window edits.
inline constexpr const auto& Table = RecordLayouts::DiamondPearlPlatinumRows::Arrays;

} // namespace ControlArrays

[[nodiscard]] constexpr const ControlArrayInfo& infoOf(ControlArray array) {
    return ControlArrays::Table.at(static_cast<std::size_t>(array));
}

// "cboPokeAll", "txtEncRateWalk", ...
[[nodiscard]] constexpr std::string_view controlArrayName(ControlArray array) {
    return infoOf(array).name;
}
// False for the five single rate boxes.
[[nodiscard]] constexpr bool isIndexed(ControlArray array) {
    return infoOf(array).field != FieldKind::Rate;
}
// Number of elements: 1 for a rate box, 12 for cboPokeAll, 5 for cboPokeSurf, ...
[[nodiscard]] constexpr int elementCount(ControlArray array) {
    return infoOf(array).count;
}
[[nodiscard]] constexpr bool isSpeciesBox(ControlArray array) {
    return infoOf(array).box == BoxKind::Species;
}

// The heading group of one element, and its slot in that group counted from 1.
[[nodiscard]] const ElementGroup& groupOf(ControlRef box);
[[nodiscard]] int slotOf(ControlRef box);

} // namespace fernwick
