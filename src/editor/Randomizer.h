// The species of many routes at once drawn at random from a pool, the same for
// the same seed and options on every machine (SeededRandom, and the routes and
// slots always visited in the order of the records). A slot holding species 0
// stays empty, one holding a number no species has stays as it is, and
// levels and rates are never touched.
#pragma once

#include "data/formats/PersonalData.h"
#include "data/record/RecordBytes.h"
#include "editor/EncounterKinds.h"
#include "editor/RecordChanges.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace fernwick {

namespace Randomizer {

enum class Mode {
    Slot,  // each slot draws its own species
    Game,  // each species becomes one other species everywhere
    Route, // each species becomes one other species within a route, so that the
           // route keeps its shape: slots that held one species hold one species
};

struct Options {
    std::uint64_t seed = 0;
    Mode mode = Mode::Slot;
    std::vector<std::uint32_t> pool; // the species to draw from; every species 1 to 493 when empty
    bool noLegendaries = false;      // leave Legendaries::species() out of the pool
    bool keepType = false;           // a slot keeps its species' primary type
    std::optional<int>
        similarStrength; // a base stat total within this many percent of the species'
};

// The pool the options give: ascending, each species once.
[[nodiscard]] std::vector<std::uint32_t> poolOf(const Options& options);

// Whether the options need the species' base stats and types.
[[nodiscard]] bool needsPersonalData(const Options& options);

// The records (every row of the route table) with the species of the chosen rows'
// slots of the chosen kinds drawn anew. personal must be given when
// needsPersonalData(options). Where no species of the pool fits a species
// (its type, its strength), its slots keep it and a note says so, once per
// species.
[[nodiscard]] BulkEdit randomize(std::span<const RecordBytes> records, std::span<const int> rows,
                                 const EncounterKinds::Choice& kinds, const Options& options,
                                 const PersonalData* personal);

} // namespace Randomizer

} // namespace fernwick
