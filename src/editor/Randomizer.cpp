/*
 * Replaces the species in the chosen slots of the chosen rows with seeded draws from a pool,
 * working on a copy of the records and returning how that copy differs from the input. The loop in
 * randomize decides for each slot whether to skip it, reuse an earlier draw or ask Draw for a new
 * one; Draw narrows the pool to the species that fit the one held. All draws share one random
 * sequence, so the order of rows and slots is part of the result for a given seed.
 */
#include "editor/Randomizer.h"

#include "data/game/Legendaries.h"
#include "data/record/RouteTextFields.h"
#include "editor/SeededRandom.h"
#include "editor/SpeciesText.h"

#include <algorithm>
#include <cassert>
#include <map>
#include <set>
#include <string>

namespace fernwick {

namespace Randomizer {

namespace {

// What the pool offers for each species, and the draws.
class Draw {
public:
    Draw(const Options& options, const PersonalData* personal)
        : options_(options), personal_(personal), pool_(poolOf(options)), random_(options.seed) {}

    // The species drawn for `species`; none when no species of the pool fits it.
    std::optional<std::uint32_t> forSpecies(std::uint32_t species,
                                            const std::set<std::uint32_t>& taken) {
        // An empty list returns before random_ is touched, so a species without a fit does not
        // shift later draws.
        const std::vector<std::uint32_t>& fits = candidates(species);
        if (fits.empty()) {
            return std::nullopt;
        }
        // One species to one species: one not yet given to another species
        // while there are such.
        std::vector<std::uint32_t> free;
        std::copy_if(fits.begin(), fits.end(), std::back_inserter(free),
                     [&](std::uint32_t one) { return !taken.contains(one); });
        // With fits {4, 7} and taken {4} only 7 can be drawn; once both are taken the draw is from
        // both again, so two species may then share a replacement.
        const std::vector<std::uint32_t>& from = free.empty() ? fits : free;
        return from[random_.below(static_cast<std::uint32_t>(from.size()))];
    }

    // Why no species fits `species`, as a note.
    [[nodiscard]] std::string noFit(std::uint32_t species) const {
        std::string text = "no species of the pool";
        if (options_.keepType) {
            text += " has " + SpeciesText::shownName(species) + "'s primary type";
        }
        if (options_.similarStrength) {
            text += std::string(options_.keepType ? " and" : "") +
                    " has a base stat total within " + std::to_string(*options_.similarStrength) +
                    " % of " + SpeciesText::shownName(species) + "'s " +
                    std::to_string(personal_->of(species).total());
        }
        // Without either filter every pool species fits, so this wording is reached only when the
        // pool itself is empty.
        if (!options_.keepType && !options_.similarStrength) {
            text += " is left";
        }
        return text + "; its slots keep " + SpeciesText::shownName(species) + ".";
    }

private:
    bool fits(std::uint32_t species, std::uint32_t other) const {
        if (!needsPersonalData(options_)) {
            return true;
        }
        const SpeciesStats& was = personal_->of(species);
        const SpeciesStats& would = personal_->of(other);
        if (options_.keepType && was.primaryType != would.primaryType) {
            return false;
        }
        if (options_.similarStrength) {
            const int difference = std::abs(would.total() - was.total());
            // Multiplied out to avoid the rounding of a division. The margin is a share of the
            // held species' total: at 10 %, 300 takes 330 (3000 <= 3000) but not 331 (3100 >
            // 3000).
            return difference * 100 <= *options_.similarStrength * was.total();
        }
        return true;
    }

    const std::vector<std::uint32_t>& candidates(std::uint32_t species) {
        const auto known = candidates_.find(species);
        if (known != candidates_.end()) {
            return known->second;
        }
        // Later insertions into a std::map leave this reference valid. An empty list is kept too,
        // so a species without a fit is not searched again.
        std::vector<std::uint32_t>& fitting = candidates_[species];
        std::copy_if(pool_.begin(), pool_.end(), std::back_inserter(fitting),
                     [&](std::uint32_t other) { return fits(species, other); });
        return fitting;
    }

    // Held by reference, so the options must outlive the Draw.
    const Options& options_;
    const PersonalData* personal_;
    std::vector<std::uint32_t> pool_;
    SeededRandom random_;
    std::map<std::uint32_t, std::vector<std::uint32_t>> candidates_;
};

} // namespace

std::vector<std::uint32_t> poolOf(const Options& options) {
    std::vector<std::uint32_t> pool = options.pool;
    if (pool.empty()) {
        for (std::uint32_t species = 1; species <= PersonalData::SpeciesCount; ++species) {
            pool.push_back(species);
        }
    }
    // Sorting brings duplicates together for unique, {7, 4, 7} becoming {4, 7}, so a repeated
    // species gets no extra weight and the order of the given list does not affect the draws.
    std::sort(pool.begin(), pool.end());
    pool.erase(std::unique(pool.begin(), pool.end()), pool.end());
    // Runs after the empty-pool default, so a pool of legendaries alone ends up empty instead of
    // widening to every species.
    if (options.noLegendaries) {
        std::erase_if(pool,
                      [](std::uint32_t species) { return Legendaries::isLegendary(species); });
    }
    return pool;
}

bool needsPersonalData(const Options& options) {
    // A strength of 0 still counts as set: only equal totals fit then.
    return options.keepType || options.similarStrength.has_value();
}

BulkEdit randomize(std::span<const RecordBytes> records, std::span<const int> rows,
                   const EncounterKinds::Choice& kinds, const Options& options,
                   const PersonalData* personal) {
    assert(personal != nullptr || !needsPersonalData(options));
    std::vector<RecordBytes> after(records.begin(), records.end());
    BulkEdit edit;
    Draw draw(options, personal);
    std::map<std::uint32_t, std::uint32_t> given; // by the species held, in Game and Route mode
    std::set<std::uint32_t> taken;
    // Kept across rows in every mode, since fitting never depends on what is taken; each such
    // species gets one note.
    std::set<std::uint32_t> unfit;
    for (const int row : rows) {
        if (options.mode == Mode::Route) {
            given.clear();
            taken.clear();
        }
        RecordBytes& record = after.at(static_cast<std::size_t>(row));
        for (const EncounterKinds::KindSlot& slot : EncounterKinds::allSlots()) {
            const TextField& field =
                RouteTextFields::fields().at(static_cast<std::size_t>(slot.species));
            const std::uint32_t held = RouteTextFields::read(record, field);
            if (!kinds.holds(slot.kind) || held == 0 || !SpeciesText::isKnown(held) ||
                unfit.contains(held)) {
                continue;
            }
            std::optional<std::uint32_t> drawn;
            if (options.mode == Mode::Slot) {
                // Nothing counts as taken here, so equal species in two slots are drawn
                // independently.
                drawn = draw.forSpecies(held, {});
            } else if (const auto known = given.find(held); known != given.end()) {
                drawn = known->second;
            } else if ((drawn = draw.forSpecies(held, taken))) {
                given.emplace(held, *drawn);
                taken.insert(*drawn);
            }
            if (!drawn) {
                unfit.insert(held);
                edit.notes.push_back(draw.noFit(held));
                continue;
            }
            RouteTextFields::write(record, field, *drawn);
        }
    }
    edit.check = RecordChanges::between(records, after);
    return edit;
}

} // namespace Randomizer

} // namespace fernwick
