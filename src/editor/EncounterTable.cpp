/*
 * Turns route records into rows of slots and writes those rows as text in one of three formats.
 * rows() does all the reading and settles each species name, level range and chance; csv(),
 * markdown() and html() only lay out finished rows, so the formats cannot disagree about the data.
 * Each writer escapes text by the rules of its own format and pads a row to MostSlots columns,
 * which keeps kinds with fewer slots in line with the header. Nothing is kept between calls.
 */
#include "editor/EncounterTable.h"

#include "data/game/RouteTable.h"
#include "data/record/RouteTextFields.h"
#include "editor/EncounterChances.h"
#include "editor/SpeciesText.h"

namespace fernwick {

namespace EncounterTable {

namespace {

using EncounterChances::Condition;

std::string cellText(const Cell& cell) {
    return cell.species + " (" + cell.levels + ", " + std::to_string(cell.percent) + "%)";
}

// Quotes are put only around text that needs them, and a quote inside is doubled: a "b" becomes "a
// ""b""", while Route 201 stays as it is.
std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + "\"";
}

// A bare | would end the cell early and shift every column after it. The backslash is escaped as
// well, or one already in the text would join with the character after it.
std::string markdownCell(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '|' || c == '\\' || c == '*' || c == '_' || c == '`' || c == '[' || c == ']' ||
            c == '<') {
            escaped += '\\';
        }
        escaped += c;
    }
    return escaped;
}

// Each character of the input is looked at once, so the & of an entity just written is not escaped
// again: < gives &lt; and not &amp;lt;.
std::string htmlText(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace

std::string speciesName(std::uint32_t species) {
    // Species 0 is caught here, before shownName() is asked, so an empty slot reads the same in
    // all three formats.
    return species == 0 ? std::string("(empty)") : SpeciesText::shownName(species);
}

std::string levelsText(std::uint32_t minimum, std::uint32_t maximum) {
    return minimum == maximum ? std::to_string(minimum)
                              : std::to_string(minimum) + "-" + std::to_string(maximum);
}

std::vector<Row> rows(std::span<const int> routes, std::span<const RecordBytes> records) {
    std::vector<Row> all;
    // The two spans run in parallel: records must hold at least as many entries as routes, since
    // only the length of routes bounds the loop.
    for (std::size_t i = 0; i < routes.size(); ++i) {
        const int route = routes[i];
        const RecordBytes& record = records[i];
        for (const EncounterChances::Slot& slot : EncounterChances::speciesSlots()) {
            // The rate is tested before a row is opened, so a row never exists without cells.
            // Replacement slots are judged by the rate of their section too, and vanish along with
            // it.
            if (RouteTextFields::read(record, EncounterChances::rateBox(slot.section)) == 0) {
                continue;
            }
            const std::string kind(slot.condition == Condition::Always
                                       ? EncounterChances::sectionName(slot.section)
                                       : EncounterChances::conditionName(slot.condition));
            // Only the last row is compared, so this relies on speciesSlots() giving the slots of
            // one kind one after another; a kind that came back later would start a second row.
            if (all.empty() || all.back().row != route || all.back().kind != kind) {
                all.push_back({route, std::string(RouteTable::name(route)), kind, {}});
            }
            all.back().cells.push_back(
                {speciesName(RouteTextFields::read(record, slot.species)),
                 levelsText(RouteTextFields::read(record, slot.minimumLevel),
                            RouteTextFields::read(record, slot.maximumLevel)),
                 slot.percent});
        }
    }
    return all;
}

std::string csv(std::span<const Row> rows) {
    std::string text = "row,route,kind";
    // Three leading columns and three for each of 12 slots make 39 fields, a number the rows below
    // must match.
    for (std::size_t i = 1; i <= MostSlots; ++i) {
        const std::string n = std::to_string(i);
        text += ",slot " + n + " species,slot " + n + " levels,slot " + n + " chance";
    }
    text += "\r\n";
    for (const Row& row : rows) {
        text += std::to_string(row.row) + "," + csvField(row.route) + "," + csvField(row.kind);
        for (std::size_t i = 0; i < MostSlots; ++i) {
            if (i < row.cells.size()) {
                const Cell& cell = row.cells[i];
                // Appended piece by piece: GCC 12 at -O3 reports a false overlap
                // in the inlined copy of "," + a string.
                text += ',';
                text += csvField(cell.species);
                text += ',';
                // Needs no csvField(): levelsText() yields only digits and a hyphen.
                text += cell.levels;
                text += ',';
                text += std::to_string(cell.percent);
                text += '%';
            } else {
                // An absent slot still takes its three fields. A row of 5 cells gets 7 of these,
                // 21 commas, and so keeps its 39 fields.
                text += ",,,";
            }
        }
        text += "\r\n";
    }
    return text;
}

std::string markdown(std::span<const Row> rows) {
    std::string text = "| row | route | kind |";
    // The rule grows in the same loop as the header because a Markdown table needs both to have
    // the same number of columns, here 15.
    std::string rule = "| ---: | --- | --- |";
    for (std::size_t i = 1; i <= MostSlots; ++i) {
        text += ' ';
        text += std::to_string(i);
        text += " |";
        rule += " --- |";
    }
    text += "\n" + rule + "\n";
    for (const Row& row : rows) {
        text += "| " + std::to_string(row.row) + " | " + markdownCell(row.route) + " | " +
                markdownCell(row.kind) + " |";
        for (std::size_t i = 0; i < MostSlots; ++i) {
            if (i < row.cells.size()) {
                text += ' ';
                text += markdownCell(cellText(row.cells[i]));
            }
            // The closing bar is written for an absent slot as well, which leaves an empty cell
            // instead of a short row.
            text += " |";
        }
        text += "\n";
    }
    return text;
}

std::string html(std::span<const Row> rows, std::string_view title) {
    std::string text =
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + htmlText(title) +
        "</title>\n<style>\n"
        "body { font-family: sans-serif; }\n"
        "table { border-collapse: collapse; }\n"
        "th, td { border: 1px solid #999; padding: 2px 6px; text-align: left; }\n"
        "td.number { text-align: right; }\n"
        "span.levels, span.chance { color: #555; }\n"
        "</style>\n</head>\n<body>\n<h1>" +
        htmlText(title) + "</h1>\n<table>\n<tr><th>row</th><th>route</th><th>kind</th>";
    for (std::size_t i = 1; i <= MostSlots; ++i) {
        text += "<th>" + std::to_string(i) + "</th>";
    }
    text += "</tr>\n";
    for (const Row& row : rows) {
        text += "<tr><td class=\"number\">" + std::to_string(row.row) + "</td><td>" +
                htmlText(row.route) + "</td><td>" + htmlText(row.kind) + "</td>";
        for (std::size_t i = 0; i < MostSlots; ++i) {
            if (i < row.cells.size()) {
                const Cell& cell = row.cells[i];
                text += "<td>" + htmlText(cell.species) + " <span class=\"levels\">" +
                        htmlText(cell.levels) + "</span> <span class=\"chance\">" +
                        std::to_string(cell.percent) + "%</span></td>";
            } else {
                text += "<td></td>";
            }
        }
        text += "</tr>\n";
    }
    return text + "</table>\n</body>\n</html>\n";
}

} // namespace EncounterTable

} // namespace fernwick
