/*
 * Collects rows as text and lays them out only in print, since a column's width is not known until
 * its last cell is in. Widths count characters rather than bytes, so accented names line up.
 */
#include "cli/TextTable.h"

#include <algorithm>
#include <ostream>
#include <utility>

namespace fernwick {

TextTable::TextTable(std::vector<Column> columns) : columns_(std::move(columns)) {}

void TextTable::addRow(std::vector<std::string> cells) {
    // Surplus cells are dropped as well as missing ones added; print relies on this when it
    // indexes each row by column without a check.
    cells.resize(columns_.size());
    rows_.push_back(std::move(cells));
}

std::size_t TextTable::widthOf(std::string_view text) {
    // A continuation byte of UTF-8 is 10xxxxxx.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void TextTable::print(std::ostream& out, std::string_view indent) const {
    std::vector<std::size_t> widths(columns_.size());
    for (std::size_t column = 0; column < columns_.size(); ++column) {
        widths[column] = widthOf(columns_[column].heading);
        for (const auto& row : rows_) {
            widths[column] = std::max(widths[column], widthOf(row[column]));
        }
    }
    const auto printLine = [&](const auto& cellOf) {
        std::string line(indent);
        for (std::size_t column = 0; column < columns_.size(); ++column) {
            const std::string& cell = cellOf(column);
            // The width is the largest in the column, this cell included, so the subtraction can't
            // go below zero. With a width of 7, "Eevee" gets 2 spaces.
            const std::string padding(widths[column] - widthOf(cell), ' ');
            const bool last = column + 1 == columns_.size();
            if (column > 0) {
                line += "  ";
            }
            if (columns_[column].align == Align::Right) {
                line += padding + cell;
            } else {
                line += cell;
                // Padding after the last column would only leave spaces at the line's end.
                if (!last) {
                    line += padding;
                }
            }
        }
        // A left-aligned cell that is empty at the end of a line leaves spaces behind.
        line.erase(line.find_last_not_of(' ') + 1);
        out << line << '\n';
    };
    printLine([&](std::size_t column) -> const std::string& { return columns_[column].heading; });
    for (const auto& row : rows_) {
        printLine([&](std::size_t column) -> const std::string& { return row[column]; });
    }
}

} // namespace fernwick
