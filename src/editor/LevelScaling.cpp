/*
 * Parses a factor or an amount into a Scale and applies it to the levels of chosen encounter slots
 * across many route records. The arithmetic is done in 64-bit whole numbers, so a result may leave
 * the permitted range and is brought back only when it is about to be stored. Scaling works on a
 * copy of the records; the untouched originals are compared with that copy at the end to produce
 * the check, while the notes gather each place where the plain result was not kept.
 */
#include "editor/LevelScaling.h"

#include "data/record/RouteTextFields.h"
#include "editor/NumberText.h"
#include "editor/RouteSelector.h"

#include <algorithm>

namespace fernwick {

namespace LevelScaling {

namespace {

constexpr std::size_t MostPlaces = 6;

const TextField& fieldAt(int index) {
    return RouteTextFields::fields().at(static_cast<std::size_t>(index));
}

// The clamp comes before the narrowing: 3 - 5 gives -2, which must become 1 and not wrap to a huge
// unsigned number.
std::uint32_t bounded(std::int64_t level) {
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(level, LowestLevel, HighestLevel));
}

std::string slotName(const EncounterKinds::KindSlot& slot) {
    return std::string(EncounterKinds::name(slot.kind)) + " slot " + std::to_string(slot.number);
}

} // namespace

std::int64_t Scale::apply(std::uint32_t level) const {
    if (!multiply) {
        return static_cast<std::int64_t>(level) + addend;
    }
    // Half up, in whole numbers: floor((2 × level × n + d) / (2 × d)).
    const std::int64_t twice = 2 * static_cast<std::int64_t>(level) * numerator;
    // Level 15 by 1.5 is 15/10: twice is 450, and (450 + 10) / 20 gives 23 for the exact 22.5.
    // Integer division equals floor here because a factor's numerator and denominator are
    // positive.
    return (twice + denominator) / (2 * denominator);
}

std::optional<Scale> factor(std::string_view text) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view places =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // At most six digits on each side keep the numerator below 10^12, so doubling it and
    // multiplying by a level stays well within 64 bits. A point must have digits on both sides:
    // ".5" and "2." are refused.
    if (whole.empty() || whole.size() > 6 || places.size() > MostPlaces ||
        (point != std::string_view::npos && places.empty())) {
        return std::nullopt;
    }
    // StrictNumber takes digits only, so signs, spaces, exponents and a second point ("1.2.3"
    // leaves "2.3" as places) all end in no value.
    const std::optional<std::int64_t> wholeValue = StrictNumber(whole);
    const std::optional<std::int64_t> placesValue =
        places.empty() ? std::optional<std::int64_t>(0) : StrictNumber(places);
    if (!wholeValue || !placesValue) {
        return std::nullopt;
    }
    std::int64_t denominator = 1;
    for (std::size_t i = 0; i < places.size(); ++i) {
        denominator *= 10;
    }
    // "1.05" becomes 1 × 100 + 5 over 100, that is 105/100. The denominator counts the characters
    // after the point, so the leading zero of "05" is not lost.
    Scale scale{true, *wholeValue * denominator + *placesValue, denominator, 0,
                "\u00d7 " + std::string(text)};
    // "0" and "0.00" are well formed but not positive.
    if (scale.numerator == 0) {
        return std::nullopt;
    }
    return scale;
}

std::optional<Scale> amount(std::string_view text) {
    const bool negative = text.starts_with('-');
    // Only one sign is taken off, so "+-5" still holds a sign when StrictNumber sees it and is
    // refused.
    const std::optional<std::int64_t> value =
        StrictNumber(negative || text.starts_with('+') ? text.substr(1) : text);
    if (!value || *value > static_cast<std::int64_t>(HighestLevel)) {
        return std::nullopt;
    }
    return Scale{false, 1, 1, negative ? -*value : *value,
                 (negative ? "- " : "+ ") + std::to_string(*value)};
}

BulkEdit scale(std::span<const RecordBytes> records, std::span<const int> rows,
               const EncounterKinds::Choice& kinds, const Scale& scale) {
    std::vector<RecordBytes> after(records.begin(), records.end());
    BulkEdit edit;
    for (const int row : rows) {
        RecordBytes& record = after.at(static_cast<std::size_t>(row));
        const std::string where = RouteSelector::label(row) + ": ";
        for (const EncounterKinds::KindSlot& slot : EncounterKinds::allSlots()) {
            // A negative minimumLevel means the slot has no level field to scale; it is tested
            // first because it would not be a valid index for fieldAt.
            if (slot.minimumLevel < 0 || !kinds.holds(slot.kind) ||
                RouteTextFields::read(record, fieldAt(slot.species)) == 0) {
                continue;
            }
            // The walking slot's one level is its lowest and its highest.
            const std::uint32_t lowest = RouteTextFields::read(record, fieldAt(slot.minimumLevel));
            const std::uint32_t highest = RouteTextFields::read(record, fieldAt(slot.maximumLevel));
            const std::int64_t wantedLowest = scale.apply(lowest);
            const std::int64_t wantedHighest = scale.apply(highest);
            std::uint32_t newLowest = bounded(wantedLowest);
            std::uint32_t newHighest = bounded(wantedHighest);
            const auto noteBound = [&](std::uint32_t level, std::int64_t wanted, std::uint32_t kept,
                                       std::string_view which) {
                // The comparison uses the result before clamping: 80 × 1.5 wants 120 and is kept
                // at 100, which is noted, while a result of exactly 100 is not.
                if (wanted != static_cast<std::int64_t>(kept)) {
                    edit.notes.push_back(where + slotName(slot) + std::string(which) + ": " +
                                         std::to_string(level) + " " + scale.text + " gives " +
                                         std::to_string(wanted) + ", kept at " +
                                         std::to_string(kept) + ".");
                }
            };
            // Both indexes name the same field here, so one note and one write are enough.
            if (slot.minimumLevel == slot.maximumLevel) {
                noteBound(lowest, wantedLowest, newLowest, "");
                RouteTextFields::write(record, fieldAt(slot.minimumLevel), newLowest);
                continue;
            }
            noteBound(lowest, wantedLowest, newLowest, ", lowest level");
            noteBound(highest, wantedHighest, newHighest, ", highest level");
            // A positive factor, an amount and the clamp all keep two levels in their order, so
            // the swap is met when the record already held them reversed: 20 and 10 with + 5 give
            // 25 and 15, stored as 15 and 25.
            if (newLowest > newHighest) {
                edit.notes.push_back(where + slotName(slot) + ": the lowest level " +
                                     std::to_string(newLowest) + " would be above the highest " +
                                     std::to_string(newHighest) + "; the two were swapped.");
                std::swap(newLowest, newHighest);
            }
            RouteTextFields::write(record, fieldAt(slot.minimumLevel), newLowest);
            RouteTextFields::write(record, fieldAt(slot.maximumLevel), newHighest);
        }
    }
    edit.check = RecordChanges::between(records, after);
    return edit;
}

} // namespace LevelScaling

} // namespace fernwick
