// The colour of a label's text, for the main window and the help windows alike.
#pragma once

class QColor;
class QLabel;

namespace fernwick {

// The colour of the label's text while it is enabled: only the active and
// inactive groups change, so that a disabled label keeps the disabled look
// whatever its colour.
void setTextColour(QLabel& label, const QColor& colour);

} // namespace fernwick
