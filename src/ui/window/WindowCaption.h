// The main window's words for the file and route in use: its title and the
// status line's line after Open.
#pragma once

#include "editor/OpenedArchive.h"

#include <QString>

namespace fernwick {

namespace WindowCaption {

// "Fernwick - Route 201[*] - diamond.nds (Diamond)": the route (none while
// routeName is empty) with Qt's modified mark's placeholder while it has
// unsaved edits, the file (none while path is empty), the game Open
// recognised, and "(read-only)" for a file that cannot be written.
[[nodiscard]] QString title(const QString& routeName, bool modified, const QString& path,
                            const OpenedArchive& file, bool readOnly);

// "Opened diamond.nds: Diamond ROM, encounter archive at byte 110080"; a file
// that is no archive of routes says what it is with `otherText` ("the extra
// encounters (encdata_ex) of Diamond") when it is given.
[[nodiscard]] QString opened(const QString& path, const OpenedArchive& file, bool readOnly,
                             const QString& otherText = {});

} // namespace WindowCaption

} // namespace fernwick
