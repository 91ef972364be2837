// Editing one route of one file, without the window: the file that was opened
// and the FileAccess every read and write goes through, the route as loaded,
// which boxes the user changed and which differ from the file, and the
// operations on them: open, load, save (one transaction with the Pokédex),
// revert, copy, paste, the snapshot of unsaved edits and their restore, and
// the route's undo history. The boxes are reached through a RouteForm.
#pragma once

#include "data/files/FileAccess.h"
#include "data/formats/SaveTransaction.h"
#include "data/record/RouteBlockLayout.h"
#include "editor/OpenedArchive.h"
#include "editor/RouteClipboard.h"
#include "editor/RouteForm.h"
#include "editor/RouteHistory.h"
#include "editor/RouteRecord.h"
#include "editor/RouteRestore.h"
#include "editor/SaveOutcome.h"
#include "editor/SaveQuestions.h"
#include "editor/UnsavedRoute.h"

#include <bitset>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fernwick {

class RouteSession {
public:
    // Every file operation goes through `files`, which outlives the session.
    explicit RouteSession(FileAccess& files);

    [[nodiscard]] FileAccess& files() const noexcept { return files_; }

    // ---- the file
    // Checks what the file at path is (RouteRecord::open); the file in use stays.
    // Throws RouteError, a whole sentence.
    [[nodiscard]] OpenedArchive open(const std::filesystem::path& path) const;
    // Takes the file as Open found it as the file in use, read-only when it
    // cannot be written; a loaded route stays loaded (Save As goes on with it
    // in the copy).
    void use(const OpenedArchive& found);
    // No file in use, no route loaded.
    void close();
    [[nodiscard]] bool hasFile() const noexcept { return hasFile_; }
    [[nodiscard]] const OpenedArchive& file() const noexcept { return archive_; }
    // The same for the window's other pages of the file (the encounters no route
    // record holds), whose saves bring what the file is now up to date.
    [[nodiscard]] OpenedArchive& fileInUse() noexcept { return archive_; }
    [[nodiscard]] bool readOnly() const noexcept { return readOnly_; }

    // ---- the route
    // Reads the route of route-table row `row` into the form. Throws
    // RouteError (nothing changed in the file); no route is loaded then.
    void load(RouteForm& form, int row);
    // The loaded route again, as the file holds it now.
    void revert(RouteForm& form);
    // No route loaded: the boxes are given up.
    void unload();
    [[nodiscard]] bool isLoaded() const noexcept { return loadedRow_ >= 0; }
    // The route table's row of the loaded route, -1 for none.
    [[nodiscard]] int loadedRow() const noexcept { return loadedRow_; }
    [[nodiscard]] const RouteRecord& record() const noexcept { return route_; }
    [[nodiscard]] RouteHistory& history() noexcept { return history_; }

    // ---- the edits
    // The user changed the box's text: its focus-lost rules are due.
    void boxEdited(ControlRef box);
    // Whether the box's rules are due, which they are then no longer.
    [[nodiscard]] bool takeEdit(ControlRef box);
    // The box's edit was given up (Escape): no rules are due.
    void dropEdit(ControlRef box);
    // The box changed: whether it differs from the file is looked at again.
    void boxChanged(const RouteForm& form, ControlRef box);
    // Every box was given a value at once: no rules are due, and every box is
    // compared with the file again.
    void boxesReplaced(const RouteForm& form);
    // A loaded route whose boxes or FORMS lists differ from the file.
    [[nodiscard]] bool hasEdits(const RouteForm& form) const;
    // Why a save would refuse what the box holds; empty when it would not.
    [[nodiscard]] std::string problemOf(const RouteForm& form, ControlRef box) const;

    // ---- saving
    struct Saved {
        enum class Ended {
            Saved,     // the outcome tells what was written
            Cancelled, // the conflict question was cancelled: nothing written
            Reload,    // the user asked for the route as the file holds it: nothing written
        };
        Ended ended = Ended::Saved;
        SaveOutcome outcome;
    };
    // Writes the loaded route's edits, and with Pokedex::Rebuild a ROM's
    // Pokédex, in one transaction on one opening of the file through the
    // session's FileAccess (RouteRecord::save). A field both the user and
    // another program changed is asked about once; Overwrite saves again
    // over it. Throws RouteError when the save was refused or failed; a write
    // that may be partly done keeps its fields as edits.
    [[nodiscard]] Saved save(RouteForm& form, SaveQuestions& questions,
                             SaveTransaction::Pokedex pokedex);

    // ---- the clipboard
    // The loaded route as a save would write it, as Copy Route's JSON. Throws
    // RouteError when a box holds what cannot be saved or the file cannot be read.
    [[nodiscard]] std::string copyText(const RouteForm& form) const;
    // Checks `text` as a route for the loaded route's row against the file as
    // it is now; when it is taken (no mistakes), the form shows it as unsaved
    // edits. Throws RouteError, nothing changed, when the file cannot be read.
    [[nodiscard]] RouteClipboard::Pasted paste(RouteForm& form, std::string_view text);

    // ---- edits kept when the program ends
    // The loaded route's unsaved edits; none when it has none. `fileName` and
    // `routeName` are the words the next start's question shows.
    [[nodiscard]] std::optional<UnsavedRoute>
    unsaved(const RouteForm& form, const std::string& fileName, const std::string& routeName) const;
    // Opens the file at path, which the edits name, and checks that it still is
    // the file they were made to (RouteRestore::refusal). Throws RouteError, a
    // whole sentence.
    [[nodiscard]] OpenedArchive openFor(const UnsavedRoute& route,
                                        const std::filesystem::path& path) const;
    // Puts the edits over the loaded route, which must be theirs.
    RouteRestore::Outcome restore(RouteForm& form, const UnsavedRoute& route);

private:
    FileAccess& files_;
    RouteRecord route_;
    OpenedArchive archive_;
    bool hasFile_ = false;
    bool readOnly_ = false;
    int loadedRow_ = -1;
    // The rate and level boxes the user changed since their focus-lost rules
    // last ran, by field index: only these are mended when left.
    std::bitset<RouteBlockLayout::FieldCount> editedBoxes_;
    // The boxes whose value differs from the route as loaded or last saved.
    std::bitset<RouteBlockLayout::FieldCount> differingBoxes_;
    RouteHistory history_;
};

} // namespace fernwick
