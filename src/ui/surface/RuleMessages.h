// What the status bar says when a field rule changed what the user typed:
// "Level 101 is above 100; set to 100 (SURF, slot 2)". Empty when the rule
// left the text as it was.
#pragma once

#include "data/record/ControlArrays.h"

#include <QString>

namespace fernwick {

namespace RuleMessages {

// After the change rules of a rate or level box (the ceilings, the surf rate
// that is never empty): the box's text before and after them.
[[nodiscard]] QString afterTextChanged(ControlRef box, const QString& before,
                                       const QString& after);

// After the focus-lost rules (an empty rate, an empty or zero level, a water
// slot's other level following this one): the texts of the box and, for a
// water level, of its partner before and after them.
[[nodiscard]] QString afterFocusLost(ControlRef box, const QString& before, const QString& after,
                                     const QString& partnerBefore = {},
                                     const QString& partnerAfter = {});

} // namespace RuleMessages

} // namespace fernwick
