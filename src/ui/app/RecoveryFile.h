// The file in the user's data folder that keeps a route's unsaved edits when
// the program was ended without a chance to ask, and the question at the next
// start: "Fernwick was closed with unsaved changes to Route 201 of
// diamond.nds." Restore / Discard. The file stays until the user has answered:
// a run ended while the question shows offers it again at the next start.
#pragma once

#include "editor/UnsavedRoute.h"

#include <QString>
#include <optional>
#include <string>

namespace fernwick {

class EditingWindow;

namespace RecoveryFile {

// The user's data folder (QStandardPaths::AppDataLocation).
[[nodiscard]] QString defaultFolder();
// "unsaved-route.json" in the folder.
[[nodiscard]] QString path(const QString& folder = defaultFolder());
// Where a file that cannot be read is moved aside: "unsaved-route.unreadable.json".
[[nodiscard]] QString asidePath(const QString& folder = defaultFolder());

// Writes the route whole or not at all (FileReplacement: a flushed file beside
// it renamed over the old one, then the folder flushed; a symbolic link at the
// file's path is refused, not followed); false when it could not be written.
bool write(const UnsavedRoute& route, const QString& folder = defaultFolder());
// What the folder keeps. Nothing, with `problem` empty, when no file is
// there; nothing, with `problem` saying why in words that end a sentence, when
// what is there is refused: a symbolic link, a FIFO, a directory or anything
// but a regular file (opened without waiting for a FIFO's writer), a file
// longer than 1 MiB, or one that UnsavedRoute::fromJson refuses.
[[nodiscard]] std::optional<UnsavedRoute> read(const QString& folder, std::string& problem);

enum class Answer {
    NothingKept, // no edits were kept, or what was there could not be read (after a warning)
    Restored,    // the edits are back in the window, unsaved; the file is removed
    NotRestored, // Discard (the file is removed), or the edits could not be restored (it is kept)
    Unanswered,  // the question went away unanswered: the window was closed or the program is ending
};

// When the folder keeps a route, asks whether to restore it into the window;
// the file is removed only after Discard or a restore that succeeded.
// Restore merges the edits with the file as it is now (EditingWindow::restoreRoute);
// a file that is not the one they were made to is refused with a warning, and
// they stay kept. A file that cannot be read is told of in a warning: a
// regular one is moved to asidePath(), anything else is left where it is.
// The question is no object on the stack: the window may be closed (and
// deleted) while it shows, which ends it unanswered.
Answer offer(EditingWindow& window, const QString& folder = defaultFolder());

} // namespace RecoveryFile

} // namespace fernwick
