// The four pages of encdata_ex as the command line shows, finds and compares
// them: "Honey trees", "Great Marsh (daily)", "Trophy Garden (daily)" and
// "Mt. Coronet B1F (Feebas)", the window's names, each a few lists of species
// slots. Also where a command finds them: a ROM's arc/encdata_ex.narc or a bare
// encdata_ex.narc whose game --game gives.
#pragma once

#include "data/files/FileAccess.h"
#include "data/formats/ExtraEncounters.h"
#include "editor/ExtraEncountersJson.h"
#include "editor/ExtraPageNames.h"
#include "editor/JsonText.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fernwick {

namespace ExtraPages {

using Page = ExtraPage;
inline constexpr const auto& Pages = AllExtraPages;

// The window's name of the page: "Honey trees".
[[nodiscard]] std::string_view name(Page page);
// The short form a command line takes: "honey-trees".
[[nodiscard]] std::string_view shortName(Page page);
// The page a command's argument names: the window's name or the short form,
// in any case; none for anything else.
[[nodiscard]] std::optional<Page> fromArgument(std::string_view given);
// The community's JSON group the page is.
[[nodiscard]] ExtraEncountersJson::Group group(Page page);

// One list of a page: "rare" and its 6 slots. A page of one list gives its
// list no name.
struct List {
    std::string_view name;
    std::span<const std::uint32_t> species;
};
[[nodiscard]] std::vector<List> lists(Page page, const ExtraEncounters& values);

// "Honey trees, rare, slot 3", "Trophy Garden (daily), slot 5": slot counted from 1.
[[nodiscard]] std::string place(Page page, std::string_view list, std::size_t slot);

// One slot of a page.
struct Slot {
    Page page;
    std::string_view list;
    std::size_t slot = 0; // from 1
    std::uint32_t before = 0;
    std::uint32_t after = 0; // for a difference; the species itself for a hit
};
// {"page", "list", "slot", "place"} of the slot, as find and diff write it.
[[nodiscard]] Json placeJson(const Slot& slot);
// Every slot of the pages holding `species`, page by page.
[[nodiscard]] std::vector<Slot> slotsHolding(const ExtraEncounters& values, std::uint32_t species);
// Every slot whose species differs between `a` and `b`, page by page.
[[nodiscard]] std::vector<Slot> differences(const ExtraEncounters& a, const ExtraEncounters& b);

// Whether the file at `path` is named encdata_ex.narc (in any case).
[[nodiscard]] bool isBareFile(const std::filesystem::path& path);
// Reads a bare encdata_ex.narc of the game `game` (from --game). Throws
// GameNotGiven when no game is given and ArchiveError when it is refused.
[[nodiscard]] ExtraEncountersFile readBare(FileAccess& files, const std::filesystem::path& path,
                                           std::optional<DsGame> game);

} // namespace ExtraPages

} // namespace fernwick
