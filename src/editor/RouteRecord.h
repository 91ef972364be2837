// The route that is loaded into the window: where its record lies in the file,
// how its fields reach the boxes and how the boxes are written back. A load and
// a save are each one transaction on the file: one opening, one read of the
// record, and for a save one write and one flush.
#pragma once

#include "data/ArchiveError.h"
#include "data/ArchiveOffset.h"
#include "data/EncounterFile.h"
#include "data/FileAccess.h"
#include "data/RouteBlockLayout.h"
#include "editor/RouteError.h"
#include "editor/RouteForm.h"

#include <array>
#include <filesystem>
#include <optional>

namespace fernwick {

// The window keeps the file it opened (only a successful Open changes it) and
// passes it to every load and save; this class keeps what the load found.
class RouteRecord {
public:
    // Every file operation goes through `files`; the real file system unless a
    // test puts its own there.
    explicit RouteRecord(FileAccess& files = FileAccess::system());

    // Opens the file at path and checks that it is an encounter archive of
    // Diamond, Pearl or Platinum, bare or inside the game's ROM. The game of a bare
    // archive whose name says none is left unknown, for the window to ask. Throws
    // RouteError naming the file and the reason; nothing is written either way.
    [[nodiscard]] EncounterFile open(const std::filesystem::path& path) const;

    // True when the file at path opens for writing as well as for reading. Only
    // opens it: nothing is written, and a file that is missing is not created.
    [[nodiscard]] bool canWrite(const std::filesystem::path& path) const;

    // Reads the route whose 424-byte block starts at blockOffset in the archive
    // into the form, with one read of the whole record; each box is set in the
    // order of RouteBlockLayout::fields(). A species number with no name is shown
    // as "#" and the number. Before reading, checks that the file opens, holds the
    // whole record and is as long as it was when opened. Throws RouteError naming
    // the route, the file and the reason, ending "Nothing was changed."; the record
    // then holds no route and no box has been set.
    void load(RouteForm& form, const EncounterFile& file, ArchiveOffset blockOffset);

    // Writes the boxes of the loaded route back into its record. Opens the file
    // once, checks that it can be written, that it is still the file that was
    // opened (its length and header unchanged), that every species box names a
    // species (or still shows the unnamed number it was loaded with), that every
    // rate box holds 0 to 255 or nothing, and that no level the user changed is 0
    // or puts a slot's minimum above its maximum (FieldRules::LevelProblems); a
    // failed check throws RouteError listing every problem, with nothing written.
    // Then reads the record as it is now, replaces the bytes of the 109 fields,
    // writes the bytes from the first to the last that changed with one write and
    // flushes them to the disk before returning. A save that changes nothing
    // writes nothing. Once saved, the boxes' values are what the file holds.
    void save(const RouteForm& form, const EncounterFile& file);

    // The record as a save would write it now, without writing anything: the
    // file's record as it is now with the values of the boxes laid over it.
    // Throws RouteError, as a save refuses, when a box holds what cannot be
    // saved or the record cannot be read.
    [[nodiscard]] RecordBytes composed(const RouteForm& form, const EncounterFile& file) const;

    // Shows the fields of `record` in the boxes as a load does, while what the
    // file held stays what the boxes are compared with: the boxes that differ
    // from it are unsaved edits. For a route that is loaded.
    void fill(RouteForm& form, const RecordBytes& record);

    // False before the first load and after a load that failed.
    [[nodiscard]] bool isLoaded() const noexcept { return loaded_; }
    // True when a box of the loaded route would save another value than the file
    // held when the route was loaded or last saved, or holds text a save refuses.
    // False when no route is loaded.
    [[nodiscard]] bool hasEdits(const RouteForm& form) const;
    // Whether one box differs from what was loaded or last saved (or holds
    // what cannot be saved): the check of hasEdits for that box alone.
    [[nodiscard]] bool differs(const RouteForm& form, ControlRef box) const;
    // Why a save would refuse what the box holds, in the words of the save's
    // warning ("SURF, slot 2: the lowest level 60 is above the highest, 30.");
    // empty when it would not, and always before a load. A water level is
    // judged with its partner.
    [[nodiscard]] std::string problemOf(const RouteForm& form, ControlRef box) const;
    [[nodiscard]] ArchiveOffset blockOffset() const noexcept { return blockOffset_; }
    // How many bytes the last save that succeeded wrote (from the first byte that
    // changed to the last); 0 when it changed nothing.
    [[nodiscard]] std::size_t bytesLastWritten() const noexcept { return bytesLastWritten_; }

private:
    // The value of every field as the save is to write it, or the problems that
    // stop the save, one line each.
    struct Plan {
        std::array<std::int64_t, RouteBlockLayout::FieldCount> values{};
        std::string problems;
    };
    [[nodiscard]] Plan plan(const RouteForm& form) const;
    // The value field i is to be written with, or the problem that stops it.
    [[nodiscard]] std::string planField(const RouteForm& form, std::size_t i, std::int64_t& value) const;
    void show(RouteForm& form, const RecordBytes& record);
    [[nodiscard]] RouteError partlyWritten(const ArchiveError& error) const;

    FileAccess& files_;
    bool loaded_ = false;
    ArchiveOffset blockOffset_ = 0;
    // The number each species field was loaded with when it has no name; a save
    // writes it back while the box still shows it.
    std::array<std::optional<SpeciesNumber>, RouteBlockLayout::FieldCount> unnamedSpecies_{};
    // The value of every field as the boxes showed it right after the load, or
    // as the last save wrote it: what the file holds, as far as the boxes go.
    std::array<std::int64_t, RouteBlockLayout::FieldCount> stored_{};
    std::size_t bytesLastWritten_ = 0;
};

} // namespace fernwick
