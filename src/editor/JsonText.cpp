#include "editor/JsonText.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <string>

namespace fernwick {

namespace JsonText {

namespace {

// How deep lists and objects may nest in a patch: a patch needs four levels
// (patch, routes, route, slots, slot), and the limit keeps a text of nothing but
// brackets from taking memory without end.
constexpr std::size_t DeepestNesting = 64;
// Up to this many members, an object's keys are compared pair by pair rather
// than sorted.
constexpr std::size_t FewMembers = 8;

// Where the parser is: one frame per object or array it is inside, outermost first.
struct Frame {
    Json* value = nullptr;  // the object or array being filled
    std::string key;        // of an object, the key whose value is being read
    std::size_t index = 0;  // of an array, the element being read
};

std::string placeOf(const std::vector<Frame>& frames, std::size_t depth) {
    std::string place;
    for (std::size_t i = 0; i < depth && i < frames.size(); ++i) {
        if (frames[i].value->is_object()) {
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

// Builds the value from the parser's events in time linear in the text: an
// object's members are appended as they come (the ordered object type would
// search its keys on every insert), and its keys are checked for one given twice
// once, sorted, when the object ends.
class Builder final : public nlohmann::json_sax<Json> {
public:
    bool null() override { return add(Json(nullptr)); }
    bool boolean(bool value) override { return add(Json(value)); }
    bool number_integer(number_integer_t value) override { return add(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return add(Json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return add(Json(value)); }
    bool string(string_t& value) override { return add(Json(std::move(value))); }
    // JSON text holds no binary values; only the binary formats raise this.
    bool binary(binary_t&) override {
        stopped_ = Mistake{placeOf(frames_, frames_.size()), "a binary value where JSON text belongs"};
        return false;
    }

    bool start_object(std::size_t) override { return open(Json::object()); }
    bool key(string_t& key) override {
        frames_.back().key = std::move(key);
        return true;
    }
    bool end_object() override {
        checkKeys();
        return close();
    }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_array() override { return close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        Mistake mistake = fromParseError(error.what());
        // A number too large for any number type: the parser names no place, but
        // the value being read is where the frames have got to.
        if (mistake.place.empty()) {
            mistake.place = placeOf(frames_, frames_.size());
        }
        stopped_ = std::move(mistake);
        return false;
    }

    [[nodiscard]] Parsed result() && {
        if (stopped_) {
            return {std::nullopt, {std::move(*stopped_)}};
        }
        if (!mistakes_.empty()) {
            return {std::nullopt, std::move(mistakes_)};
        }
        return {std::move(root_), {}};
    }

private:
    // Puts a finished value where the parser is; returns where it now lies.
    Json* place(Json&& value) {
        if (frames_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Frame& frame = frames_.back();
        if (frame.value->is_object()) {
            // A plain vector underneath: append without the ordered object's search.
            Json::object_t::Container& members = frame.value->get_ref<Json::object_t&>();
            members.emplace_back(frame.key, std::move(value));
            return &members.back().second;
        }
        auto& elements = frame.value->get_ref<Json::array_t&>();
        elements.push_back(std::move(value));
        ++frame.index;
        return &elements.back();
    }

    bool add(Json&& value) {
        place(std::move(value));
        return true;
    }

    bool open(Json&& empty) {
        if (frames_.size() >= DeepestNesting) {
            stopped_ = Mistake{placeOf(frames_, frames_.size()),
                               "lists and objects nest more than " + std::to_string(DeepestNesting) +
                                   " deep here; a patch needs five levels"};
            return false;
        }
        // An array's index counts the element once it is finished.
        Json* opened = nullptr;
        if (!frames_.empty() && frames_.back().value->is_array()) {
            auto& elements = frames_.back().value->get_ref<Json::array_t&>();
            elements.push_back(std::move(empty));
            opened = &elements.back();
        } else {
            opened = place(std::move(empty));
        }
        frames_.push_back({opened, {}, 0});
        return true;
    }

    bool close() {
        frames_.pop_back();
        if (!frames_.empty() && frames_.back().value->is_array()) {
            ++frames_.back().index;
        }
        return true;
    }

    // Every key given again after its first time in the object that ends, in the
    // order of the text.
    void checkKeys() {
        // The plain vector underneath, whose [] counts rather than searches.
        const Json::object_t::Container& members = frames_.back().value->get_ref<const Json::object_t&>();
        std::vector<std::size_t> repeated;
        if (members.size() <= FewMembers) {
            // A route's object or a slot's: each key against those before it,
            // with nothing to allocate while no key repeats.
            for (std::size_t i = 1; i < members.size(); ++i) {
                const auto before = members.begin() + static_cast<std::ptrdiff_t>(i);
                if (std::any_of(members.begin(), before, [&](const auto& member) { return member.first == before->first; })) {
                    repeated.push_back(i);
                }
            }
        } else {
            std::vector<std::size_t> order(members.size());
            std::iota(order.begin(), order.end(), std::size_t{0});
            std::stable_sort(order.begin(), order.end(),
                             [&](std::size_t a, std::size_t b) { return members[a].first < members[b].first; });
            for (std::size_t i = 1; i < order.size(); ++i) {
                if (members[order[i]].first == members[order[i - 1]].first) {
                    repeated.push_back(order[i]);
                }
            }
            std::sort(repeated.begin(), repeated.end());
        }
        if (repeated.empty()) {
            return;
        }
        const std::string place = placeOf(frames_, frames_.size() - 1);
        for (const std::size_t at : repeated) {
            mistakes_.push_back({member(place, members[at].first), "the key is given twice in one object"});
        }
    }

    Json root_;
    std::vector<Frame> frames_;
    std::vector<Mistake> mistakes_;
    std::optional<Mistake> stopped_;
};

} // namespace

Parsed parse(std::string_view text) {
    if (std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; })) {
        return {std::nullopt, {{{}, "the patch is empty; it should be a JSON object with a list of routes"}}};
    }
    Builder builder;
    Json::sax_parse(text.begin(), text.end(), &builder);
    return std::move(builder).result();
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
    // Made in one string: a patch names a place for every value it gives.
    std::string text;
    text.reserve(place.size() + 1 + key.size());
    text += place;
    if (!place.empty()) {
        text += '.';
    }
    text += key;
    return text;
}

} // namespace JsonText

} // namespace fernwick
