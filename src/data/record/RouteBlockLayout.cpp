#include "data/record/RouteBlockLayout.h"

#include "data/files/LittleEndian.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>

namespace fernwick {

namespace {

using RouteBlockLayout::BlockLength;
using RouteBlockLayout::FieldCount;

using SectionStarts = std::array<ArchiveOffset, SectionCount>;

constexpr const RecordLayout& Layout = RouteBlockLayout::Layout;

// The section starts of the record that begins at `block`.
constexpr SectionStarts sectionStarts(const RecordLayout& layout, ArchiveOffset block) {
    SectionStarts starts{};
    for (std::size_t i = 0; i < starts.size(); ++i) {
        starts.at(i) = block + layout.sections[i].start;
    }
    return starts;
}

constexpr ArchiveOffset offsetOf(const RecordLayout& layout, const SectionStarts& starts, ControlRef control) {
    const ControlArrayInfo& group = layout.array(control.array);
    return starts.at(static_cast<std::size_t>(group.section)) + group.first + group.step * control.index;
}

// Calls visit(field) for every field the boxes show, in the layout's load order:
// for each element index i of a run, element i of every array of the run in turn.
template <typename Visit>
constexpr void forEachField(const RecordLayout& layout, Visit&& visit) {
    for (const auto run : layout.loadOrder) {
        for (int index = 0; index < layout.array(run.front()).count; ++index) {
            for (const ControlArray array : run) {
                const ControlArrayInfo& group = layout.array(array);
                const ControlRef control{array, index};
                visit(RouteField{control, group.field, layout.offsetOf(control), widthOf(group.field)});
            }
        }
    }
}

static_assert(Layout.boxFieldCount() == FieldCount);

constexpr std::array<RouteField, FieldCount> buildFields() {
    std::array<RouteField, FieldCount> fields{};
    std::size_t next = 0;
    forEachField(Layout, [&](const RouteField& field) { fields.at(next++) = field; });
    return fields;
}

constexpr std::array<RouteField, FieldCount> Fields = buildFields();

// The most elements an array has.
constexpr int mostElements() {
    int most = 0;
    for (int a = 0; a < ControlArrayCount; ++a) {
        most = std::max(most, elementCount(static_cast<ControlArray>(a)));
    }
    return most;
}
constexpr std::size_t MostElements = static_cast<std::size_t>(mostElements());

// The field index of every element, by array and index; -1 where no field is.
using FieldIndexTable = std::array<std::array<std::int8_t, MostElements>, ControlArrayCount>;
constexpr FieldIndexTable buildFieldIndexes() {
    FieldIndexTable table{};
    for (auto& elements : table) {
        elements.fill(-1);
    }
    for (std::size_t i = 0; i < Fields.size(); ++i) {
        const ControlRef control = Fields.at(i).control;
        table.at(static_cast<std::size_t>(control.array)).at(static_cast<std::size_t>(control.index)) =
            static_cast<std::int8_t>(i);
    }
    return table;
}
constexpr FieldIndexTable FieldIndexes = buildFieldIndexes();

// Which bytes of a block the fields cover; false when two fields share a byte
// or a field reaches outside the block.
struct Coverage {
    std::array<bool, BlockLength> covered{};
    int bytes = 0;
    bool sound = true;
};

constexpr Coverage coverage() {
    Coverage result;
    for (const RouteField& field : Fields) {
        for (int i = 0; i < field.width; ++i) {
            const std::int32_t at = field.relativeOffset + i;
            if (at < 0 || at >= BlockLength || result.covered.at(static_cast<std::size_t>(at))) {
                result.sound = false;
                continue;
            }
            result.covered.at(static_cast<std::size_t>(at)) = true;
            ++result.bytes;
        }
    }
    return result;
}
static_assert(coverage().sound);
static_assert(coverage().bytes == RouteBlockLayout::FieldByteCount);

} // namespace

namespace RouteBlockLayout {

const std::array<RouteField, FieldCount>& fields() {
    return Fields;
}

std::vector<RouteField> fieldsOf(const RecordLayout& layout) {
    std::vector<RouteField> fields;
    fields.reserve(static_cast<std::size_t>(layout.boxFieldCount()));
    forEachField(layout, [&](const RouteField& field) { fields.push_back(field); });
    return fields;
}

std::array<ArchiveOffset, FieldCount> absoluteOffsets(ArchiveOffset blockOffset) {
    // The last byte of the block must still be a 32-bit offset.
    assert(blockOffset <= std::numeric_limits<ArchiveOffset>::max() - BlockLength);
    const SectionStarts starts = sectionStarts(Layout, blockOffset);
    std::array<ArchiveOffset, FieldCount> offsets{};
    for (std::size_t i = 0; i < Fields.size(); ++i) {
        offsets[i] = offsetOf(Layout, starts, Fields[i].control);
    }
    return offsets;
}

int fieldIndexOf(ControlRef control) {
    const auto array = static_cast<std::size_t>(control.array);
    if (array >= FieldIndexes.size() || control.index < 0 ||
        static_cast<std::size_t>(control.index) >= MostElements) {
        return -1;
    }
    return FieldIndexes[array][static_cast<std::size_t>(control.index)];
}

namespace {

// The field's first byte, once all of its bytes are known to lie in the record.
std::size_t checkedOffset(std::size_t size, const RouteField& field) {
    const auto at = static_cast<std::size_t>(field.relativeOffset);
    const auto width = static_cast<std::size_t>(field.width);
    if (field.relativeOffset < 0 || at > size || size - at < width) {
        throw std::out_of_range("the field at byte " + std::to_string(field.relativeOffset) + " lies outside the " +
                                std::to_string(size) + " bytes of the record");
    }
    return at;
}

} // namespace

std::uint32_t read(std::span<const std::uint8_t> record, const RouteField& field) {
    return LittleEndian::read(record, checkedOffset(record.size(), field), static_cast<std::size_t>(field.width));
}

void write(std::span<std::uint8_t> record, const RouteField& field, std::uint32_t value) {
    LittleEndian::write(record, checkedOffset(record.size(), field), static_cast<std::size_t>(field.width), value);
}

std::vector<std::int32_t> untouchedBytes() {
    static constexpr Coverage Covered = coverage();
    std::vector<std::int32_t> bytes;
    bytes.reserve(UntouchedByteCount);
    for (std::int32_t at = 0; at < BlockLength; ++at) {
        if (!Covered.covered[static_cast<std::size_t>(at)]) {
            bytes.push_back(at);
        }
    }
    return bytes;
}

} // namespace RouteBlockLayout

} // namespace fernwick
