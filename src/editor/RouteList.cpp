/*
 * Marks the rows that the texts name in one flag per table row, then reads the flags back as a
 * list. Texts only ever set flags, so their order and overlaps don't matter. The first text that
 * fails ends the work with no rows, even if earlier ones matched.
 */
#include "editor/RouteList.h"

#include "data/game/RouteTable.h"
#include "editor/NumberText.h"
#include "editor/RouteSelector.h"

#include <algorithm>
#include <optional>

namespace fernwick {

namespace RouteList {

Choice choose(std::span<const std::string> texts) {
    std::vector<bool> chosen(static_cast<std::size_t>(RouteTable::RowCount), texts.empty());
    for (const std::string& text : texts) {
        if (text == "all") {
            std::fill(chosen.begin(), chosen.end(), true);
            // Later texts are still checked, so a bad one after "all" is refused.
            continue;
        }
        // A range is two rows joined by a dash; no route's name is one.
        const std::size_t dash = text.find('-');
        const std::optional<std::int64_t> from =
            dash == std::string::npos ? std::nullopt
                                      : StrictNumber(std::string_view(text).substr(0, dash));
        const std::optional<std::int64_t> to =
            dash == std::string::npos ? std::nullopt
                                      : StrictNumber(std::string_view(text).substr(dash + 1));
        if (from && to) {
            // With first <= last, testing the last row against the table's end bounds both.
            if (*from > *to || *to >= RouteTable::RowCount) {
                return {{},
                        "--routes: \"" + text + "\" is no range of rows; the rows are 0 to " +
                            std::to_string(RouteTable::RowCount - 1) +
                            ", the first of a range no larger "
                            "than the last"};
            }
            // The end of a fill is exclusive, hence the + 1: "140-150" sets 11 flags.
            std::fill(chosen.begin() + *from, chosen.begin() + *to + 1, true);
            continue;
        }
        const RouteSelector::Choice one = RouteSelector::choose(text);
        if (!one.row) {
            return {{}, "--routes: " + one.problem};
        }
        chosen.at(static_cast<std::size_t>(*one.row)) = true;
    }
    Choice choice;
    // Scanning upwards sorts and removes repeats: "5" then "3-5" gives 3, 4, 5.
    for (int row = 0; row < RouteTable::RowCount; ++row) {
        if (chosen[static_cast<std::size_t>(row)]) {
            choice.rows.push_back(row);
        }
    }
    return choice;
}

} // namespace RouteList

} // namespace fernwick
