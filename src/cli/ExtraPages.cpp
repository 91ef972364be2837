/*
 * Answers which species slots of encdata_ex hold a species or differ between two value sets.
 * lists() is the centre: it turns the stored values into named spans, and slotsHolding and
 * differences walk those spans in the order of Pages, so both give their hits in the same order.
 * place and placeJson then word a hit for a reader or for JSON. isBareFile and readBare serve
 * commands given the archive by itself rather than in a ROM.
 */
#include "cli/ExtraPages.h"

#include "cli/InputFile.h"

#include <algorithm>
#include <cctype>

namespace fernwick {

namespace ExtraPages {

namespace {

// The four-iterator std::equal also compares lengths, so a prefix such as "honey" does not match.
// The casts matter because std::tolower is undefined for a negative char.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::string_view name(Page page) {
    return extraPageTitle(page);
}

std::string_view shortName(Page page) {
    return extraPageShortName(page);
}

std::optional<Page> fromArgument(std::string_view given) {
    for (const Page page : Pages) {
        if (sameIgnoringCase(given, name(page)) || sameIgnoringCase(given, shortName(page))) {
            return page;
        }
    }
    return std::nullopt;
}

ExtraEncountersJson::Group group(Page page) {
    switch (page) {
    case Page::HoneyTrees:
        return ExtraEncountersJson::Group::HoneyTree;
    case Page::GreatMarsh:
        return ExtraEncountersJson::Group::GreatMarsh;
    case Page::TrophyGarden:
        return ExtraEncountersJson::Group::DailyEncounters;
    case Page::Feebas:
        return ExtraEncountersJson::Group::ElusiveRod;
    }
    // Reached only by a value outside the four cases.
    return ExtraEncountersJson::Group::HoneyTree;
}

// The spans look into `values`, so it must outlive the lists returned.
std::vector<List> lists(Page page, const ExtraEncounters& values) {
    switch (page) {
    case Page::HoneyTrees:
        return {{"common", values.honeyCommon}, {"uncommon", values.honeyUncommon}, {"rare", values.honeyRare}};
    case Page::GreatMarsh:
        return {{"before the National Dex", values.marshBefore}, {"after the National Dex", values.marshAfter}};
    case Page::TrophyGarden:
        return {{"", values.trophyGarden}};
    case Page::Feebas:
        // Feebas is a single number, shown as a span of one so that callers loop over it like the
        // other lists.
        return {{"", std::span<const std::uint32_t>(&values.feebas, 1)}};
    }
    return {};
}

std::string place(Page page, std::string_view list, std::size_t slot) {
    std::string text(name(page));
    if (!list.empty()) {
        text += ", ";
        text += list;
    }
    return text + ", slot " + std::to_string(slot);
}

Json placeJson(const Slot& slot) {
    Json entry = Json::object();
    entry["page"] = std::string(name(slot.page));
    entry["list"] = std::string(slot.list);
    entry["slot"] = slot.slot;
    entry["place"] = place(slot.page, slot.list, slot.slot);
    return entry;
}

std::vector<Slot> slotsHolding(const ExtraEncounters& values, std::uint32_t species) {
    std::vector<Slot> found;
    for (const Page page : Pages) {
        for (const List& list : lists(page, values)) {
            for (std::size_t at = 0; at < list.species.size(); ++at) {
                if (list.species[at] == species) {
                    // A hit has no second value, so before and after are both the species. The
                    // list name is a literal, so the slot may outlive `values`.
                    found.push_back({page, list.name, at + 1, species, species});
                }
            }
        }
    }
    return found;
}

std::vector<Slot> differences(const ExtraEncounters& a, const ExtraEncounters& b) {
    std::vector<Slot> found;
    for (const Page page : Pages) {
        const std::vector<List> first = lists(page, a);
        const std::vector<List> second = lists(page, b);
        // Both sides come from lists() for the same page, so one index serves both; the bounds are
        // taken from `a` alone.
        for (std::size_t list = 0; list < first.size(); ++list) {
            for (std::size_t at = 0; at < first[list].species.size(); ++at) {
                if (first[list].species[at] != second[list].species[at]) {
                    found.push_back({page, first[list].name, at + 1, first[list].species[at],
                                     second[list].species[at]});
                }
            }
        }
    }
    return found;
}

bool isBareFile(const std::filesystem::path& path) {
    const std::u8string fileName = path.filename().u8string();
    return ExtraEncountersFile::isFileName(
        std::string_view(reinterpret_cast<const char*>(fileName.data()), fileName.size()));
}

ExtraEncountersFile readBare(FileAccess& files, const std::filesystem::path& path, std::optional<DsGame> game) {
    // Opened before the game is checked, so a file that cannot be opened is reported ahead of a
    // missing --game.
    const std::unique_ptr<OpenFile> opened = files.open(path, FileAccess::Mode::Read);
    if (!game) {
        throw GameNotGiven(path, "an encdata_ex.narc does not say its game; give it with " +
                                     std::string(InputFile::GameOption) + " (diamond, pearl or platinum).");
    }
    return ExtraEncountersFile::read(*opened, path, game);
}

} // namespace ExtraPages

} // namespace fernwick
