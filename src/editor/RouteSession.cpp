/*
 * Keeps the state of one edited route between the form, the record and the file in use. use sets
 * the file, load then fills the form and sets the row that tells whether a route is loaded.
 * Changes reach the session through boxChanged, or boxesReplaced after many at once, which keep
 * the set of differing boxes that hasEdits reads. A successful save empties that set; paste and
 * restore fill the form and then have it worked out anew.
 */
#include "editor/RouteSession.h"

#include "data/game/RouteTable.h"

namespace fernwick {

namespace {

std::size_t fieldOf(ControlRef box) {
    // The index is negative for a box of no field and would become a huge number here, so callers
    // ask isField first.
    return static_cast<std::size_t>(RouteBlockLayout::fieldIndexOf(box));
}

bool isField(ControlRef box) {
    return RouteBlockLayout::fieldIndexOf(box) >= 0;
}

} // namespace

RouteSession::RouteSession(FileAccess& files) : files_(files), route_(files) {}

OpenedArchive RouteSession::open(const std::filesystem::path& path) const {
    return route_.open(path);
}

void RouteSession::use(const OpenedArchive& found) {
    archive_ = found;
    hasFile_ = true;
    // Asked once and remembered until the next use or close.
    readOnly_ = !route_.canWrite(found.path);
}

void RouteSession::close() {
    unload();
    archive_ = OpenedArchive();
    hasFile_ = false;
    readOnly_ = false;
}

void RouteSession::load(RouteForm& form, int row) {
    // Cleared before the read, which may throw: a failed load then leaves no route loaded. The
    // history is not cleared, unlike in unload, so it outlasts a revert.
    loadedRow_ = -1;
    editedBoxes_.reset();
    differingBoxes_.reset();
    route_.load(form, archive_, RouteTable::blockOffset(row));
    loadedRow_ = row;
}

void RouteSession::revert(RouteForm& form) {
    // The row is passed by value, so it survives load setting loadedRow_ to -1 first.
    if (loadedRow_ >= 0)
        load(form, loadedRow_);
}

void RouteSession::unload() {
    loadedRow_ = -1;
    editedBoxes_.reset();
    differingBoxes_.reset();
    history_.clear();
}

void RouteSession::boxEdited(ControlRef box) {
    if (isField(box))
        editedBoxes_.set(fieldOf(box));
}

bool RouteSession::takeEdit(ControlRef box) {
    if (!isField(box) || !editedBoxes_.test(fieldOf(box)))
        return false;
    // Taking the edit clears it, so a second call answers false until boxEdited marks the box
    // again.
    editedBoxes_.reset(fieldOf(box));
    return true;
}

void RouteSession::dropEdit(ControlRef box) {
    if (isField(box))
        editedBoxes_.reset(fieldOf(box));
}

void RouteSession::boxChanged(const RouteForm& form, ControlRef box) {
    // The bit is cleared as well as set: a level changed from 30 to 31 and back to 30 is no edit
    // any more.
    if (isField(box))
        differingBoxes_[fieldOf(box)] = route_.differs(form, box);
}

void RouteSession::boxesReplaced(const RouteForm& form) {
    editedBoxes_.reset();
    for (const RouteField& field : RouteBlockLayout::fields())
        boxChanged(form, field.control);
}

bool RouteSession::hasEdits(const RouteForm& form) const {
    // The boxes are answered from the remembered bits, the FORMS lists by comparing them at each
    // call.
    return loadedRow_ >= 0 && (differingBoxes_.any() || route_.formsDiffer(form));
}

std::string RouteSession::problemOf(const RouteForm& form, ControlRef box) const {
    return route_.problemOf(form, box);
}

RouteSession::Saved RouteSession::save(RouteForm& form, SaveQuestions& questions,
                                       SaveTransaction::Pokedex pokedex) {
    Saved saved;
    RouteRecord::OnConflict onConflict = RouteRecord::OnConflict::Refuse;
    // The first round refuses conflicts. After Overwrite the whole save runs again with the new
    // mode, reading the record afresh; the other answers leave the loop with nothing written.
    for (;;) {
        try {
            saved.outcome = route_.save(form, archive_, onConflict, pokedex);
            break;
        } catch (const RouteConflict& conflict) {
            switch (questions.onConflict(conflict)) {
            case SaveQuestions::Answer::Overwrite:
                onConflict = RouteRecord::OnConflict::Overwrite;
                continue;
            case SaveQuestions::Answer::Reload:
                // Only reported: the form still shows the user's values until the caller loads the
                // route again.
                saved.ended = Saved::Ended::Reload;
                return saved;
            case SaveQuestions::Answer::Cancel:
                saved.ended = Saved::Ended::Cancelled;
                return saved;
            }
        }
    }
    // Reached only when the save succeeded; a cancelled or failed one leaves the bits, and so the
    // edits, as they were.
    differingBoxes_.reset();
    return saved;
}

std::string RouteSession::copyText(const RouteForm& form) const {
    return RouteClipboard::copyText(loadedRow_, route_.composed(form, archive_));
}

RouteClipboard::Pasted RouteSession::paste(RouteForm& form, std::string_view text) {
    if (loadedRow_ < 0)
        throw RouteError("No route is loaded to paste into. Nothing was changed.", false);
    RouteClipboard::Pasted pasted;
    try {
        // Opened for reading only, and closed at the end of the try block, before any box is
        // changed.
        const std::unique_ptr<OpenFile> file = files_.open(archive_.path, FileAccess::Mode::Read);
        pasted = RouteClipboard::paste(text, loadedRow_, *file, archive_);
    } catch (const ArchiveError& error) {
        throw RouteError("Could not read \u201C" + archive_.path.string() +
                             "\u201D to check the route pasted: " + error.reason(),
                         false);
    }
    // One mistake is enough to leave the form as it was; the caller finds the mistakes in the
    // result. fill keeps the file's values as the ones compared with, so the pasted differences
    // become unsaved edits.
    if (pasted.mistakes.empty()) {
        route_.fill(form, pasted.record);
        boxesReplaced(form);
    }
    return pasted;
}

std::optional<UnsavedRoute> RouteSession::unsaved(const RouteForm& form,
                                                  const std::string& fileName,
                                                  const std::string& routeName) const {
    if (!hasEdits(form))
        return std::nullopt;
    UnsavedRoute route;
#ifdef _WIN32
    // The system's names are UTF-16 there; their UTF-8 keeps every one, where
    // the narrow string of the code page would lose what it cannot spell.
    const std::u8string name = archive_.path.u8string();
    route.archivePath.assign(name.begin(), name.end());
#else
    route.archivePath = archive_.path.string();
#endif
    route.fileName = fileName;
    route.row = loadedRow_;
    route.routeName = routeName;
    route.kind = archive_.kind;
    route.gameCode = archive_.gameCode;
    route.game = archive_.game;
    route.capture(form, route_);
    return route;
}

OpenedArchive RouteSession::openFor(const UnsavedRoute& route,
                                    const std::filesystem::path& path) const {
    OpenedArchive found = route_.open(path);
    // A bare archive whose name says no game is of the game the user chose then.
    if (!found.game)
        found.game = route.game;
    // The game filled in above is the route's own and cannot cause a refusal; a different game
    // found in the file still does.
    if (const std::string refused = RouteRestore::refusal(route, found); !refused.empty())
        throw RouteError(refused, false);
    return found;
}

RouteRestore::Outcome RouteSession::restore(RouteForm& form, const UnsavedRoute& route) {
    RouteRestore::Outcome outcome = RouteRestore::apply(route, route_, form);
    // apply sets boxes without telling the session, and may change the values they are compared
    // with, so the differing boxes are worked out after it; otherwise hasEdits could miss restored
    // fields.
    boxesReplaced(form);
    return outcome;
}

} // namespace fernwick
