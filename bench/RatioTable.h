// The benchmark program's verdict: each measured piece of work against its
// floor as a ratio with its goal, as a plain table, as Markdown and as JSON.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fernwick {

struct Comparison {
    enum class Unit { Seconds, KiB, Calls };

    std::string title; // what is measured, as the table shows it
    std::string key;   // short name for machines: "startUp", "load", ...
    // The largest ratio that meets the goal; nothing for a comparison shown for
    // its figures alone, which no goal judges.
    std::optional<double> goal;
    Unit unit = Unit::Seconds;
    // Per iteration (Seconds), peak resident memory (KiB) or a count of calls;
    // nothing when the measurement did not run or failed.
    std::optional<double> measured;
    std::optional<double> floor;
    // What the goal bounds: the ratio; for a count the measured figure itself;
    // or how many more than the floor's the measured figure may be.
    enum class GoalOn { Ratio, Measured, FloorPlus };
    GoalOn goalOn = GoalOn::Ratio;

    // measured / floor; nothing without both figures or with a floor of 0.
    [[nodiscard]] std::optional<double> ratio() const;
    [[nodiscard]] bool isComplete() const { return ratio().has_value(); }
};

namespace RatioTable {

// "12.3 ms", "850 us", "45.2 MiB", "566 calls"; "-" for no figure.
[[nodiscard]] std::string formatFigure(std::optional<double> value, Comparison::Unit unit);

// Columns: comparison, measured, floor, ratio, goal, met; one row each.
[[nodiscard]] std::string plainText(const std::vector<Comparison>& comparisons);
[[nodiscard]] std::string markdown(const std::vector<Comparison>& comparisons);
// An object with the machine's description and one entry per comparison;
// figures in seconds or KiB as their unit says, null where there is none.
[[nodiscard]] std::string json(const std::vector<Comparison>& comparisons,
                               const std::string& machine);

} // namespace RatioTable

} // namespace fernwick
