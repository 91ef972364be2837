// The write of a checked patch as one transaction: every field the patch gives,
// in all its routes, goes into the file with one write of the range from the
// first of their bytes to the last, the bytes between as the one read of the
// records found them, together with a ROM's Pokédex rebuild, and then one flush.
#pragma once

#include "data/files/FileAccess.h"
#include "data/formats/EncounterFile.h"
#include "data/formats/SaveTransaction.h"
#include "editor/PatchChecker.h"

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace fernwick {

// A write of a patch that failed: the file system's reason, and what of the
// patch the file holds now.
class PatchWriteError : public std::runtime_error {
public:
    enum class Outcome {
        NothingWritten, // refused before its first byte
        PartlyWritten,  // some routes new, some old: what() names which
        NotFlushed,     // every byte written, but the disk may not hold them all
    };

    PatchWriteError(std::filesystem::path path, std::string reason, Outcome outcome, std::string written);

    [[nodiscard]] const std::filesystem::path& path() const noexcept { return path_; }
    [[nodiscard]] const std::string& reason() const noexcept { return reason_; }
    [[nodiscard]] Outcome outcome() const noexcept { return outcome_; }
    // "nothing was written", or which routes hold the patch's values and which not.
    [[nodiscard]] const std::string& written() const noexcept { return written_; }

private:
    std::filesystem::path path_;
    std::string reason_;
    Outcome outcome_;
    std::string written_;
};

namespace PatchWriter {

// The range the write covers, as absolute offsets [start, end); empty when the
// patch gives no field.
struct Span {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
};

// The range of the bytes of every field in check.given.
[[nodiscard]] Span spanOf(const EncounterFile& found, const PatchCheck& check);

// Writes the patch into `file` (opened for writing and identified as `found`),
// the records as `records` gives them (every row, from the read the check saw):
// the bytes of spanOf(found, check) as one SaveTransaction with the ROM's
// Pokédex when `pokedex` asks for it, and one flush; nothing when the patch
// gives no field. Returns what the Pokédex's part did (none with Leave or no
// field). Throws ArchiveError when the write is refused before it starts (the
// file is no longer as long as when identified; SaveTransaction::PokedexNotRebuilt
// when the Pokédex cannot be rebuilt), PatchWriteError when it fails.
std::optional<PokedexRebuild::Result> write(OpenFile& file, const EncounterFile& found,
                                            std::span<const RecordBytes> records, const PatchCheck& check,
                                            SaveTransaction::Pokedex pokedex = SaveTransaction::Pokedex::Leave);

} // namespace PatchWriter

} // namespace fernwick
