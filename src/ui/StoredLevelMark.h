// A level box that shows a stored level above 100 as the record holds it: in the
// error colour, and with a tooltip saying what the game does with it ("150 is
// above 100; the game uses 100") before the box's own description.
#pragma once

#include "data/ControlArrays.h"

#include <QString>

class QLineEdit;

namespace fernwick {

namespace StoredLevelMark {

// Marks the level box when its text is a number above the ceiling and clears
// the mark otherwise; the first call also makes its tooltip show the mark.
void update(QLineEdit& box, ControlRef ref);

// The mark's tooltip line for the box, empty when it is not marked.
[[nodiscard]] QString toolTip(const QLineEdit& box);

} // namespace StoredLevelMark

} // namespace fernwick
