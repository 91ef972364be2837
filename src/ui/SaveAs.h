// File > Save As…: where the copy goes, and the copy itself. The window then
// continues on the copy and saves the route in the boxes there.
#pragma once

#include "ui/clsCommonDialog.h"

#include <QString>

class QWidget;

namespace fernwick {

namespace SaveAs {

// Asks for the path of the copy, proposing "<name> copy.<suffix>" beside the
// file in use; the dialog asks before replacing a file. Empty for Cancel.
[[nodiscard]] QString askForPath(const clsCommonDialog::DialogFunction& dialog, QWidget* owner,
                                 const QString& current);

// Copies the file at `from` to `to`, replacing a file there, and makes the copy
// writable for its owner: a copy of a read-only file would be read-only too.
// Empty when it worked, else why not; a copy that failed is removed.
[[nodiscard]] QString copy(const QString& from, const QString& to);

} // namespace SaveAs

} // namespace fernwick
