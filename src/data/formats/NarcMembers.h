// Any NARC container as a list of members: read from its bytes with every
// offset checked, and built back into bytes. The encounter archive keeps its
// own stricter check (NarcArchive); this one serves files whose member count
// and lengths vary, such as the Pokédex's area archive and encdata_ex.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace fernwick {

struct NarcMembers {
    std::vector<std::vector<std::uint8_t>> members;
    // The BTNF section as read, head included: nobody reads its names, and
    // building writes it back as it was.
    std::vector<std::uint8_t> nameSection;

    // Reads a NARC from the start of `bytes`, as long as its header says; bytes
    // after it are no part of it (a cartridge file may be given more room than
    // its archive takes while the archive is rewritten). Throws
    // ArchiveError(path, subject + " is not a NARC archive: " + what is wrong + ".").
    [[nodiscard]] static NarcMembers parse(std::span<const std::uint8_t> bytes,
                                           const std::filesystem::path& path,
                                           std::string_view subject);

    // The container's bytes: header, BTAF, the name section (an empty one of 16
    // bytes when none was read), and GMIF with the members back to back, each
    // starting on a 4-byte boundary after 0xFF padding.
    [[nodiscard]] std::vector<std::uint8_t> build() const;

    friend bool operator==(const NarcMembers&, const NarcMembers&) = default;
};

} // namespace fernwick
