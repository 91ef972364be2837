// "Did you mean": the names closest to a text that names nothing, by the number
// of characters to add, drop or change (ignoring the case of ASCII letters).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fernwick {

namespace CloseNames {

inline constexpr int MostSuggestions = 3;

// The edits that turn a into b, ignoring the case of ASCII letters.
[[nodiscard]] int distance(std::string_view a, std::string_view b);

// Up to three of the entries 0..count-1 whose nearest name is close to text (within
// a quarter of the text's length in edits, at least one, or where a name begins
// with the text or the text with a name, either of four or more characters), and
// of those only the closest, in the order of the entries. namesOf gives an entry's
// names.
[[nodiscard]] std::vector<int> closest(std::string_view text, int count,
                                       const std::function<std::vector<std::string_view>(int)>& namesOf);

// "A", "A or B", "A, B or C".
[[nodiscard]] std::string listed(const std::vector<std::string>& items);

} // namespace CloseNames

} // namespace fernwick
