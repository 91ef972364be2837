#include "cli/RecordDiff.h"

#include "cli/ChangeLine.h"
#include "data/record/RouteTextFields.h"
#include "editor/RouteSelector.h"

#include <array>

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
    for (const TextField& field : RouteTextFields::fields()) {
        const std::uint32_t before = RouteTextFields::read(a, field);
        const std::uint32_t after = RouteTextFields::read(b, field);
        if (before != after) {
            found.push_back({&field, -1, before, after});
        }
    }
    static const std::array<bool, RecordLength> Covered = coveredBytes();
    for (std::size_t at = 0; at < RecordLength; ++at) {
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
