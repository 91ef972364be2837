// The question before the route in the window is given up with unsaved edits:
// "Save the changes to Route 201?" with Save, Discard and Cancel, or, for a
// file open read-only, whether to discard them.
#pragma once

#include <QString>

class QWidget;

namespace fernwick {

namespace UnsavedQuestion {

enum class Answer { Save, Discard, Cancel };

// Asks over `parent`; Save is the default, and Cancel for a read-only file,
// which offers no Save.
[[nodiscard]] Answer ask(QWidget* parent, const QString& routeName, bool readOnly);

} // namespace UnsavedQuestion

} // namespace fernwick
