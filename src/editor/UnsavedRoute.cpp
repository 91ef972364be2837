/*
 * Carries the contents of a route's boxes from the form to a JSON text and back. capture fills the
 * boxes and toJson writes them out; later fromJson rebuilds the structure and apply puts it into a
 * form. Boxes are matched by position alone, so both directions depend on the order of
 * RouteBlockLayout::fields().
 */
#include "editor/UnsavedRoute.h"

#include "data/game/SpeciesTable.h"

#include <nlohmann/json.hpp>

namespace fernwick {

namespace {

using Json = nlohmann::json;
constexpr std::string_view Format = "fernwick-unsaved-route";
constexpr char HexDigits[] = "0123456789abcdef";

std::string toHex(std::string_view bytes) {
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        // Going through unsigned char keeps bytes above 0x7F positive, so both halves are valid
        // indexes. The byte 0x2F becomes "2f".
        const auto value = static_cast<unsigned char>(byte);
        hex += HexDigits[value >> 4];
        hex += HexDigits[value & 0x0F];
    }
    return hex;
}

int hexValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    // Capital digits are refused too; toHex writes only small ones.
    return -1;
}

std::optional<std::string> fromHex(std::string_view hex) {
    // Two digits make one byte, so an odd length means a cut or damaged text. The check also keeps
    // hex[i + 1] inside the text.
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
        // "2f" gives 2 * 16 + 15 = 47, the byte that toHex started from.
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

} // namespace

void UnsavedRoute::capture(const RouteForm& form) {
    const auto& fields = RouteBlockLayout::fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const ControlRef box = fields[i].control;
        if (fields[i].kind == FieldKind::Species) {
            // A species box is kept both as its selected row and as its text, because the text
            // alone has to restore it when no row is selected.
            boxes[i].selected = form.selectedSpecies(box);
            boxes[i].text = form.speciesText(box);
        } else {
            boxes[i].selected = -1;
            boxes[i].text = form.text(box);
        }
    }
}

void UnsavedRoute::apply(RouteForm& form) const {
    const auto& fields = RouteBlockLayout::fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const ControlRef box = fields[i].control;
        if (fields[i].kind != FieldKind::Species) {
            form.setText(box, boxes[i].text);
        } else if (boxes[i].selected >= 0 && boxes[i].selected < SpeciesTable::NameCount) {
            form.showSpecies(box, boxes[i].selected);
        } else {
            form.showSpeciesText(box, boxes[i].text);
        }
    }
}

std::string UnsavedRoute::toJson() const {
    Json list = Json::array();
    for (const Box& box : boxes) {
        list.push_back({{"text", box.text}, {"selected", box.selected}});
    }
    // Texts the user typed are UTF-8; anything else is replaced rather than refused.
    const Json document = {{"format", Format},      {"archive_path_bytes", toHex(archivePath)},
                           {"file_name", fileName}, {"row", row},
                           {"route", routeName},    {"boxes", list}};
    // The replace handler puts U+FFFD for invalid UTF-8, where the default one would throw. That
    // would alter a path, which is why the path goes in as hex digits.
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::optional<UnsavedRoute> UnsavedRoute::fromJson(std::string_view text) {
    // With exceptions switched off, a text that does not parse yields a discarded value, which is
    // not an object and so fails the next test.
    const Json document = Json::parse(text, nullptr, false);
    if (!document.is_object() || document.value("format", std::string()) != Format) {
        return std::nullopt;
    }
    try {
        UnsavedRoute route;
        const std::optional<std::string> path = fromHex(document.at("archive_path_bytes").get<std::string>());
        const Json& list = document.at("boxes");
        // The count must equal the number of fields, or texts would land in the wrong boxes or be
        // missing. An empty hex text decodes without error, so an empty path needs its own test.
        if (!path || path->empty() || !list.is_array() || list.size() != route.boxes.size()) {
            return std::nullopt;
        }
        route.archivePath = *path;
        route.fileName = document.at("file_name").get<std::string>();
        route.row = document.at("row").get<int>();
        route.routeName = document.at("route").get<std::string>();
        for (std::size_t i = 0; i < route.boxes.size(); ++i) {
            route.boxes[i].text = list[i].at("text").get<std::string>();
            route.boxes[i].selected = list[i].at("selected").get<SpeciesNumber>();
        }
        return route;
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

} // namespace fernwick
