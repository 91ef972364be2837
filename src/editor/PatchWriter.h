// The write of a checked patch as one transaction: the bytes of every field the
// patch gives, in all its routes, and no other byte, go into the file with one
// write of several pieces (OpenFile::writeTogether), together with a ROM's
// Pokédex rebuild, then one flush. A byte between two of the fields is not
// written, so what another program wrote there after the import read the
// records stays.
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

// The records as the patch leaves them: every change of the check laid over
// `records`, the record of every row as the check saw them.
[[nodiscard]] std::vector<RecordBytes> patchedRecords(std::span<const RecordBytes> records,
                                                      const PatchCheck& check);

// The pieces of the patch's write, in the order of the file: one per run of bytes
// that the fields in check.given cover with no byte between them (fields side by
// side make one piece, also across the end of one record and the start of the
// next), their bytes from `patched` (patchedRecords of the records the check
// saw), which must outlive the pieces. No piece holds a byte that no given field
// covers. Empty when the patch gives no field.
[[nodiscard]] std::vector<SpanWrite> pieces(const EncounterFile& found, std::span<const RecordBytes> patched,
                                            const PatchCheck& check);

// Writes the patch into `file` (opened for writing and identified as `found`),
// the records as `records` gives them (every row, from the read the check saw):
// one SaveTransaction of pieces(...) with the ROM's Pokédex when `pokedex` asks
// for it, and one flush; nothing when the patch gives no field. Returns what the
// Pokédex's part did (none with Leave or no field). Throws ArchiveError when the
// write is refused before it starts (the file is no longer as long as when
// identified; SaveTransaction::PokedexNotRebuilt when the Pokédex cannot be
// rebuilt), PatchWriteError when it fails.
// `extra` are pieces inside a ROM's encdata_ex, written in the same transaction.
std::optional<PokedexRebuild::Result> write(OpenFile& file, const EncounterFile& found,
                                            std::span<const RecordBytes> records, const PatchCheck& check,
                                            SaveTransaction::Pokedex pokedex = SaveTransaction::Pokedex::Leave,
                                            std::span<const SpanWrite> extra = {});

} // namespace PatchWriter

} // namespace fernwick
