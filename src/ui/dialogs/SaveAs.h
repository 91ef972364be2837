// File > Save As…: where the copy goes, and the copy itself. The window then
// continues on the copy and saves the route in the boxes there.
#pragma once

#include "data/files/FileAccess.h"
#include "ui/dialogs/clsCommonDialog.h"

#include <QString>

class QWidget;

namespace fernwick {

namespace SaveAs {

// Asks for the path of the copy, proposing "<name> copy.<suffix>" beside the
// file in use; the dialog asks before replacing a file. Empty for Cancel.
[[nodiscard]] QString askForPath(const clsCommonDialog::DialogFunction& dialog, QWidget* owner,
                                 const QString& current);

// Copies the file at `from`, read through files, to `to`: the copy is written
// whole beside `to` and flushed before it takes the place of a file there (or,
// for a symbolic link, of the file it leads to), with that file's permissions
// and writable for its owner, since a copy of a read-only file is made to be
// edited. Empty when it worked, else why not; a file at `to` is then as it
// was and no part of the copy is left.
[[nodiscard]] QString copy(FileAccess& files, const QString& from, const QString& to);

} // namespace SaveAs

} // namespace fernwick
