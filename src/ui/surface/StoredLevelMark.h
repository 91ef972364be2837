// A level box that shows a stored level above 100 as the record holds it: the
// box is marked as a box with a problem is (BoxProblems: the error colour, and
// the note first in its tooltip), with "150 is above 100; the game uses 100".
// A save writes such a level only when the user changed its box.
#pragma once

#include "data/record/ControlArrays.h"

#include <QString>

namespace fernwick {

namespace StoredLevelMark {

// The note for a level box holding `text`; empty for any other box, and for a
// level of at most 100 or a text that is no number.
[[nodiscard]] QString note(ControlRef box, const QString& text);

} // namespace StoredLevelMark

} // namespace fernwick
