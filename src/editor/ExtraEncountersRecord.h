// The extra encounters (encdata_ex: the honey trees, the Great Marsh's and the
// Trophy Garden's species of the day, the Feebas of Mt. Coronet B1F) of the
// file open in the window: read when one of their pages is shown, and written
// back as the bytes of the species the user changed and no others, in one
// transaction with the Pokédex that a ROM's save rebuilds.
#pragma once

#include "data/files/FileAccess.h"
#include "data/formats/ExtraEncounters.h"
#include "data/formats/SaveTransaction.h"
#include "editor/OpenedArchive.h"
#include "editor/RouteError.h"
#include "editor/SaveOutcome.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fernwick {

class ExtraEncountersRecord {
public:
    explicit ExtraEncountersRecord(FileAccess& files = FileAccess::system());

    // The lists of species, in the order the pages show them.
    enum class List { HoneyCommon, HoneyUncommon, HoneyRare, MarshBefore, MarshAfter, TrophyGarden, Feebas };

    // A save stopped before writing because another program changed, since
    // the load, a species the user changed too (to another value).
    class Conflict : public RouteError {
    public:
        struct Slot {
            List list;
            std::size_t slot; // from 0
            std::uint32_t inFile;
            std::uint32_t inValues;
        };
        Conflict(const std::string& message, std::vector<Slot> bothChanged)
            : RouteError(message, false), bothChanged_(std::move(bothChanged)) {}
        // The slots both changed, list by list in the order above.
        [[nodiscard]] const std::vector<Slot>& bothChanged() const noexcept { return bothChanged_; }

    private:
        std::vector<Slot> bothChanged_;
    };

    enum class OnConflict {
        Refuse,    // throw Conflict, writing nothing
        Overwrite, // write the user's species over the other program's
    };

    // Whether a file as Open found it is a bare encdata_ex.narc (and no
    // archive of routes), by the mark openBare gives it.
    [[nodiscard]] static bool isBare(const EncounterFile& file);

    // Opens a bare encdata_ex.narc of `game` and checks its shape, as Open
    // checks an archive of routes; the file it gives holds no route. Throws
    // RouteError naming the file and the reason. Nothing is written.
    [[nodiscard]] OpenedArchive openBare(const std::filesystem::path& path, DsGame game) const;

    // Reads the values of the ROM's arc/encdata_ex.narc or of the bare file,
    // after checking that the file is still the one that was opened. Throws
    // RouteError naming the file and the reason, ending "Nothing was changed.";
    // nothing is loaded then.
    const ExtraEncounters& load(OpenedArchive& file);
    [[nodiscard]] bool isLoaded() const noexcept { return loaded_; }
    // The values as loaded or as the last save left them.
    [[nodiscard]] const ExtraEncounters& stored() const noexcept { return stored_; }

    // Writes the species of `values` that differ from stored(), and only
    // those, over what the file holds now: a species another program changed
    // since and the user did not is kept, and stored() shows it afterwards
    // (SaveOutcome::wrote tells whether bytes went out); one both changed is
    // a Conflict, with nothing written, unless onConflict is Overwrite. Each run of changed
    // bytes is one piece of one write, flushed before returning; with
    // Pokedex::Rebuild a ROM's Pokédex goes into the same transaction. Throws
    // RouteError, whole sentences, when the file cannot be read or written or
    // the Pokédex cannot be rebuilt; a refused save writes nothing.
    SaveOutcome save(const ExtraEncounters& values, OpenedArchive& file,
                     SaveTransaction::Pokedex pokedex = SaveTransaction::Pokedex::Leave,
                     OnConflict onConflict = OnConflict::Refuse);
    // The bytes the last save that succeeded wrote; 0 when nothing had changed.
    [[nodiscard]] std::size_t bytesLastWritten() const noexcept { return bytesLastWritten_; }

private:
    // The file's encdata_ex now, the file checked against what Open found.
    [[nodiscard]] ExtraEncountersFile readNow(OpenFile& opened, OpenedArchive& file) const;

    FileAccess& files_;
    bool loaded_ = false;
    ExtraEncounters stored_;
    std::size_t bytesLastWritten_ = 0;
};

} // namespace fernwick
