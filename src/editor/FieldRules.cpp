#include "editor/FieldRules.h"

#include "editor/FieldCaptions.h"
#include "editor/KeyCodes.h"
#include "editor/NumberText.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <utility>

namespace fernwick {

namespace {

using FieldRules::LevelCeiling;
using FieldRules::RateCeiling;

using Group = BoxKind;

Group groupOf(ControlArray array) {
    return infoOf(array).box;
}

bool isLevel(Group group) {
    return group == Group::WalkingLevel || group == Group::MinimumLevel ||
           group == Group::MaximumLevel;
}

// Sets the highest value the layout's rule of the box keeps ("255" or "100") when
// the text is a number above it. An empty text stays empty while the user edits;
// text that is no number is left alone too, since it has no value to compare.
void capAt(NumberBoxes& boxes, ControlRef box) {
    const std::int64_t ceiling = RouteBlockLayout::Layout.rule(groupOf(box.array)).highest;
    const std::optional<std::int64_t> value = StrictNumber(boxes.text(box));
    if (value && *value > ceiling) {
        boxes.setText(box, std::to_string(ceiling));
    }
}

} // namespace

namespace FieldRules {

int KeyTyped(int keyCode) {
    const bool digit = keyCode >= '0' && keyCode <= '9';
    return digit || keyCode == KeyCodes::Backspace ? keyCode : 0;
}

void TextChanged(NumberBoxes& boxes, ControlRef box) {
    const Group group = groupOf(box.array);
    if (group == Group::SurfRate) {
        // The surf rate box is never empty: clearing it shows "0" at once.
        if (!StrictNumber(boxes.text(box))) {
            boxes.setText(box, "0");
        }
        capAt(boxes, box);
    } else if (group == Group::Rate) {
        capAt(boxes, box);
    } else if (isLevel(group)) {
        // A level of 0 is left for the focus-lost rule, so the user can type "05".
        capAt(boxes, box);
    }
}

void FocusLost(NumberBoxes& boxes, ControlRef box) {
    const Group group = groupOf(box.array);
    if (group == Group::Rate || group == Group::SurfRate) {
        if (boxes.text(box).empty()) {
            boxes.setText(box, "0");
        }
        return;
    }
    if (!isLevel(group)) {
        return;
    }

    const std::string text = boxes.text(box);
    if (text.empty() || StrictNumber(text) == 0) {
        boxes.setText(box, std::to_string(RouteBlockLayout::Layout.rule(group).lowest));
    }
    if (group == Group::WalkingLevel) {
        return;
    }

    // Both texts are read anew, so a "1" written just above takes part. The
    // partner gets this box's text as it stands, not a reformatted number.
    const ControlRef other = partner(box);
    const std::string own = boxes.text(box);
    const std::int64_t ownLevel = LeadingNumber(own);
    const std::int64_t otherLevel = LeadingNumber(boxes.text(other));
    const bool outOfOrder =
        group == Group::MinimumLevel ? ownLevel > otherLevel : ownLevel < otherLevel;
    if (outOfOrder) {
        boxes.setText(other, own);
    }
}

std::string LevelProblems(const NumberBoxes& boxes, const std::function<bool(ControlRef)>& changed) {
    std::string problems;
    for (const ControlArrayInfo& info : ControlArrays::Table) {
        if (!isLevel(info.box)) {
            continue;
        }
        const char* which = info.box == Group::MinimumLevel   ? "the lowest level"
                            : info.box == Group::MaximumLevel ? "the highest level"
                                                              : "the level";
        for (int index = 0; index < info.count; ++index) {
            const ControlRef box{info.array, index};
            const std::string text = boxes.text(box);
            if (changed(box) && LeadingNumber(text) == 0) {
                problems += boxCaption(box) + ": " + which + (text.empty() ? " is empty" : " is 0") +
                            "; a level is 1 to " + std::to_string(LevelCeiling) + ".\n";
            }
            if (info.box != Group::MinimumLevel) {
                continue;
            }
            // Checked once per slot, from its minimum.
            const ControlRef other = partner(box);
            const std::int64_t lowest = LeadingNumber(text);
            const std::int64_t highest = LeadingNumber(boxes.text(other));
            if (lowest > highest && (changed(box) || changed(other))) {
                problems += boxCaption(box) + ": the lowest level " + std::to_string(lowest) +
                            " is above the highest, " + std::to_string(highest) + ".\n";
            }
        }
    }
    return problems;
}

bool isNumberBox(ControlArray array) {
    return groupOf(array) != Group::Species;
}

namespace {

// The partner of each array's boxes, a fixed fact of the layout: the level box
// of the other end in the same water section; none for the arrays of other boxes.
constexpr std::array<std::optional<ControlArray>, ControlArrayCount> partnerArrays() {
    std::array<std::optional<ControlArray>, ControlArrayCount> partners{};
    for (const ControlArrayInfo& own : ControlArrays::Table) {
        const bool minimum = own.box == BoxKind::MinimumLevel;
        if (!minimum && own.box != BoxKind::MaximumLevel) {
            continue;
        }
        const BoxKind other = minimum ? BoxKind::MaximumLevel : BoxKind::MinimumLevel;
        for (const ControlArrayInfo& info : ControlArrays::Table) {
            if (info.section == own.section && info.box == other) {
                partners.at(static_cast<std::size_t>(own.array)) = info.array;
            }
        }
    }
    return partners;
}

constexpr std::array<std::optional<ControlArray>, ControlArrayCount> PartnerArrays = partnerArrays();

} // namespace

ControlRef partner(ControlRef box) {
    if (const std::optional<ControlArray> other = PartnerArrays.at(static_cast<std::size_t>(box.array))) {
        return {*other, box.index};
    }
    throw std::invalid_argument("only the water level boxes have a partner");
}

bool acceptsText(std::string_view text) {
    return text.size() <= static_cast<std::size_t>(MaxLength) &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace FieldRules

} // namespace fernwick
