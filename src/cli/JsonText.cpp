#include "cli/JsonText.h"

#include <algorithm>
#include <set>
#include <string>

namespace fernwick {

namespace JsonText {

namespace {

// Where the parser is: one frame per object or array it is inside, outermost first.
struct Frame {
    bool object = false;
    std::set<std::string> keys; // of an object, so far
    std::string key;            // of an object, the key whose value is being read
    std::size_t index = 0;      // of an array, the element being read
};

std::string placeOf(const std::vector<Frame>& frames, std::size_t depth) {
    std::string place;
    for (std::size_t i = 0; i < depth && i < frames.size(); ++i) {
        if (frames[i].object) {
            place = member(place, frames[i].key);
        } else {
            // Appended piece by piece: GCC 12 at -O3 reports a false overlap in "[" + text.
            place += '[';
            place += std::to_string(frames[i].index);
            place += ']';
        }
    }
    return place;
}

// "[json.exception.parse_error.101] parse error at line 1, column 7: syntax error
// while parsing value - …" becomes the place "line 1, column 7" and the rest;
// "[json.exception.out_of_range.406] number overflow parsing '1e999'" the reason
// alone.
Mistake fromParseError(const std::string& what) {
    std::string text = what;
    if (const std::size_t end = text.find("] "); text.starts_with("[json.exception.") && end != std::string::npos) {
        text.erase(0, end + 2);
    }
    const std::string_view prefix = "parse error at ";
    if (text.starts_with(prefix)) {
        text.erase(0, prefix.size());
    }
    if (const std::size_t colon = text.find(": "); text.starts_with("line ") && colon != std::string::npos) {
        return {text.substr(0, colon), text.substr(colon + 2)};
    }
    return {{}, text};
}

} // namespace

Parsed parse(std::string_view text) {
    if (std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; })) {
        return {std::nullopt, {{{}, "the patch is empty; it should be a JSON object with a list of routes"}}};
    }
    std::vector<Frame> frames;
    std::vector<Mistake> mistakes;
    const auto finishValue = [&] {
        if (!frames.empty() && !frames.back().object) {
            ++frames.back().index;
        }
    };
    const Json::parser_callback_t watch = [&](int, nlohmann::json::parse_event_t event, Json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
        case Event::object_start:
        case Event::array_start:
            frames.push_back({event == Event::object_start, {}, {}, 0});
            break;
        case Event::key: {
            Frame& frame = frames.back();
            frame.key = parsed.get<std::string>();
            if (!frame.keys.insert(frame.key).second) {
                mistakes.push_back({placeOf(frames, frames.size()), "the key is given twice in one object"});
            }
            break;
        }
        case Event::object_end:
        case Event::array_end:
            frames.pop_back();
            finishValue();
            break;
        case Event::value:
            finishValue();
            break;
        }
        return true;
    };
    try {
        Json value = Json::parse(text.begin(), text.end(), watch);
        if (!mistakes.empty()) {
            return {std::nullopt, std::move(mistakes)};
        }
        return {std::move(value), {}};
    } catch (const Json::parse_error& error) {
        return {std::nullopt, {fromParseError(error.what())}};
    } catch (const Json::exception& error) {
        // A number too large for any number type: the parser names no place, but
        // the value being read is where the watch has got to.
        Mistake mistake = fromParseError(error.what());
        mistake.place = placeOf(frames, frames.size());
        return {std::nullopt, {mistake}};
    }
}

std::string describe(const Json& value) {
    switch (value.type()) {
    case Json::value_t::object:
        return "an object";
    case Json::value_t::array:
        return "a list";
    case Json::value_t::string:
        return "the text " + quote(value.get<std::string>());
    case Json::value_t::null:
        return "null";
    default:
        return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

std::string quote(std::string_view text) {
    return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string member(const std::string& place, std::string_view key) {
    const bool word = !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (!word) {
        return place + "[" + quote(key) + "]";
    }
    return place.empty() ? std::string(key) : place + "." + std::string(key);
}

} // namespace JsonText

} // namespace fernwick
