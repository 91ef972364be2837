// Edits kept aside when the program was ended (UnsavedRoute) given back at the
// next start as a save merges: only the fields the user changed take the
// user's values again, as unsaved edits; every other field shows what the
// file holds now, other programs' changes included. A field another program
// changed too keeps the user's value, and the next save asks about it as it
// asks about any field both changed since the load.
#pragma once

#include "data/formats/EncounterFile.h"
#include "editor/RouteConflict.h"
#include "editor/RouteForm.h"
#include "editor/UnsavedRoute.h"

#include <string>
#include <vector>

namespace fernwick {

class RouteRecord;

namespace RouteRestore {

// Why the edits cannot go into `found`, what the file at their path is now,
// as a whole sentence naming the file ("“…/diamond.nds” is now a ROM of Pearl
// (APAE); the changes were made to one of Diamond (ADAE)."); empty when they
// can. A file of another kind, another game code or another game is refused.
[[nodiscard]] std::string refusal(const UnsavedRoute& route, const EncounterFile& found);

struct Outcome {
    // The boxes and FORMS lists that hold the user's edits again.
    int restored = 0;
    // The fields another program changed too since the edits began, with the
    // value the file holds now and the user's, which the box shows.
    std::vector<RouteConflict::Field> bothChanged;
    // The FORMS lists another program changed too; a save writes the user's
    // choice over them, as it does for any form word both changed.
    std::vector<FormWords::Word> formsBothChanged;
    // The edits the file holds already: nothing of them is left to restore.
    int alreadyInFile = 0;

    // What the user is to be told beyond the restore itself, one sentence per
    // kind of finding; empty when every edit came back over the file as the
    // user left it.
    [[nodiscard]] std::string notes() const;
};

// Puts the kept edits into the form, over the route `record` has just loaded
// from the file the edits were made to (refusal() found nothing against it).
Outcome apply(const UnsavedRoute& route, RouteRecord& record, RouteForm& form);

} // namespace RouteRestore

} // namespace fernwick
