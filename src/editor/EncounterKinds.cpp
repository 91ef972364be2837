/*
 * Maps kinds of encounter slots, named in text such as "surf" or "walking:1-3", to the record
 * fields that hold their species and levels. A table of arrays per kind is expanded once into the
 * list behind allSlots, sorted by species field. choose and chooseSlots both split their texts at
 * commas and look each piece up by name; the first yields kinds, the second single slots from that
 * list. Either stops at the first piece it cannot use and returns a message in problem with
 * nothing chosen.
 */
#include "editor/EncounterKinds.h"

#include "data/record/ControlArrays.h"
#include "data/record/RouteTextFields.h"
#include "editor/NumberText.h"

#include <algorithm>
#include <array>
#include <optional>

namespace fernwick {

namespace EncounterKinds {

namespace {

using A = ControlArray;

// The position of a name is the value of its Kind, and both name and kindNamed convert by it, so
// the order must follow the enumeration. The five kinds with levels have to come first, as
// hasLevels, namesText and choose count on that.
constexpr std::array<std::string_view, KindCount> Names = {
    "walking", "surf", "old-rod", "good-rod", "super-rod",
    "swarm",   "day",  "night",   "radar",    "cartridge"};

// The species array of each kind, the first of its elements and their count, and
// its level arrays (its own array twice for walking's one level; none for the
// replacements).
struct KindArrays {
    Kind kind;
    A species;
    // Not 0 only where several kinds share one array, as swarm, day and night share cboPokeTime.
    int first;
    int count;
    std::optional<A> minimum;
    std::optional<A> maximum;
};

// clang-format off
constexpr KindArrays Arrays[] = {
    {Kind::Walking,   A::cboPokeAll,    0, 12, A::txtLevelAll,     A::txtLevelAll},
    {Kind::Swarm,     A::cboPokeTime,   0, 2,  std::nullopt,       std::nullopt},
    {Kind::Day,       A::cboPokeTime,   2, 2,  std::nullopt,       std::nullopt},
    {Kind::Night,     A::cboPokeTime,   4, 2,  std::nullopt,       std::nullopt},
    {Kind::Radar,     A::cboPokePR,     0, 4,  std::nullopt,       std::nullopt},
    {Kind::Cartridge, A::cboPokeDongle, 0, 10, std::nullopt,       std::nullopt},
    {Kind::Surf,      A::cboPokeSurf,   0, 5,  A::txtLevelMinSurf, A::txtLevelMaxSurf},
    {Kind::OldRod,    A::cboPokeOR,     0, 5,  A::txtLevelMinOR,   A::txtLevelMaxOR},
    {Kind::GoodRod,   A::cboPokeGR,     0, 5,  A::txtLevelMinGR,   A::txtLevelMaxGR},
    {Kind::SuperRod,  A::cboPokeSR,     0, 5,  A::txtLevelMinSR,   A::txtLevelMaxSR},
};
// clang-format on

int fieldOf(std::optional<A> array, int index) {
    // -1 stands for a field the slot does not have, such as the levels of a swarm slot.
    return array ? RouteTextFields::fieldIndexOf({*array, index}) : -1;
}

// Numbers count from 1 within the kind, while the species position is offset by first: the second
// night slot has number 2 and the species box 4 + 1 = 5 of cboPokeTime. The level position is i
// alone, which fits because the kinds with levels all start at 0.
std::vector<KindSlot> build() {
    std::vector<KindSlot> all;
    for (const KindArrays& arrays : Arrays) {
        for (int i = 0; i < arrays.count; ++i) {
            all.push_back({arrays.kind, i + 1, fieldOf(arrays.species, arrays.first + i),
                           fieldOf(arrays.minimum, i), fieldOf(arrays.maximum, i)});
        }
    }
    // The order of the species fields replaces that of the table above; chooseSlots hands its
    // slots out in this order.
    std::sort(all.begin(), all.end(),
              [](const KindSlot& a, const KindSlot& b) { return a.species < b.species; });
    return all;
}

// The match is exact, including case: "surf" is found, "Surf" is not.
std::optional<Kind> kindNamed(std::string_view text) {
    const auto found = std::find(Names.begin(), Names.end(), text);
    return found == Names.end() ? std::nullopt
                                : std::optional(static_cast<Kind>(found - Names.begin()));
}

// The pieces of the texts between commas, empty pieces left out.
std::vector<std::string> pieces(std::span<const std::string> texts) {
    std::vector<std::string> all;
    for (const std::string& text : texts) {
        std::size_t start = 0;
        while (start <= text.size()) {
            // Without a further comma find gives npos, which min turns into the end of the text.
            // "walking,,surf" yields two pieces; spaces are kept, so " surf" would not match a
            // name.
            const std::size_t end = std::min(text.find(',', start), text.size());
            if (end > start) {
                all.push_back(text.substr(start, end - start));
            }
            start = end + 1;
        }
    }
    return all;
}

std::string unknownKind(std::string_view text, bool levelsOnly) {
    // Appended rather than built with operator+: GCC 12 at -O3 reports a false
    // overlap in the inlined copy of "\"" + text.
    std::string reason(1, '"');
    reason += text;
    reason += "\" is no kind of slot; the kinds are ";
    reason += namesText(levelsOnly);
    return reason;
}

int slotCount(Kind kind) {
    return static_cast<int>(std::count_if(allSlots().begin(), allSlots().end(),
                                          [&](const KindSlot& slot) { return slot.kind == kind; }));
}

} // namespace

std::string_view name(Kind kind) {
    return Names.at(static_cast<std::size_t>(kind));
}

bool hasLevels(Kind kind) {
    // Holds as long as every kind with levels stands before Swarm in the enumeration.
    return static_cast<int>(kind) < static_cast<int>(Kind::Swarm);
}

std::string namesText(bool levelsOnly) {
    // 5 is the number of kinds before Swarm, those for which hasLevels is true; the same number
    // stands in choose.
    const std::size_t count = levelsOnly ? 5 : Names.size();
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        // Levels only, this gives "walking, surf, old-rod, good-rod and super-rod".
        text += (i == 0 ? "" : i + 1 == count ? " and " : ", ") + std::string(Names[i]);
    }
    return text;
}

const std::vector<KindSlot>& allSlots() {
    static const std::vector<KindSlot> all = build();
    return all;
}

bool Choice::holds(Kind kind) const {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Keeps the kinds in the order they are first named and drops repeats.
Choice choose(std::span<const std::string> texts, bool levelsOnly) {
    Choice choice;
    for (const std::string& piece : pieces(texts)) {
        const std::optional<Kind> kind = kindNamed(piece);
        if (!kind || (levelsOnly && !hasLevels(*kind))) {
            // A known kind gets here only if it lacks levels where they are required; that has its
            // own message, as calling the name unknown would mislead.
            choice.problem = kind ? "--kinds: " + piece +
                                        " slots have no levels of their own; the kinds with "
                                        "levels are " +
                                        namesText(true)
                                  : "--kinds: " + unknownKind(piece, levelsOnly);
            // Drops what earlier pieces added, so a choice with a problem holds no kinds.
            choice.kinds.clear();
            return choice;
        }
        if (!choice.holds(*kind)) {
            choice.kinds.push_back(*kind);
        }
    }
    // No text at all, or only commas, means every kind permitted, unlike in chooseSlots, where it
    // is a problem.
    if (choice.kinds.empty()) {
        for (int i = 0; i < (levelsOnly ? 5 : KindCount); ++i) {
            choice.kinds.push_back(static_cast<Kind>(i));
        }
    }
    return choice;
}

SlotChoice chooseSlots(std::span<const std::string> texts) {
    SlotChoice choice;
    // One flag per entry of allSlots, at the same position. Overlapping pieces such as
    // "surf:1-3,surf:2" therefore pick a slot once.
    std::vector<bool> picked(allSlots().size(), false);
    const std::vector<std::string> all = pieces(texts);
    if (all.empty()) {
        choice.problem = "--slots: no slot is named; name them as walking, walking:3 or surf:1-3";
        return choice;
    }
    for (const std::string& piece : all) {
        const std::size_t colon = piece.find(':');
        // Without a colon the position is npos and substr takes the whole piece, which then stands
        // for all slots of the kind.
        const std::optional<Kind> kind = kindNamed(std::string_view(piece).substr(0, colon));
        if (!kind) {
            choice.problem = "--slots: " + unknownKind(piece.substr(0, colon), false);
            return choice;
        }
        const int count = slotCount(*kind);
        int first = 1;
        int last = count;
        if (colon != std::string::npos) {
            const std::string numbers = piece.substr(colon + 1);
            const std::size_t dash = numbers.find('-');
            const std::optional<std::int64_t> from = StrictNumber(numbers.substr(0, dash));
            // A single number is a range of one: "walking:3" gives 3 for both ends.
            const std::optional<std::int64_t> to =
                dash == std::string::npos ? from : StrictNumber(numbers.substr(dash + 1));
            // Checked in 64 bits, before the numbers are narrowed to int. "surf:2-6" fails because
            // surf has 5 slots, and "surf:3-1" because it runs backwards; an upper end below 1
            // needs no test of its own, as it would lie below the lower one.
            if (!from || !to || *from < 1 || *to > count || *from > *to) {
                choice.problem = "--slots: \"" + piece + "\" names no slots; " +
                                 std::string(name(*kind)) + " has slots 1 to " +
                                 std::to_string(count) + ", given as " + std::string(name(*kind)) +
                                 ":2 or " + std::string(name(*kind)) + ":1-3";
                return choice;
            }
            first = static_cast<int>(*from);
            last = static_cast<int>(*to);
        }
        for (std::size_t i = 0; i < allSlots().size(); ++i) {
            const KindSlot& slot = allSlots()[i];
            picked[i] =
                picked[i] || (slot.kind == *kind && slot.number >= first && slot.number <= last);
        }
    }
    // The slots are copied only once every piece has passed, so a choice with a problem has none,
    // and they come in the order of allSlots, not in the order named.
    for (std::size_t i = 0; i < allSlots().size(); ++i) {
        if (picked[i]) {
            choice.chosen.push_back(allSlots()[i]);
        }
    }
    return choice;
}

} // namespace EncounterKinds

} // namespace fernwick
