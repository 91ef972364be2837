// A route's unsaved edits, kept in a file when the program is ended without a
// chance to ask (SIGTERM, a logout that allows no question), so that the next
// start can give them back. Only what the user changed is kept: each changed
// box with the value its field held when the edits began, each changed FORMS
// list with its word as it was then, and which file and game they were made
// to; the next start merges them with the file as it is then (RouteRestore).
#pragma once

#include "data/formats/EncounterFile.h"
#include "data/game/GameTable.h"
#include "data/record/FormWords.h"
#include "data/record/RouteBlockLayout.h"
#include "editor/RouteForm.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fernwick {

class RouteRecord;

struct UnsavedRoute {
    // The version of the file's layout that this program writes and reads. The
    // first one (no "version" key) kept every box, not the edits, and is refused.
    static constexpr int Version = 2;

    struct Box {
        std::string text;            // a rate or level box's text, a species box's text
        SpeciesNumber selected = -1; // a species box's selected row, -1 for none
        friend bool operator==(const Box&, const Box&) = default;
    };
    // A box the user changed.
    struct Field {
        ControlRef box;
        std::int64_t loaded = 0; // the field's value in the file when the edits began
        Box edited;              // the box as the user left it
        friend bool operator==(const Field&, const Field&) = default;
    };
    // A FORMS list the user changed.
    struct Form {
        FormWords::Word word = FormWords::Word::Shellos;
        std::uint32_t loaded = 0;  // the word in the file when the edits began
        std::optional<int> choice; // the choice picked (FormWords::choices)
        friend bool operator==(const Form&, const Form&) = default;
    };

    std::string archivePath; // the file's path as the system's bytes (UTF-8 on Windows)
    std::string fileName;    // its last part, for the question at the next start
    int row = -1;            // the route list's row
    std::string routeName;   // "Route 201"
    // What the file was: a bare archive or a ROM, the ROM's game code, and the
    // game (for a bare archive whose name says none, the one the user chose).
    EncounterFile::Kind kind = EncounterFile::Kind::Archive;
    std::string gameCode;
    std::optional<DsGame> game;
    std::vector<Field> fields; // in the order of RouteBlockLayout::fields()
    std::vector<Form> forms;   // in the order of FormWords::Words

    friend bool operator==(const UnsavedRoute&, const UnsavedRoute&) = default;

    // Keeps the boxes and lists of the form that differ from what the record
    // loaded (RouteRecord::differs, formDiffers), with the values they are
    // compared with.
    void capture(const RouteForm& form, const RouteRecord& record);
    // Puts one kept box back into the form: a rate or level box through
    // setText, so that the window's rules and marks follow as for typing.
    static void show(RouteForm& form, const Field& field);

    // The JSON text of the file ("format": "fernwick-unsaved-route", "version":
    // 2); the path is kept as hex digits of its bytes, since a name need not
    // be UTF-8.
    [[nodiscard]] std::string toJson() const;
    // The route the text keeps; nothing, with `problem` saying why in words
    // that end a sentence, for a text that is not such a file, not whole, or
    // of the first layout.
    [[nodiscard]] static std::optional<UnsavedRoute> fromJson(std::string_view text, std::string& problem);
};

} // namespace fernwick
