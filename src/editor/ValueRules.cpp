/*
 * Finds out what the window's rules do to a value by running those same rules on boxes that exist
 * only in memory. A trial sets the text, which runs FieldRules::TextChanged, then calls FocusLost
 * and compares what is left with what went in. The limits are obtained in this way too, so they
 * follow FieldRules without being repeated here. Each call builds its own TrialBoxes, so trials do
 * not affect one another.
 */
#include "editor/ValueRules.h"

#include "editor/FieldRules.h"
#include "editor/NumberText.h"

#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace fernwick {

namespace {

// The one or two boxes a value is tried in. Like a line edit, a real change of
// text raises text-changed, which runs the box's rule at once, nested.
class TrialBoxes final : public NumberBoxes {
public:
    [[nodiscard]] std::string text(ControlRef box) const override {
        for (const auto& [control, text] : texts_) {
            if (control == box) {
                return text;
            }
        }
        // A box that was never set reads as empty, as a rule sees when it asks for a partner box
        // that the trial did not fill.
        return {};
    }

    void setText(ControlRef box, const std::string& text) override {
        // Setting the text a box already has raises nothing. This lets a rule write back an
        // unchanged text without calling itself again.
        if (this->text(box) == text) {
            return;
        }
        // The text is stored before the rule runs, because the rule reads it back through text().
        store(box, text);
        FieldRules::TextChanged(*this, box);
    }

private:
    void store(ControlRef box, const std::string& text) {
        for (auto& [control, stored] : texts_) {
            if (control == box) {
                stored = text;
                return;
            }
        }
        texts_.emplace_back(box, text);
    }

    std::vector<std::pair<ControlRef, std::string>> texts_;
};

void requireNumberBox(ControlRef box) {
    if (!FieldRules::isNumberBox(box.array)) {
        throw std::invalid_argument("the value rules are those of the number boxes");
    }
}

} // namespace

namespace ValueRules {

Outcome typed(ControlRef box, std::uint64_t value) {
    requireNumberBox(box);
    TrialBoxes boxes;
    boxes.setText(box, std::to_string(value));
    FieldRules::FocusLost(boxes, box);
    // The rules put only numbers into a box that held one.
    const std::int64_t left = StrictNumber(boxes.text(box)).value_or(0);
    const auto held = static_cast<std::uint64_t>(left);
    // If 150 goes in and the rules leave 100, the verdict is Capped with 100; if 0 goes in and 1
    // is left, it is Raised with 1.
    if (held == value) {
        return {Verdict::Kept, left};
    }
    return {held > value ? Verdict::Raised : Verdict::Capped, left};
}

std::int64_t lowest(ControlRef box) {
    return typed(box, 0).value;
}

std::int64_t highest(ControlRef box) {
    // The largest 64-bit number stands in for "too high", and whatever the rules leave of it is
    // the limit.
    return typed(box, std::numeric_limits<std::uint64_t>::max()).value;
}

bool keepsPair(ControlRef minimumBox, std::uint64_t minimum, std::uint64_t maximum) {
    if (infoOf(minimumBox.array).box != BoxKind::MinimumLevel) {
        throw std::invalid_argument("a water slot's pair is named by its minimum level box");
    }
    const ControlRef maximumBox = FieldRules::partner(minimumBox);
    TrialBoxes boxes;
    boxes.setText(minimumBox, std::to_string(minimum));
    boxes.setText(maximumBox, std::to_string(maximum));
    // The texts are noted after both boxes are filled and before FocusLost, so the comparison
    // shows what leaving the minimum box changes in either of them.
    const std::string minimumText = boxes.text(minimumBox);
    const std::string maximumText = boxes.text(maximumBox);
    FieldRules::FocusLost(boxes, minimumBox);
    return boxes.text(minimumBox) == minimumText && boxes.text(maximumBox) == maximumText;
}

ControlRef speciesBoxOf(ControlRef levelBox) {
    const ControlArrayInfo& level = infoOf(levelBox.array);
    if (level.box != BoxKind::WalkingLevel && level.box != BoxKind::MinimumLevel && level.box != BoxKind::MaximumLevel) {
        throw std::invalid_argument("only a level box belongs to a slot with a species");
    }
    // A slot's species and levels are arrays of one section under the same heading.
    for (const ControlArrayInfo& row : ControlArrays::Table) {
        // Comparing data() asks whether both rows refer to the same groups array, not whether two
        // arrays have equal contents. The index carries over unchanged because the arrays run in
        // step, slot by slot.
        if (row.box == BoxKind::Species && row.section == level.section && row.groups.data() == level.groups.data()) {
            return {row.array, levelBox.index};
        }
    }
    throw std::invalid_argument("a level box without a species box");
}

bool emptySlotKeeps(ControlRef levelBox, std::uint64_t level, std::uint32_t slotSpecies) {
    // Called only for its check: it throws for a box that is not a level box. Level 0 is then kept
    // only where the species is 0 as well; level 5 with species 0 gives false.
    static_cast<void>(speciesBoxOf(levelBox));
    return level == 0 && slotSpecies == 0;
}

} // namespace ValueRules

} // namespace fernwick
