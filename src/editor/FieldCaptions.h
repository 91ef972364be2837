// How a user calls the boxes of the editing surface: the caption of the frame
// each group of boxes lies in and the heading beside or above it (a rate's row,
// a game), looked up by the text form's key that the record layout gives the
// group, and a box's whole name as warnings and tooltips write it.
#pragma once

#include "data/record/ControlArrays.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fernwick {

struct GroupCaption {
    std::string_view key;     // the group's key in the record layout
    std::string_view frame;   // the frame's caption, UTF-8
    std::string_view heading; // the label within the frame; may be empty
};

namespace FieldCaptions {

// clang-format off
inline constexpr std::array<GroupCaption, 19> Table = {{
    {"land_rate",            "ENCOUNTER RATE",      "Walk"},
    {"surf_rate",            "ENCOUNTER RATE",      "Surf"},
    {"old_rod_rate",         "ENCOUNTER RATE",      "Old Rod"},
    {"good_rod_rate",        "ENCOUNTER RATE",      "Good Rod"},
    {"super_rod_rate",       "ENCOUNTER RATE",      "Super Rod"},
    {"land_encounters",      "WALK [ALL TIME]",     ""},
    {"swarms",               "WALK [SWARM]",        ""},
    {"day",                  "WALK [DAY]",          ""},
    {"night",                "WALK [NIGHT]",        ""},
    {"radar",                "WALK [POK\u00E9RADAR]", ""},
    {"ruby",                 "WALK [DONGLE]",       "RUBY"},
    {"sapphire",             "WALK [DONGLE]",       "SAPPHIRE"},
    {"emerald",              "WALK [DONGLE]",       "EMERALD"},
    {"firered",              "WALK [DONGLE]",       "FIRE RED"},
    {"leafgreen",            "WALK [DONGLE]",       "LEAF GREEN"},
    {"surf_encounters",      "SURF",                ""},
    {"old_rod_encounters",   "OLD ROD",             ""},
    {"good_rod_encounters",  "GOOD ROD",            ""},
    {"super_rod_encounters", "SUPER ROD",           ""},
}};
// clang-format on

// The caption of the group whose key is `key`; throws std::out_of_range for a
// key that no box shows.
[[nodiscard]] constexpr const GroupCaption& of(std::string_view key) {
    for (const GroupCaption& caption : Table) {
        if (caption.key == key) {
            return caption;
        }
    }
    throw std::out_of_range("no box shows the key " + std::string(key));
}

// The frame's caption and the heading of group `group` of an array.
[[nodiscard]] constexpr std::string_view frameOf(ControlArray array, std::size_t group = 0) {
    return of(infoOf(array).groups[group].key).frame;
}
[[nodiscard]] constexpr std::string_view headingOf(ControlArray array, std::size_t group = 0) {
    return of(infoOf(array).groups[group].key).heading;
}
// The heading of the group a box lies in.
[[nodiscard]] std::string_view headingOf(ControlRef box);

// Every group of every array of the layout has its caption.
[[nodiscard]] constexpr bool everyGroupHasACaption() {
    for (const ControlArrayInfo& info : ControlArrays::Table) {
        for (const ElementGroup& group : info.groups) {
            bool found = false;
            for (const GroupCaption& caption : Table) {
                found = found || caption.key == group.key;
            }
            if (!found) {
                return false;
            }
        }
    }
    return true;
}
static_assert(everyGroupHasACaption(), "every box of the layout is named");

} // namespace FieldCaptions

// A box named the way a user sees it: the frame's caption, the heading beside
// or under the box, and the slot counted from 1 where the group has several:
// "ENCOUNTER RATE, Walk", "WALK [DONGLE], RUBY, slot 2", "SURF, slot 3".
[[nodiscard]] std::string boxCaption(ControlRef box);

} // namespace fernwick
