/*
 * Turns what a user typed into one row of the route table, or into a sentence saying why it names
 * none. A text that StrictNumber accepts goes to byRow; any other goes to byName, which tries the
 * id, then current and former names, then map constants, and last looks for close spellings. A
 * refusal leaves the row of the Choice empty and fills its problem; a success does the reverse.
 * The lookups scan RouteTable from row 0 and keep no state between calls.
 */
#include "editor/RouteSelector.h"

#include "data/game/RouteTable.h"
#include "editor/CloseNames.h"
#include "editor/NumberText.h"

#include <algorithm>
#include <cctype>

namespace fernwick {

namespace RouteSelector {

namespace {

// The four-iterator form of std::equal also compares lengths, so a mere prefix does not match. The
// casts are needed because std::tolower is undefined for negative values, which bytes above 0x7F
// have where char is signed.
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

std::string rowList(const std::vector<int>& rows) {
    std::string list;
    for (const int row : rows) {
        list += (list.empty() ? "" : ", ") + std::to_string(row);
    }
    return list;
}

// The rows a map of Diamond and Pearl or of Platinum of exactly that constant reads.
std::vector<int> rowsOfMap(std::string_view text) {
    // The match is exact, case included. A row is added once even when both of its map lists hold
    // the constant.
    std::vector<int> rows;
    for (int row = 0; row < RouteTable::RowCount; ++row) {
        const auto diamondPearl = RouteTable::maps(row, DsGame::Diamond);
        const auto platinum = RouteTable::maps(row, DsGame::Platinum);
        if (std::find(diamondPearl.begin(), diamondPearl.end(), text) != diamondPearl.end() ||
            std::find(platinum.begin(), platinum.end(), text) != platinum.end()) {
            rows.push_back(row);
        }
    }
    return rows;
}

// The rows whose name has the number as a word of its own: "Route 201" for 201.
std::vector<int> rowsNumbered(std::uint64_t number) {
    const std::string word = std::to_string(number);
    std::vector<int> rows;
    for (int row = 0; row < RouteTable::RowCount; ++row) {
        const std::string_view name = RouteTable::name(row);
        // Looking for 20 in "Route 201" hits at position 6, but position 8 holds another digit, so
        // the hit is rejected and the search resumes one character on. Looking for 201 succeeds
        // there, because the name ends at position 9.
        for (std::size_t at = name.find(word); at != std::string_view::npos; at = name.find(word, at + 1)) {
            const std::size_t end = at + word.size();
            const auto isDigit = [&](std::size_t i) { return std::isdigit(static_cast<unsigned char>(name[i])) != 0; };
            if ((at == 0 || !isDigit(at - 1)) && (end == name.size() || !isDigit(end))) {
                rows.push_back(row);
                // One hit is enough; going on could list the same row twice.
                break;
            }
        }
    }
    return rows;
}

std::string suggestions(const std::vector<int>& rows) {
    std::vector<std::string> items;
    for (const int row : rows) {
        items.push_back(suggestion(row));
    }
    return CloseNames::listed(items);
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
        std::string problem = "there is no row " + std::to_string(row) + ": the rows go from 0 to " +
                              std::to_string(RouteTable::RowCount - 1);
        // A number past the last row may still be part of a route's name: 201 is no row, but the
        // refusal can then point to Route 201 at row 140.
        if (const std::vector<int> named = rowsNumbered(row); !named.empty()) {
            problem += "; " + suggestions(named) + (named.size() == 1 ? " has that number in its name"
                                                                      : " have that number in their names");
        }
        return {std::nullopt, problem};
    }
    return {static_cast<int>(row), {}};
}

Choice byName(std::string_view name) {
    // The id is compared first and exactly, so a text equal to an id is settled before names are
    // considered.
    if (const std::optional<int> row = rowWithId(name)) {
        return {row, {}};
    }
    std::vector<int> rows = rowsNamed(name);
    const bool formerName = rows.size() > 1 || (rows.size() == 1 && !equalIgnoringCase(RouteTable::name(rows[0]), name));
    if (rows.empty()) {
        // Map constants are tried only when no name matched, so a name wins over a map of the same
        // text. A map that several rows read is refused with those rows listed, not resolved to
        // the first of them.
        rows = rowsOfMap(name);
        if (rows.size() > 1) {
            return {std::nullopt, "the map " + std::string(name) + " reads " + std::to_string(rows.size()) +
                                      " records, rows " + rowList(rows) + "; give the row or the id instead"};
        }
    }
    if (rows.size() == 1) {
        return {rows.front(), {}};
    }
    if (rows.empty()) {
        // Each row offers three spellings, so a slip in an id or a former name can lead to the
        // route as well as one in its current name.
        const std::vector<int> near = CloseNames::closest(name, RouteTable::RowCount, [](int row) {
            return std::vector<std::string_view>{RouteTable::name(row), RouteTable::id(row),
                                                 RouteTable::formerName(row)};
        });
        std::string problem = "no route " + quoted(name);
        problem += near.empty() ? "; the command routes lists them" : "; did you mean " + suggestions(near) + "?";
        return {std::nullopt, problem};
    }
    return {std::nullopt, quoted(name) + (formerName ? " was the name of " : " is the name of ") +
                              std::to_string(rows.size()) + " routes, rows " + rowList(rows) +
                              "; give the row, the id or today's name instead"};
}

std::vector<int> rowsNamed(std::string_view text) {
    std::vector<int> rows;
    for (int row = 0; row < RouteTable::RowCount; ++row) {
        if (equalIgnoringCase(RouteTable::name(row), text)) {
            // A current name wins outright: the rows gathered so far for a former name are
            // dropped. More than one row can therefore come only from former names.
            return {row};
        }
        if (equalIgnoringCase(RouteTable::formerName(row), text)) {
            rows.push_back(row);
        }
    }
    return rows;
}

std::optional<int> rowWithId(std::string_view text) {
    for (int row = 0; row < RouteTable::RowCount; ++row) {
        if (RouteTable::id(row) == text) {
            return row;
        }
    }
    return std::nullopt;
}

std::string label(int row) {
    std::string text;
    appendLabel(text, row);
    return text;
}

void appendLabel(std::string& text, int row) {
    text += "row ";
    text += std::to_string(row);
    text += ' ';
    text += RouteTable::name(row);
}

std::string suggestion(int row) {
    return std::string(RouteTable::name(row)) + " (" + std::string(RouteTable::id(row)) + ", row " +
           std::to_string(row) + ")";
}

} // namespace RouteSelector

} // namespace fernwick
