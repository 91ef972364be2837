/*
 * Carries a route's unsaved edits from the form into JSON text and back. capture() collects what
 * differs from the loaded record, toJson() writes it, fromJson() reads it again and show() puts
 * one kept box into a form. The path, row, kind and game are not set by capture(), so they have to
 * be filled in separately before writing. Reading is strict: routeOf() throws at the first value
 * it cannot accept, and fromJson() turns that into a problem text, so no half-read route is
 * returned.
 */
#include "editor/UnsavedRoute.h"

#include "data/game/RouteTable.h"
#include "data/game/SpeciesTable.h"
#include "editor/RouteRecord.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace fernwick {

namespace {

using Json = nlohmann::json;
constexpr std::string_view Format = "fernwick-unsaved-route";
constexpr char HexDigits[] = "0123456789abcdef";

std::string toHex(std::string_view bytes) {
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        // A char may be signed; without this cast a byte such as 0xC3 could be negative, and the
        // shift below would index outside the digits. As unsigned it gives "c3".
        const auto value = static_cast<unsigned char>(byte);
        hex += HexDigits[value >> 4];
        hex += HexDigits[value & 0x0F];
    }
    return hex;
}

// Takes lower-case digits alone, as toHex() writes them; -1 marks any other character.
int hexValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    return -1;
}

// Undoes toHex(). An odd number of digits or a character that is no digit gives nothing, while
// empty text gives an empty string, which routeOf() refuses as a path.
std::optional<std::string> fromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = hexValue(hex[i]);
        const int low = hexValue(hex[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // "2f" becomes 2 * 16 + 15 = 47, the byte of a slash.
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

// A whole number that fits T; a fraction, a number out of range or anything
// else throws, so that no conversion is left to chance.
template <typename T>
T integer(const Json& value) {
    // The unsigned case has to come first, because is_number_integer() is true for unsigned
    // numbers as well, and one above the int64 range would be changed by reading it as signed.
    // std::in_range compares by value, so -1 is refused for an unsigned T instead of wrapping.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (std::in_range<T>(number)) {
            return static_cast<T>(number);
        }
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (std::in_range<T>(number)) {
            return static_cast<T>(number);
        }
    }
    throw std::invalid_argument("not a whole number in range");
}

// The field of the record whose first byte is at `offset`, the key a kept box
// is written under: it stays the field's whatever order the window's boxes are in.
std::optional<ControlRef> fieldAt(std::int32_t offset) {
    const auto& fields = RouteBlockLayout::fields();
    const auto found = std::find_if(fields.begin(), fields.end(),
                                    [offset](const RouteField& field) { return field.relativeOffset == offset; });
    if (found == fields.end()) {
        return std::nullopt;
    }
    return found->control;
}

// Needs a box that has a field in the layout, as the index is used unchecked. The boxes stored by
// capture() and routeOf() meet this, since both take them from RouteBlockLayout::fields().
std::int32_t offsetOf(ControlRef box) {
    return RouteBlockLayout::fields()[static_cast<std::size_t>(RouteBlockLayout::fieldIndexOf(box))].relativeOffset;
}

// What every kept route needs; a missing key or one of another type throws.
UnsavedRoute routeOf(const Json& document) {
    UnsavedRoute route;
    const std::optional<std::string> path = fromHex(document.at("archive_path_bytes").get<std::string>());
    if (!path || path->empty()) {
        throw std::invalid_argument("no path");
    }
    route.archivePath = *path;
    route.fileName = document.at("file_name").get<std::string>();
    route.row = integer<int>(document.at("row"));
    route.routeName = document.at("route").get<std::string>();
    // Checked here so that a route that has been read holds a row of the route table.
    if (route.row < 0 || route.row >= RouteTable::RowCount) {
        throw std::invalid_argument("no route");
    }
    const std::string kind = document.at("kind").get<std::string>();
    if (kind != "archive" && kind != "rom") {
        throw std::invalid_argument("no kind");
    }
    route.kind = kind == "rom" ? EncounterFile::Kind::Rom : EncounterFile::Kind::Archive;
    route.gameCode = document.at("game_code").get<std::string>();
    // The key must be there, but null is accepted and leaves the game unset. A name the game table
    // does not know is refused, so it cannot pass for a file without a game.
    if (const Json& game = document.at("game"); !game.is_null()) {
        route.game = GameTable::fromJsonName(game.get<std::string>());
        if (!route.game) {
            throw std::invalid_argument("no game");
        }
    }
    for (const Json& kept : document.at("fields")) {
        const std::optional<ControlRef> box = fieldAt(integer<std::int32_t>(kept.at("offset")));
        // Each index must be higher than the one before, which keeps the layout's order and also
        // refuses a field kept twice: index 4 after index 4 throws.
        if (!box || (!route.fields.empty() && RouteBlockLayout::fieldIndexOf(*box) <=
                                                  RouteBlockLayout::fieldIndexOf(route.fields.back().box))) {
            throw std::invalid_argument("no field, or out of order");
        }
        // The selected row is only checked to fit its type here; show() decides whether it names a
        // species.
        route.fields.push_back({*box, integer<std::int64_t>(kept.at("loaded")),
                                {kept.at("text").get<std::string>(), integer<SpeciesNumber>(kept.at("selected"))}});
    }
    for (const Json& kept : document.at("forms")) {
        const std::optional<FormWords::Word> word = FormWords::wordOfKey(kept.at("word").get<std::string>());
        // The same strict rise as for the fields, so a repeated word is refused along with one out
        // of order.
        if (!word || (!route.forms.empty() && *word <= route.forms.back().word)) {
            throw std::invalid_argument("no form word, or out of order");
        }
        UnsavedRoute::Form form{*word, integer<std::uint32_t>(kept.at("loaded")), std::nullopt};
        if (const Json& choice = kept.at("choice"); !choice.is_null()) {
            form.choice = integer<int>(choice);
            // The choice is an index into the word's own list: with three choices, 0 to 2 pass and
            // 3 throws. A null choice skips this and stays unset.
            if (*form.choice < 0 || *form.choice >= static_cast<int>(FormWords::choices(*word).size())) {
                throw std::invalid_argument("no choice");
            }
        }
        route.forms.push_back(form);
    }
    return route;
}

} // namespace

