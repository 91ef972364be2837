/*
 * Turns comparisons into text for people and for machines. The plain table and the Markdown share
 * rowOf(), which formats a comparison into six cells, while json() writes the unrounded figures
 * and leaves rounding to its reader. All three take the yes or no from verdict(), so they cannot
 * disagree on whether a goal is met. A missing figure travels as an empty optional down to the
 * formatters, which show it as "-" in the tables and null in JSON.
 */
#include "bench/RatioTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

namespace fernwick {

std::optional<double> Comparison::ratio() const {
    // A negative floor is refused along with zero, so the division below has a positive divisor.
    if (!measured || !floor || *floor <= 0)
        return std::nullopt;
    return *measured / *floor;
}

namespace {

// Two decimals below 10, one below 100, none above: three figures for the
// values the table shows.
std::string threeFigures(double value) {
    // Chosen on the value as it rounds: 99.97 shows as "100", not "100.0".
    const int decimals = value < 9.995 ? 2 : value < 99.95 ? 1 : 0;
    // snprintf cuts a longer text to the buffer and still ends it with a null.
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
    return text.data();
}

std::string formatSeconds(double seconds) {
    struct Scale {
        double factor;
        const char* unit;
    };
    constexpr std::array<Scale, 3> scales{{{1e9, "ns"}, {1e6, "us"}, {1e3, "ms"}}};
    // A figure that rounds to 1000 of a unit shows as 1.00 of the next.
    for (const Scale& scale : scales) {
        // The bound is 999.5 because threeFigures shows no decimals there: 0.0009996 s is 999.6
        // us, which would print as "1000 us", so the loop moves on and gives "1.00 ms".
        if (seconds * scale.factor < 999.5)
            return threeFigures(seconds * scale.factor) + " " + scale.unit;
    }
    return threeFigures(seconds) + " s";
}

std::string formatRatio(std::optional<double> ratio) {
    if (!ratio)
        return "-";
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%.2fx", *ratio);
    return text.data();
}

// Whether the ratio meets the goal; nothing without a ratio or a goal.
std::optional<bool> verdict(const Comparison& comparison) {
    const std::optional<double> ratio = comparison.ratio();
    // A ratio exists only when both figures do, so the cases below can dereference them without a
    // check of their own. It also means that a floor of 0 leaves every kind of goal without a
    // verdict.
    if (!ratio || !comparison.goal)
        return std::nullopt;
    switch (comparison.goalOn) {
    case Comparison::GoalOn::Measured:
        return *comparison.measured <= *comparison.goal;
    case Comparison::GoalOn::FloorPlus:
        // With a floor of 566 calls and a goal of 4, 570 calls meet the goal and 571 do not.
        return *comparison.measured <= *comparison.floor + *comparison.goal;
    case Comparison::GoalOn::Ratio:
        break;
    }
    // The unrounded ratio is compared: 1.204 against a goal of 1.2 is not met, though both print
    // as "1.20x".
    return *ratio <= *comparison.goal;
}

std::string met(const Comparison& comparison) {
    const std::optional<bool> meets = verdict(comparison);
    if (!meets)
        return "-";
    return *meets ? "yes" : "no";
}

// Words the same bound that verdict() tests, so the two switches must change together. A goal of 4
// calls reads "<= 4 calls" on the measured figure and "<= floor + 4 calls" on top of the floor.
std::string formatGoal(const Comparison& comparison) {
    if (!comparison.goal)
        return "-";
    switch (comparison.goalOn) {
    case Comparison::GoalOn::Measured:
        return "<= " + RatioTable::formatFigure(comparison.goal, comparison.unit);
    case Comparison::GoalOn::FloorPlus:
        return "<= floor + " + RatioTable::formatFigure(comparison.goal, comparison.unit);
    case Comparison::GoalOn::Ratio:
        break;
    }
    return "<= " + formatRatio(comparison.goal);
}

const char* unitName(Comparison::Unit unit) {
    switch (unit) {
    case Comparison::Unit::Seconds:
        return "s";
    case Comparison::Unit::KiB:
        return "KiB";
    case Comparison::Unit::Calls:
        return "calls";
    }
    return "";
}

const char* goalOnName(Comparison::GoalOn goalOn) {
    switch (goalOn) {
    case Comparison::GoalOn::Measured:
        return "measured";
    case Comparison::GoalOn::FloorPlus:
        return "floorPlus";
    case Comparison::GoalOn::Ratio:
        break;
    }
    return "ratio";
}

using Row = std::array<std::string, 6>;

// The order of the cells is shared by this heading, rowOf() and the alignment line in markdown();
// a new column has to go into all of them, and into the size of Row.
const Row Heading{"Comparison", "Measured", "Floor", "Ratio", "Goal", "Met"};

Row rowOf(const Comparison& comparison) {
    return {comparison.title,
            RatioTable::formatFigure(comparison.measured, comparison.unit),
            RatioTable::formatFigure(comparison.floor, comparison.unit),
            formatRatio(comparison.ratio()),
            formatGoal(comparison),
            met(comparison)};
}

std::string jsonString(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            std::array<char, 8> escape{};
            std::snprintf(escape.data(), escape.size(), "\\u%04x", static_cast<unsigned>(c));
            quoted += escape.data();
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string jsonNumber(std::optional<double> value) {
    // JSON has no way to write infinity or NaN, so these become null too.
    if (!value || !std::isfinite(*value))
        return "null";
    std::ostringstream text;
    // 17 significant digits are enough to read the same double back.
    text.precision(17);
    text << *value;
    return text.str();
}

} // namespace

namespace RatioTable {

std::string formatFigure(std::optional<double> value, Comparison::Unit unit) {
    if (!value)
        return "-";
    if (unit == Comparison::Unit::Seconds)
        return formatSeconds(*value);
    if (unit == Comparison::Unit::Calls) {
        // Rounded before the choice of word, so that 1.2 reads "1 call".
        const long long calls = std::llround(*value);
        return std::to_string(calls) + (calls == 1 ? " call" : " calls");
    }
    // What is left is KiB: 46285 / 1024 shows as "45.2 MiB".
    return threeFigures(*value / 1024.0) + " MiB";
}

std::string plainText(const std::vector<Comparison>& comparisons) {
    std::vector<Row> rows{Heading};
    for (const Comparison& comparison : comparisons)
        rows.push_back(rowOf(comparison));
    // The widths need a full pass over the rows, heading included, before the first line can be
    // padded.
    std::array<std::size_t, 6> widths{};
    for (const Row& row : rows) {
        for (std::size_t column = 0; column < row.size(); ++column)
            widths[column] = std::max(widths[column], row[column].size());
    }
    std::string table;
    for (const Row& row : rows) {
        std::string line;
        for (std::size_t column = 0; column < row.size(); ++column) {
            // The first column reads left to right, the figures line up on the right.
            const std::string padding(widths[column] - row[column].size(), ' ');
            // In a column 8 wide, "12.3 ms" has 7 characters and gets the two separating blanks
            // and one of padding before it.
            line += column == 0 ? row[column] + padding : "  " + padding + row[column];
        }
        table += line + "\n";
    }
    return table;
}

std::string markdown(const std::vector<Comparison>& comparisons) {
    const auto line = [](const Row& row) {
        std::string text = "|";
        for (const std::string& cell : row)
            text += " " + cell + " |";
        return text + "\n";
    };
    std::string table = line(Heading) + "|---|---:|---:|---:|---:|:---:|\n";
    for (const Comparison& comparison : comparisons)
        table += line(rowOf(comparison));
    return table;
}

std::string json(const std::vector<Comparison>& comparisons, const std::string& machine) {
    std::string text = "{\n  \"machine\": " + jsonString(machine) + ",\n  \"comparisons\": [";
    for (std::size_t i = 0; i < comparisons.size(); ++i) {
        const Comparison& comparison = comparisons[i];
        const std::optional<bool> meets = verdict(comparison);
        // The comma goes before an entry rather than after it, so none trails the last one; an
        // empty list still closes as a valid array.
        text += i == 0 ? "\n" : ",\n";
        text += "    {\"key\": " + jsonString(comparison.key) +
                ", \"title\": " + jsonString(comparison.title) + ", \"unit\": " +
                jsonString(unitName(comparison.unit)) +
                ", \"measured\": " + jsonNumber(comparison.measured) +
                ", \"floor\": " + jsonNumber(comparison.floor) +
                ", \"ratio\": " + jsonNumber(comparison.ratio()) +
                ", \"goal\": " + jsonNumber(comparison.goal) + ", \"goalOn\": " +
                jsonString(goalOnName(comparison.goalOn)) +
                ", \"met\": " + (meets ? (*meets ? "true" : "false") : "null") + "}";
    }
    return text + "\n  ]\n}\n";
}

} // namespace RatioTable

} // namespace fernwick
