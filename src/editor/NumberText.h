// The two ways the editor reads a box's text as a number.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace fernwick {

// The value of the whole text read as a number: only a non-empty string of the
// digits 0-9 is one ("007" gives 7). No value for the empty text or anything
// else. Very long digit strings saturate at INT64_MAX.
[[nodiscard]] std::optional<std::int64_t> StrictNumber(std::string_view text);

// The value of the digits the text begins with; 0 when it begins with none,
// the empty text included. Never fails.
[[nodiscard]] std::int64_t LeadingNumber(std::string_view text);

} // namespace fernwick
