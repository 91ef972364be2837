#include "cli/OutputFile.h"

#include "data/files/ArchiveError.h"
#include "data/files/FileMode.h"
#include "data/files/WriteJournal.h"
#include "data/formats/NarcArchive.h"
#include "data/formats/NdsRom.h"

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <vector>

namespace fernwick {

namespace OutputFile {

std::optional<std::string> recognised(FileAccess& files, const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    try {
        const std::unique_ptr<OpenFile> file = files.open(path, FileAccess::Mode::Read);
        std::vector<std::uint8_t> head(static_cast<std::size_t>(std::min<std::uint64_t>(file->size(), NdsHeader::Length)));
        file->readAt(0, head);
        if (NarcArchive::recognises(head)) {
            return "an archive (NARC)";
        }
        if (NdsRom::recognises(head)) {
            return "a DS ROM";
        }
    } catch (const ArchiveError&) {
        // A file that cannot be read is not known to be one of Fernwick's; the
        // write says what is wrong with it. One that an earlier write of
        // Fernwick's was cut off in is refused for reading, and is one.
        try {
            if (WriteJournal::present(path)) {
                return "a file an earlier write of Fernwick was cut off in (its journal " +
                       WriteJournal::quotedName(path) + " lies beside it)";
            }
        } catch (const ArchiveError&) {
            return "a file that may hold a write of Fernwick that was cut off";
        }
    }
    return std::nullopt;
}

std::optional<std::string> forbiddenByMode(const std::filesystem::path& path) {
    if (!FileMode::forbidsWriting(path)) {
        return std::nullopt;
    }
    return "it is read-only (its mode forbids writing); give --force to write it anyway";
}

} // namespace OutputFile

} // namespace fernwick
