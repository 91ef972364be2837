/*
 * Lays kept edits over a freshly loaded route and words what the user is to hear about it. refusal
 * first compares what the file is now with what the edits were made to. apply then takes the kept
 * fields and form choices one by one and sorts them by what the record holds as the file's values,
 * so the route has to be loaded before it runs. notes turns the findings into sentences; the file
 * itself is not written here.
 */
#include "editor/RouteRestore.h"

#include "editor/RouteRecord.h"
#include "editor/SaveOutcome.h"

namespace fernwick {

namespace RouteRestore {

namespace {

std::string inQuotes(std::string_view text) {
    return "\u201C" + std::string(text) + "\u201D";
}

// "a ROM of Diamond (ADAE)", "an encounter archive of Pearl".
std::string described(EncounterFile::Kind kind, const std::optional<DsGame>& game, const std::string& code) {
    std::string text = kind == EncounterFile::Kind::Rom ? "a ROM" : "an encounter archive";
    if (game) {
        text += " of " + std::string(GameTable::displayName(*game));
    }
    if (!code.empty()) {
        text += " (" + code + ")";
    }
    return text;
}

// The box's text as the user reads it: a species box's name or number.
std::string shownText(const RouteForm& form, ControlRef box) {
    return infoOf(box.array).box == BoxKind::Species ? form.speciesText(box) : form.text(box);
}

std::string captions(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += (i == 0 ? "" : "; ") + names[i];
    }
    return text;
}

} // namespace

std::string refusal(const UnsavedRoute& route, const EncounterFile& found) {
    // A game unknown on either side counts as the same, so only two known, different games refuse
    // the file; kind and game code have to be equal in every case.
    const bool sameGame = !route.game || !found.game || *route.game == *found.game;
    if (found.kind == route.kind && found.gameCode == route.gameCode && sameGame) {
        return {};
    }
    return inQuotes(found.path.string()) + " is now " + described(found.kind, found.game, found.gameCode) +
           "; the changes were made to " + described(route.kind, route.game, route.gameCode) + ".";
}

Outcome apply(const UnsavedRoute& route, RouteRecord& record, RouteForm& form) {
    Outcome outcome;
    for (const UnsavedRoute::Field& field : route.fields) {
        // Read before show puts the user's value into the box: until then the box still holds what
        // the load found.
        const std::string inFile = shownText(form, field.box);
        const std::int64_t now = record.storedValue(field.box);
        UnsavedRoute::show(form, field);
        // Text that a save would refuse also counts as differing, so such an edit comes back as
        // restored.
        if (!record.differs(form, field.box)) {
            ++outcome.alreadyInFile;
            continue;
        }
        ++outcome.restored;
        // With an edit from 20 to 35: a file still at 20 gives a plain unsaved edit, one now at 25
        // is listed as changed by both, and one already at 35 was counted above.
        if (now != field.loaded) {
            // Compared with the value the edit began from, the save finds the
            // file's value another program's change and asks.
            record.assumeEditedFrom(field.box, field.loaded);
            outcome.bothChanged.push_back({field.box, inFile, shownText(form, field.box)});
        }
    }
    for (const UnsavedRoute::Form& kept : route.forms) {
        if (!kept.choice) {
            continue; // only a write that failed made it an edit: the file's word stands
        }
        const std::uint32_t now = record.storedFormWord(kept.word);
        // The choice is turned into the word a save would write over the file's present one; when
        // they are equal the list is left untouched.
        if (FormWords::valueToWrite(kept.word, kept.choice, now) == now) {
            ++outcome.alreadyInFile;
            continue;
        }
        form.pickFormChoice(kept.word, *kept.choice);
        ++outcome.restored;
        // Only noted for the user: no conflict is set up as for a field, since a save writes the
        // chosen form over the other program's.
        if (now != kept.loaded) {
            outcome.formsBothChanged.push_back(kept.word);
        }
    }
    return outcome;
}

std::string Outcome::notes() const {
    std::string text;
    if (!bothChanged.empty()) {
        std::vector<std::string> names;
        for (const RouteConflict::Field& field : bothChanged) {
            names.push_back(fieldCaption(field.box) + " (" + field.inFile + " in the file, " + field.inBox +
                            " restored)");
        }
        text += "Another program changed " +
                (bothChanged.size() == 1 ? std::string("a value") : std::to_string(bothChanged.size()) + " values") +
                " you had changed too: " + captions(names) +
                ". Your values are shown, unsaved; saving asks which to keep.";
    }
    if (!formsBothChanged.empty()) {
        std::vector<std::string> names;
        for (const FormWords::Word word : formsBothChanged) {
            names.push_back("FORMS, " + std::string(FormWords::caption(word)));
        }
        // The line break goes in only when an earlier sentence is there, so the text never starts
        // with an empty line.
        text += std::string(text.empty() ? "" : "\n") + "Another program changed " + captions(names) +
                " too; your choice is shown, unsaved, and saving writes it.";
    }
    if (alreadyInFile > 0) {
        text += std::string(text.empty() ? "" : "\n") + "The file holds " +
                (alreadyInFile == 1 ? std::string("one of your changes") : std::to_string(alreadyInFile) + " of your changes") +
                " already.";
    }
    return text;
}

} // namespace RouteRestore

} // namespace fernwick
