/*
 * Turns the archive's raw members into area lists and back, leaving the first four members as they
 * came. parse and make both settle the member count before an object exists, so the other methods
 * index members with no check of their own. PokedexAreas codes each single list; lists, holds and
 * setLists walk all of them in the same order.
 */
#include "data/formats/PokedexArchive.h"

#include "data/files/ArchiveError.h"

#include <string>

namespace fernwick {

PokedexArchive PokedexArchive::parse(std::span<const std::uint8_t> bytes,
                                     const std::filesystem::path& path, std::string_view subject) {
    NarcMembers narc = NarcMembers::parse(bytes, path, subject);
    if (narc.members.size() != MemberCount) {
        throw ArchiveError(path, std::string(subject) + " holds " +
                                     std::to_string(narc.members.size()) + " members, not " +
                                     std::to_string(MemberCount) + ".");
    }
    return PokedexArchive(std::move(narc));
}

PokedexArchive PokedexArchive::make(const std::vector<std::vector<std::uint8_t>>& kept,
                                    const PokedexAreas::AreaLists& lists) {
    NarcMembers narc;
    narc.members.resize(MemberCount);
    // Entries of kept past the fourth are ignored, and where fewer are given the remaining members
    // stay empty.
    for (std::size_t i = 0; i < KeptMembers && i < kept.size(); ++i) {
        narc.members[i] = kept[i];
    }
    PokedexArchive archive(std::move(narc));
    archive.setLists(lists);
    return archive;
}

PokedexAreas::AreaLists PokedexArchive::lists() const {
    PokedexAreas::AreaLists lists;
    for (std::size_t i = 0; i < lists.lists.size(); ++i) {
        lists.lists[i] = PokedexAreas::decode(narc_.members[KeptMembers + i]);
    }
    return lists;
}

bool PokedexArchive::holds(const PokedexAreas::AreaLists& lists) const {
    for (std::size_t i = 0; i < lists.lists.size(); ++i) {
        // Compares bytes, not decoded lists, so a member with anything after its closing 0 counts
        // as different.
        if (narc_.members[KeptMembers + i] != PokedexAreas::encode(lists.lists[i])) {
            return false;
        }
    }
    return true;
}

void PokedexArchive::setLists(const PokedexAreas::AreaLists& lists) {
    for (std::size_t i = 0; i < lists.lists.size(); ++i) {
        narc_.members[KeptMembers + i] = PokedexAreas::encode(lists.lists[i]);
    }
}

} // namespace fernwick
