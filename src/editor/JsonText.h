// JSON text read into a value whose objects keep their keys' order, refusing what
// a reader would take the wrong way: text that is not JSON, with the line and
// column where it stops being JSON, and a key given twice in one object, of which
// the parser would silently keep the last.
#pragma once

#include "editor/Mistake.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>
#include <vector>

namespace fernwick {

using Json = nlohmann::ordered_json;

namespace JsonText {

struct Parsed {
    std::optional<Json> value; // none when there are mistakes
    std::vector<Mistake> mistakes;
};

[[nodiscard]] Parsed parse(std::string_view text);

// How a mistake names a value: "the text \"45\"", "an object", "true", "2.5".
[[nodiscard]] std::string describe(const Json& value);

// Text in JSON's quotes and escapes, safe to print on one line.
[[nodiscard]] std::string quote(std::string_view text);

// The place of a member of the object at place: "routes[0].land_rate", or
// "routes[0][\"odd key\"]" for a key that is not a plain word.
[[nodiscard]] std::string member(const std::string& place, std::string_view key);

} // namespace JsonText

} // namespace fernwick