// Replaces whatever was kept before, so it can be called again on the same object. Walking the
// layout's fields and then the form words gives the order that routeOf() insists on when the text
// is read back.
void UnsavedRoute::capture(const RouteForm& form, const RouteRecord& record) {
    fields.clear();
    forms.clear();
    for (const RouteField& field : RouteBlockLayout::fields()) {
        const ControlRef box = field.control;
        if (!record.differs(form, box)) {
            continue;
        }
        Field kept{box, record.storedValue(box), {}};
        if (field.kind == FieldKind::Species) {
            // A species box needs both parts: the selected row if there is one, and the typed text
            // for when there is none. Other boxes have no selection and keep -1.
            kept.edited = {form.speciesText(box), form.selectedSpecies(box)};
        } else {
            kept.edited = {form.text(box), -1};
        }
        fields.push_back(std::move(kept));
    }
    for (const FormWords::Word word : FormWords::Words) {
        if (record.formDiffers(form, word)) {
            forms.push_back({word, record.storedFormWord(word), form.formChoice(word)});
        }
    }
}

// A species is restored by its number when the kept row lies in the table, with 0 counting as a
// row. Otherwise, as with half-typed text and a selection of -1, the text itself is put back. The
// upper bound matters because fromJson() lets through any number that fits SpeciesNumber.
void UnsavedRoute::show(RouteForm& form, const Field& field) {
    const Box& box = field.edited;
    if (infoOf(field.box.array).box != BoxKind::Species) {
        form.setText(field.box, box.text);
    } else if (box.selected >= 0 && box.selected < SpeciesTable::NameCount) {
        form.showSpecies(field.box, box.selected);
    } else {
        form.showSpeciesText(field.box, box.text);
    }
}

std::string UnsavedRoute::toJson() const {
    Json kept = Json::array();
    for (const Field& field : fields) {
        kept.push_back({{"offset", offsetOf(field.box)},
                        {"loaded", field.loaded},
                        {"text", field.edited.text},
                        {"selected", field.edited.selected}});
    }
    Json keptForms = Json::array();
    for (const Form& form : forms) {
        // A default-made Json is null, which routeOf() reads back as no choice picked.
        keptForms.push_back({{"word", FormWords::key(form.word)},
                             {"loaded", form.loaded},
                             {"choice", form.choice ? Json(*form.choice) : Json()}});
    }
    const Json document = {{"format", Format},
                           {"version", Version},
                           {"archive_path_bytes", toHex(archivePath)},
                           {"file_name", fileName},
                           {"row", row},
                           {"route", routeName},
                           {"kind", kind == EncounterFile::Kind::Rom ? "rom" : "archive"},
                           {"game_code", gameCode},
                           {"game", game ? Json(GameTable::jsonName(*game)) : Json()},
                           {"fields", kept},
                           {"forms", keptForms}};
    // Texts the user typed are UTF-8; anything else is replaced rather than refused.
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// The checks run from the outside in: JSON at all, then the format name, then the version, then
// the contents. Each failing step sets its own problem text; on success `problem` is left
// untouched.
std::optional<UnsavedRoute> UnsavedRoute::fromJson(std::string_view text, std::string& problem) {
    // The last argument turns exceptions off, so broken text comes back as a discarded value that
    // the next line can test.
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        problem = "it is damaged: it is not whole JSON text.";
        return std::nullopt;
    }
    if (!document.is_object() || document.value("format", std::string()) != Format) {
        problem = "it is not a file of unsaved changes of Fernwick.";
        return std::nullopt;
    }
    if (!document.contains("version")) {
        problem = "it was written by an earlier version of Fernwick, which kept every box of the route rather "
                  "than the changes alone, so that restoring it could undo what was changed in the file since.";
        return std::nullopt;
    }
    // The key must be known to exist before this lookup, as operator[] on a const document may not
    // be asked for a missing one. Comparing versions before routeOf() also keeps another layout
    // from being read by this one's rules.
    if (document["version"] != Version) {
        problem = "it was written by another version of Fernwick, whose layout this one does not know.";
        return std::nullopt;
    }
    try {
        return routeOf(document);
    } catch (const std::exception&) {
        // Json::exception, or a value that names nothing this program knows.
    }
    // Reached only after routeOf() has thrown; whichever value it refused, the user gets this one
    // message.
    problem = "it is damaged: a part of it is missing or holds what no such file holds.";
    return std::nullopt;
}

} // namespace fernwick
