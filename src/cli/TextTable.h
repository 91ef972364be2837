// A table of text in columns for a terminal: a heading row, cells padded to the
// widest of their column (counted in characters, so "Pokémon" pads as seven),
// columns two spaces apart, the last one not padded.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace fernwick {

class TextTable {
public:
    enum class Align { Left, Right };
    struct Column {
        std::string heading;
        Align align = Align::Left;
    };

    explicit TextTable(std::vector<Column> columns);

    // A row of as many cells as there are columns; missing cells are empty.
    void addRow(std::vector<std::string> cells);
    [[nodiscard]] std::size_t rowCount() const { return rows_.size(); }

    // The heading and every row, each line starting with indent.
    void print(std::ostream& out, std::string_view indent = {}) const;

    // The number of characters of UTF-8 text: its bytes that start a character.
    [[nodiscard]] static std::size_t widthOf(std::string_view text);

private:
    std::vector<Column> columns_;
    std::vector<std::vector<std::string>> rows_;
};

} // namespace fernwick
