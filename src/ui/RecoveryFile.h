// The file in the user's data folder that keeps a route's unsaved edits when
// the program was ended without a chance to ask, and the question at the next
// start: "Fernwick was closed with unsaved changes to Route 201 of
// diamond.nds." Restore / Discard.
#pragma once

#include "editor/UnsavedRoute.h"

#include <QString>
#include <optional>

namespace fernwick {

class frmMain;

namespace RecoveryFile {

// The user's data folder (QStandardPaths::AppDataLocation).
[[nodiscard]] QString defaultFolder();
// "unsaved-route.json" in the folder.
[[nodiscard]] QString path(const QString& folder = defaultFolder());

// Writes the route whole or not at all (a flushed file renamed over the old
// one); false when it could not be written.
bool write(const UnsavedRoute& route, const QString& folder = defaultFolder());
// What the folder keeps; nothing when no file is there or it cannot be read.
[[nodiscard]] std::optional<UnsavedRoute> read(const QString& folder = defaultFolder());

// When the folder keeps a route, asks whether to restore it into the window;
// the file is removed either way (Restore puts the edits back into the window,
// where they are unsaved again). True when a route was restored.
bool offer(frmMain& window, const QString& folder = defaultFolder());

} // namespace RecoveryFile

} // namespace fernwick
