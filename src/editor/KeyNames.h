// "Did you mean" for the keys of a patch: the known keys closest to one it does
// not have, by spelling or by the same words in another order ("min_level" is
// "level_min").
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace fernwick {

namespace KeyNames {

// "did you mean \"level_min\"?", "did you mean \"day\" or \"radar\"?"; empty when
// no key of `known` is close to text.
[[nodiscard]] std::string didYouMean(std::string_view text, std::span<const std::string_view> known);

// The reason with the suggestion for text after it, when there is one:
// "a route has no key \"min_level\"; did you mean \"level_min\"?".
[[nodiscard]] std::string withSuggestion(std::string reason, std::string_view text,
                                         std::span<const std::string_view> known);

} // namespace KeyNames

} // namespace fernwick
