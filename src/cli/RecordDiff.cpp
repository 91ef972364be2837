#include "cli/RecordDiff.h"

#include "cli/ChangeLine.h"
#include "data/record/RouteTextFields.h"
#include "editor/RouteSelector.h"

#include <array>
#include <cstring>

namespace fernwick {

namespace RecordDiff {

namespace {

std::array<bool, RecordLength> coveredBytes() {
    std::array<bool, RecordLength> covered{};
    for (const TextField& field : RouteTextFields::fields()) {
        for (int i = 0; i < field.width; ++i) {
            covered.at(static_cast<std::size_t>(field.offset + i)) = true;
        }
    }
    return covered;
}

// The records are compared eight bytes at a time, then byte by byte inside the
// eight that differ.
constexpr std::size_t Word = 8;
static_assert(RecordLength % Word == 0);

bool wordsDiffer(const RecordBytes& a, const RecordBytes& b, std::size_t at) {
    return std::memcmp(a.data() + at, b.data() + at, Word) != 0;
}

// The first byte that differs between records that differ.
std::size_t firstDiffering(const RecordBytes& a, const RecordBytes& b) {
    std::size_t at = 0;
    while (!wordsDiffer(a, b, at)) {
        at += Word;
    }
    while (a[at] == b[at]) {
        ++at;
    }
    return at;
}

// One past the last byte that differs between records that differ.
std::size_t pastLastDiffering(const RecordBytes& a, const RecordBytes& b) {
    std::size_t end = RecordLength;
    while (!wordsDiffer(a, b, end - Word)) {
        end -= Word;
    }
    while (a[end - 1] == b[end - 1]) {
        --end;
    }
    return end;
}

std::string hexByte(std::uint8_t value) {
    constexpr char Digits[] = "0123456789ABCDEF";
    return {'0', 'x', Digits[value >> 4], Digits[value & 0xF]};
}

} // namespace

std::vector<Difference> differences(const RecordBytes& a, const RecordBytes& b) {
    std::vector<Difference> found;
    // Most routes of two files are alike: their bytes answer at once.
    if (a == b) {
        return found;
    }
    // Only the fields and bytes from the first byte that differs to the last
    // can differ.
    const std::size_t from = firstDiffering(a, b);
    const std::size_t to = pastLastDiffering(a, b);
    for (const TextField& field : RouteTextFields::fields()) {
        const auto start = static_cast<std::size_t>(field.offset);
        if (start >= to || start + static_cast<std::size_t>(field.width) <= from) {
            continue;
        }
        const std::uint32_t before = RouteTextFields::read(a, field);
        const std::uint32_t after = RouteTextFields::read(b, field);
        if (before != after) {
            found.push_back({&field, -1, before, after});
        }
    }
    static const std::array<bool, RecordLength> Covered = coveredBytes();
    for (std::size_t at = from; at < to; ++at) {
        if (!Covered[at] && a[at] != b[at]) {
            found.push_back({nullptr, static_cast<int>(at), a[at], b[at]});
        }
    }
    return found;
}

std::vector<std::string> lines(int row, const RecordBytes& a, const RecordBytes& b) {
    std::vector<std::string> found;
    for (const Difference& difference : differences(a, b)) {
        if (difference.field != nullptr) {
            found.push_back(ChangeLine::line(row, *difference.field, difference.before, difference.after));
        } else {
            found.push_back(RouteSelector::label(row) + ": byte " + std::to_string(difference.byte) +
                            ", in no field, " + hexByte(static_cast<std::uint8_t>(difference.before)) + " \u2192 " +
                            hexByte(static_cast<std::uint8_t>(difference.after)));
        }
    }
    return found;
}

} // namespace RecordDiff

} // namespace fernwick
