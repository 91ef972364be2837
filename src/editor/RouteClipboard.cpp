#include "editor/RouteClipboard.h"

#include "data/formats/RecordRange.h"
#include "data/record/FormWords.h"
#include "data/record/RouteTextFields.h"
#include "editor/JsonText.h"
#include "editor/PatchChecker.h"
#include "editor/RouteJson.h"

#include <algorithm>
#include <iterator>

namespace fernwick {

namespace RouteClipboard {

namespace {

// The one route object the text holds: the text itself when it is a route, or
// the only route of an export document or of a list.
const Json* routeIn(const Json& value, std::string& problem) {
    const Json* routes = nullptr;
    if (value.is_object() && value.contains("routes"))
        routes = &value["routes"];
    else if (value.is_array())
        routes = &value;
    else if (value.is_object())
        return &value;
    if (!routes->is_array() || routes->size() != 1 || !(*routes)[0].is_object()) {
        problem = "the text holds " + std::to_string(routes->is_array() ? routes->size() : 0) +
                  " routes; Paste Route takes one";
        return nullptr;
    }
    return &(*routes)[0];
}

// Whether the FORMS frame shows the field: the two seas and the Unown table.
bool shownInForms(const TextField& field) {
    return std::any_of(std::begin(FormWords::Words), std::end(FormWords::Words),
                       [&](FormWords::Word word) { return FormWords::key(word) == field.key; });
}

} // namespace

std::string copyText(int row, const RecordBytes& record) {
    return RouteJson::route(row, record, SpeciesStyle::Constants).dump(2) + "\n";
}

Pasted paste(std::string_view text, int row, OpenFile& file, const EncounterFile& found) {
    Pasted pasted;
    const JsonText::Parsed parsed = JsonText::parse(text);
    if (!parsed.value) {
        for (const Mistake& mistake : parsed.mistakes)
            pasted.mistakes.push_back(mistake.place.empty() ? mistake.reason : mistake.place + ": " + mistake.reason);
        return pasted;
    }
    std::string problem;
    const Json* given = routeIn(*parsed.value, problem);
    if (given == nullptr) {
        pasted.mistakes.push_back(problem);
        return pasted;
    }
    // The route goes where it is pasted, whichever route it was copied from.
    Json route = *given;
    route.erase("name");
    route.erase("id");
    route["row"] = row;
    Json patch = Json::object();
    patch["format"] = RouteJson::Format;
    patch["version"] = RouteJson::Version;
    patch["routes"] = Json::array({route});

    const RecordRange::Records records = RecordRange::readAll(file, found);
    const PatchCheck check = PatchChecker::check(patch.dump(), records);
    pasted.record = records.at(static_cast<std::size_t>(row));
    for (const Mistake& mistake : check.mistakes) {
        // "routes[0].land_rate" names a place of the patch made here; the text's
        // own route is the one it gave.
        std::string place = mistake.place;
        if (place.starts_with("routes[0]."))
            place = place.substr(10);
        pasted.mistakes.push_back(place.empty() ? mistake.reason : place + ": " + mistake.reason);
    }
    if (!pasted.mistakes.empty())
        return pasted;
    for (const RouteChange& change : check.routes) {
        for (const FieldChange& field : change.changes) {
            const TextField& text = RouteTextFields::fields().at(static_cast<std::size_t>(field.field));
            RouteTextFields::write(pasted.record, text, field.after);
            ++pasted.values;
            if (!text.control && !shownInForms(text))
                ++pasted.notInWindow;
        }
    }
    return pasted;
}

std::string Pasted::refusedText(const std::string& route) const {
    std::string text = "The clipboard holds no route that can go into " + route + ":\n";
    for (const std::string& mistake : mistakes)
        text += mistake + "\n";
    return text + "Nothing was changed.";
}

std::string Pasted::takenText(const std::string& route) const {
    std::string text = "Pasted into " + route + ": " + std::to_string(values) +
                       (values == 1 ? " value differs from" : " values differ from") +
                       " the file's; Save Route writes them";
    if (notInWindow > 0)
        text += " (" + std::to_string(notInWindow) +
                " of them, of fields the window has no box for, left out)";
    return text;
}

} // namespace RouteClipboard

} // namespace fernwick
