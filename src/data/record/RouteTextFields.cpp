/*
 * Turns the box fields derived from a record layout, plus the layout's hidden fields, into two
 * tables sorted by byte offset: the fields of the text form and the keys that group them. Both are
 * built together on first use and then shared by the lookups by key name and by control. A value
 * is read or written by finding its field, checking that it fits the record and passing offset and
 * width to the little-endian helpers. The same field entry also yields its path, which the
 * out-of-range message uses.
 */
#include "data/record/RouteTextFields.h"

#include "data/files/LittleEndian.h"
#include "data/record/RouteBlockLayout.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <string>
#include <vector>

namespace fernwick {

namespace {

// A key that several arrays share (a slot's species and level) holds entries of
// members; a key of one array a plain list.
bool keyIsShared(const RecordLayout& layout, std::string_view key) {
    int arrays = 0;
    for (const ControlArrayInfo& info : layout.arrays) {
        // Stops at the first matching group, so an array with the same key in two groups still
        // counts once.
        if (std::any_of(info.groups.begin(), info.groups.end(),
                        [&](const ElementGroup& group) { return group.key == key; })) {
            ++arrays;
        }
    }
    return arrays > 1;
}

struct Tables {
    std::array<TextField, RouteTextFields::FieldCount> fields{};
    std::array<TextKey, RouteTextFields::KeyCount> keys{};
};

Tables build(const RecordLayout& layout) {
    std::vector<TextField> all;
    all.reserve(RouteTextFields::FieldCount);
    // The fields of a group come one after another: whether its key is shared
    // is asked once for each group, not for each of its fields.
    const ElementGroup* lastGroup = nullptr;
    bool shared = false;
    for (const RouteField& field : RouteBlockLayout::fieldsOf(layout)) {
        const ElementGroup& group = groupOf(field.control);
        // The flag depends on the key alone, so a group that comes back later gets the same answer
        // again.
        if (&group != lastGroup) {
            lastGroup = &group;
            shared = keyIsShared(layout, group.key);
        }
        const bool single = !isIndexed(field.control.array);
        const std::string_view member = shared ? infoOf(field.control.array).member : "";
        // Entries count from 0 and slots from 1: slot 3 becomes entry 2. The width is the text
        // form's, so a rate shown as one byte in its box takes four here.
        all.push_back({group.key, single ? -1 : slotOf(field.control) - 1, member, field.control,
                       field.relativeOffset, textWidthOf(field.kind)});
    }
    for (const HiddenField& hidden : layout.hidden) {
        all.push_back({hidden.key, -1, "", std::nullopt, hidden.offset, hidden.width});
    }
    // Load order differs from byte order and the hidden fields were appended last; the loop below
    // needs the fields of a key side by side.
    std::sort(all.begin(), all.end(),
              [](const TextField& a, const TextField& b) { return a.offset < b.offset; });
    assert(all.size() == RouteTextFields::FieldCount);

    Tables tables;
    std::copy(all.begin(), all.end(), tables.fields.begin());
    std::size_t key = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The first field opens a key unconditionally, which keeps `key - 1` valid below.
        if (i == 0 || all[i].key != all[i - 1].key) {
            assert(key < tables.keys.size());
            tables.keys[key++] = {all[i].key, 0, !all[i].member.empty(), static_cast<int>(i), 0};
        }
        TextKey& current = tables.keys[key - 1];
        ++current.fieldCount;
        // A single value has entry -1 and leaves this at 0. Twelve slots with a species and a
        // level each give 12 entries but 24 fields.
        current.entries = std::max(current.entries, all[i].entry + 1);
    }
    assert(key == tables.keys.size());
    return tables;
}

const Tables& tables() {
    static const Tables built = build(RouteBlockLayout::Layout);
    return built;
}

// The most elements of any control array.
constexpr int MostElements = [] {
    int most = 0;
    for (int array = 0; array < ControlArrayCount; ++array) {
        most = std::max(most, elementCount(static_cast<ControlArray>(array)));
    }
    return most;
}();

} // namespace

namespace RouteTextFields {

const std::array<TextField, FieldCount>& fields() {
    return tables().fields;
}

const std::array<TextKey, KeyCount>& keys() {
    return tables().keys;
}

const TextKey* findKey(std::string_view name) {
    const auto& all = keys();
    const auto found = std::find_if(all.begin(), all.end(), [&](const TextKey& key) { return key.name == name; });
    return found == all.end() ? nullptr : &*found;
}

int fieldIndexOf(ControlRef control) {
    // Every box's field by its array and element, made once: the finder looks
    // up four boxes of every slot of every route.
    static const auto Index = [] {
        std::array<std::array<int, MostElements>, ControlArrayCount> index{};
        for (auto& elements : index) {
            // Zero would be the position of a real field, so unused elements need -1.
            elements.fill(-1);
        }
        const auto& all = fields();
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (const std::optional<ControlRef> box = all[i].control) {
                index.at(static_cast<std::size_t>(box->array)).at(static_cast<std::size_t>(box->index)) =
                    static_cast<int>(i);
            }
        }
        return index;
    }();
    const auto array = static_cast<std::size_t>(control.array);
    // A negative array value turns into a huge unsigned one, so one comparison covers both ends.
    if (array >= Index.size() || control.index < 0 || control.index >= MostElements) {
        return -1;
    }
    return Index[array][static_cast<std::size_t>(control.index)];
}

bool isSpecies(const TextField& field) {
    // Hidden fields have no control and are answered false before the dereference.
    return field.control && isSpeciesBox(field.control->array);
}

std::uint32_t largestValue(const TextField& field) {
    return field.width == 1 ? 0xFFu : 0xFFFF'FFFFu;
}

std::string path(const TextField& field) {
    std::string text;
    appendPath(text, field);
    return text;
}

void appendPath(std::string& text, const TextField& field) {
    text += field.key;
    if (field.entry >= 0) {
        text += '[';
        text += std::to_string(field.entry);
        text += ']';
    }
    if (!field.member.empty()) {
        text += '.';
        text += field.member;
    }
}

void refuseOutside(const TextField& field, std::size_t size) {
    throw std::out_of_range("the field " + path(field) + " lies outside the " + std::to_string(size) +
                            " bytes of the record");
}

void write(std::span<std::uint8_t> record, const TextField& field, std::uint32_t value) {
    // The offset is checked before the helper runs, so a field outside the record throws with no
    // byte changed.
    LittleEndian::write(record, offsetInside(field, record.size()), static_cast<std::size_t>(field.width), value);
}

std::uint32_t read(std::span<const std::uint8_t> record, ControlRef box) {
    const int index = fieldIndexOf(box);
    // Where asserts are compiled out, -1 becomes a huge index and `at` throws std::out_of_range.
    assert(index >= 0);
    return read(record, fields().at(static_cast<std::size_t>(index)));
}

} // namespace RouteTextFields

} // namespace fernwick
