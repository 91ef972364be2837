#include "editor/RouteSelector.h"

#include "data/RouteTable.h"
#include "editor/NumberText.h"

#include <algorithm>
#include <cctype>

namespace fernwick {

namespace RouteSelector {

namespace {

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::string quoted(std::string_view text) {
    // Appended rather than built with operator+: GCC 12 at -O3 reports a false
    // overlap in the inlined copy of "\"" + text.
    std::string result(1, '"');
    result += text;
    result += '"';
    return result;
}

} // namespace

Choice choose(std::string_view text) {
    if (const std::optional<std::int64_t> row = StrictNumber(text)) {
        return byRow(static_cast<std::uint64_t>(*row));
    }
    return byName(text);
}

Choice byRow(std::uint64_t row) {
    if (row >= static_cast<std::uint64_t>(RouteTable::RowCount)) {
        return {std::nullopt, "there is no row " + std::to_string(row) + ": the rows go from 0 to " +
                                  std::to_string(RouteTable::RowCount - 1)};
    }
    return {static_cast<int>(row), {}};
}

Choice byName(std::string_view name) {
    const std::vector<int> rows = rowsNamed(name);
    if (rows.size() == 1) {
        return {rows.front(), {}};
    }
    if (rows.empty()) {
        return {std::nullopt, "no route is named " + quoted(name) + "; the command routes lists them"};
    }
    std::string list;
    for (const int row : rows) {
        list += (list.empty() ? "" : ", ") + std::to_string(row);
    }
    return {std::nullopt, quoted(name) + " is the name of " + std::to_string(rows.size()) + " routes, rows " + list +
                              "; give the row instead"};
}

std::vector<int> rowsNamed(std::string_view text) {
    std::vector<int> rows;
    for (int row = 0; row < RouteTable::RowCount; ++row) {
        if (equalIgnoringCase(RouteTable::name(row), text)) {
            rows.push_back(row);
        }
    }
    return rows;
}

std::string label(int row) {
    return "row " + std::to_string(row) + " " + std::string(RouteTable::name(row));
}

} // namespace RouteSelector

} // namespace fernwick
