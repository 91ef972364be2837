// The value rules of the 57 number boxes: digits only, rates at most 255,
// levels 1 to 100, and each water slot's minimum not above its maximum.
#pragma once

#include "data/record/RouteBlockLayout.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace fernwick {

// What the rules need of the window: the text of every number box. setText must
// raise the box's text-changed event at once, nested, before it returns (that is,
// call FieldRules::TextChanged for the box when the text really changes).
class NumberBoxes {
public:
    virtual ~NumberBoxes() = default;
    [[nodiscard]] virtual std::string text(ControlRef box) const = 0;
    virtual void setText(ControlRef box, const std::string& text) = 0;
};

namespace FieldRules {

inline constexpr int MaxLength = 3;
// The values the boxes hold, from the record layout's rules: a rate is one byte,
// a level 1 to 100.
inline constexpr std::int64_t RateCeiling = RouteBlockLayout::Layout.rule(BoxKind::Rate).highest;
inline constexpr std::int64_t LevelFloor = RouteBlockLayout::Layout.rule(BoxKind::WalkingLevel).lowest;
inline constexpr std::int64_t LevelCeiling = RouteBlockLayout::Layout.rule(BoxKind::WalkingLevel).highest;

// Rule 1, key typed: the code of a digit or Backspace (8) passes, any other
// code becomes 0 (discarded).
[[nodiscard]] int KeyTyped(int keyCode);

// Rules 2 to 4, text changed: the rate and level ceilings, and the surf rate box
// that is never empty. Text that is not a number has no value to cap and is left
// as it is, except in the surf rate box, where it becomes "0". Does nothing for
// a control that is not a number box.
void TextChanged(NumberBoxes& boxes, ControlRef box);

// Rules 5 to 7, focus lost: an empty rate becomes "0", an empty or zero level
// "1", then the partner of a water level box follows it (it gets this box's text
// when the two are out of order). Does nothing for a control that is not a
// number box. The window runs them only for a box the user has changed, so that
// passing through a box never changes what a route holds.
void FocusLost(NumberBoxes& boxes, ControlRef box);

// The levels a save must not write, one line each: a level box that is empty or
// holds 0 ("WALK [ALL TIME], slot 3: the level is 0; a level is 1 to 100."), and
// a water slot whose lowest level is above its highest ("SURF, slot 2: the lowest
// level 60 is above the highest, 30."). `changed` tells whether a level box holds
// another value than the file does; what the file holds is never blamed, so a
// route saved without edits saves as it was loaded.
[[nodiscard]] std::string LevelProblems(const NumberBoxes& boxes,
                                        const std::function<bool(ControlRef)>& changed);

// True for the 57 rate and level boxes.
[[nodiscard]] bool isNumberBox(ControlArray array);

// The other box of a water level pair (txtLevelMinOR(3) <-> txtLevelMaxOR(3)).
// Throws std::invalid_argument for any other box.
[[nodiscard]] ControlRef partner(ControlRef box);

// Text pasted into a box is taken only when the whole resulting text is digits,
// at most three of them (the empty text too).
[[nodiscard]] bool acceptsText(std::string_view text);

} // namespace FieldRules

} // namespace fernwick
