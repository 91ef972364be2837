// The pages of the encounters no route record holds (encdata_ex), as the
// window's route list and the command line name them: "Honey trees" after the
// routes in the list, `honey-trees` as `show` also takes it.
#pragma once

#include <string_view>

namespace fernwick {

enum class ExtraPage { HoneyTrees, GreatMarsh, TrophyGarden, Feebas };
inline constexpr int ExtraPageCount = 4;
inline constexpr ExtraPage AllExtraPages[] = {ExtraPage::HoneyTrees, ExtraPage::GreatMarsh, ExtraPage::TrophyGarden,
                                              ExtraPage::Feebas};

// "Honey trees", "Great Marsh (daily)", "Trophy Garden (daily)", "Mt. Coronet B1F (Feebas)".
[[nodiscard]] constexpr std::string_view extraPageTitle(ExtraPage page) {
    switch (page) {
    case ExtraPage::HoneyTrees:
        return "Honey trees";
    case ExtraPage::GreatMarsh:
        return "Great Marsh (daily)";
    case ExtraPage::TrophyGarden:
        return "Trophy Garden (daily)";
    case ExtraPage::Feebas:
        return "Mt. Coronet B1F (Feebas)";
    }
    return {};
}

// "honey-trees", "great-marsh", "trophy-garden", "feebas".
[[nodiscard]] constexpr std::string_view extraPageShortName(ExtraPage page) {
    switch (page) {
    case ExtraPage::HoneyTrees:
        return "honey-trees";
    case ExtraPage::GreatMarsh:
        return "great-marsh";
    case ExtraPage::TrophyGarden:
        return "trophy-garden";
    case ExtraPage::Feebas:
        return "feebas";
    }
    return {};
}

} // namespace fernwick
