// The question asked before unsaved edits are given up (another row, Open,
// Close, the end of the program): Save, Discard or Cancel; for a file open
// read-only, whose edits cannot be saved, Discard or Cancel.
#pragma once

#include <QString>

class QWidget;

namespace fernwick {

namespace SaveChangesQuestion {

enum class Answer { Save, Discard, Cancel };

// Asks over parent about the edits of `what` ("Route 201", "Honey trees").
[[nodiscard]] Answer ask(QWidget* parent, const QString& what, bool readOnly);

} // namespace SaveChangesQuestion

} // namespace fernwick
