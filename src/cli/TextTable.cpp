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
    // Each cell's width counted once, the heading's first.
    const std::size_t columns = columns_.size();
    std::vector<std::size_t> cellWidths;
    cellWidths.reserve(columns * (rows_.size() + 1));
    for (const Column& column : columns_) {
        cellWidths.push_back(widthOf(column.heading));
    }
    for (const auto& row : rows_) {
        for (const std::string& cell : row) {
            cellWidths.push_back(widthOf(cell));
        }
    }
    std::vector<std::size_t> widths(columns);
    for (std::size_t at = 0; at < cellWidths.size(); ++at) {
        widths[at % columns] = std::max(widths[at % columns], cellWidths[at]);
    }
    // The whole table is made in one text and written at once: a line at most
    // as long as the indent, the widest cells and their gaps.
    std::size_t lineLength = indent.size() + 1;
    for (const std::size_t width : widths) {
        lineLength += width + 2;
    }
    std::string text;
    text.reserve(lineLength * (rows_.size() + 1));
    const std::size_t* cellWidth = cellWidths.data();
    const auto printLine = [&](const auto& cellOf) {
        const std::size_t start = text.size();
        text += indent;
        for (std::size_t column = 0; column < columns; ++column) {
            const std::string& cell = cellOf(column);
            const std::size_t padding = widths[column] - *cellWidth++;
            if (column > 0) {
                text += "  ";
            }
            if (columns_[column].align == Align::Right) {
                text.append(padding, ' ');
                text += cell;
            } else {
                text += cell;
                if (column + 1 < columns) {
                    text.append(padding, ' ');
                }
            }
        }
        // A left-aligned cell that is empty at the end of a line leaves spaces behind.
        const std::size_t kept = text.find_last_not_of(' ');
        text.resize(kept == std::string::npos || kept < start ? start : kept + 1);
        text += '\n';
    };
    printLine([&](std::size_t column) -> const std::string& { return columns_[column].heading; });
    for (const auto& row : rows_) {
        printLine([&](std::size_t column) -> const std::string& { return row[column]; });
    }
    out << text;
}

} // namespace fernwick
