/*
 * Loads the extra encounters from a ROM or a bare archive and saves the user's edits over whatever
 * the file holds by then. load() keeps what it read in stored_, and save() weighs three versions
 * slot by slot: that one, the file's present one and the user's. A load must therefore succeed
 * before a save, and each save that succeeds makes its result the base for the next. A bare
 * archive is written directly, any other file through a SaveTransaction that may also rebuild the
 * Pokédex. Errors of the archive are turned into RouteErrors that tell whether something may have
 * been written.
 */
#include "editor/ExtraEncountersRecord.h"

#include "data/files/ArchiveError.h"
#include "data/files/ReasonText.h"
#include "data/game/RouteTable.h"
#include "editor/RouteRecord.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace fernwick {

namespace {

constexpr std::string_view NothingWritten = "Nothing was written.";
constexpr std::string_view NothingChanged = "Nothing was changed.";

std::string inQuotes(const std::filesystem::path& path) {
    return "\u201C" + path.string() + "\u201D";
}

using ReasonText::sentence;

// The lists of `values`, in the order of ExtraEncountersRecord::List.
template <class Values>
auto listsOf(Values& values) {
    using Species = std::remove_reference_t<decltype((values.feebas))>;
    // The doubled parentheses above make decltype keep the const of Values, so a const object
    // gives read-only spans and the merged copy writable ones. mergedOver() casts an index of this
    // array to List, so a change of order here must be made there too.
    return std::array<std::span<Species>, 7>{
        std::span<Species>(values.honeyCommon),  std::span<Species>(values.honeyUncommon),
        std::span<Species>(values.honeyRare),    std::span<Species>(values.marshBefore),
        std::span<Species>(values.marshAfter),   std::span<Species>(values.trophyGarden),
        std::span<Species>(&values.feebas, 1),
    };
}

// The values already hold the user's species in the slots listed as conflicts, so a caller that
// accepts the conflicts can write them as they are.
struct Merged {
    ExtraEncounters values;
    std::vector<ExtraEncountersRecord::Conflict::Slot> conflicts;
};

// The user's species go where they differ from what was loaded; every other
// slot keeps what the file holds now. A slot the file changed too, to another
// species than the user's, is a conflict.
Merged mergedOver(const ExtraEncounters& now, const ExtraEncounters& stored, const ExtraEncounters& values) {
    Merged merged{now, {}};
    const auto into = listsOf(merged.values);
    const auto was = listsOf(stored);
    const auto user = listsOf(values);
    for (std::size_t l = 0; l < into.size(); ++l) {
        for (std::size_t i = 0; i < into[l].size(); ++i) {
            // The user left this slot alone. If 10 was loaded and the file now holds 12, the 12
            // stays.
            if (user[l][i] == was[l][i])
                continue;
            // With 10 loaded, 12 in the file and 15 from the user, the slot is a conflict and
            // takes 15. Had the file come to hold 15 too, both sides agree and there is none.
            if (into[l][i] != was[l][i] && into[l][i] != user[l][i])
                merged.conflicts.push_back(
                    {static_cast<ExtraEncountersRecord::List>(l), i, into[l][i], user[l][i]});
            into[l][i] = user[l][i];
        }
    }
    return merged;
}

} // namespace

ExtraEncountersRecord::ExtraEncountersRecord(FileAccess& files) : files_(files) {}

bool ExtraEncountersRecord::isBare(const EncounterFile& file) {
    // The name is taken as UTF-8 so that the test does not depend on the platform's own path
    // encoding; the cast is needed because u8string() holds char8_t and isFileName() takes chars.
    const std::u8string name = file.path.filename().u8string();
    return file.kind == EncounterFile::Kind::Archive && file.archiveLength == 0 &&
           ExtraEncountersFile::isFileName(
               std::string_view(reinterpret_cast<const char*>(name.data()), name.size()));
}

OpenedArchive ExtraEncountersRecord::openBare(const std::filesystem::path& path, DsGame game) const {
    try {
        const std::unique_ptr<OpenFile> opened = files_.open(path, FileAccess::Mode::Read);
        const ExtraEncountersFile found = ExtraEncountersFile::read(*opened, path, game);
        OpenedArchive file;
        file.path = path;
        file.kind = EncounterFile::Kind::Archive;
        file.game = game;
        // readNow() holds this length and the identity below against the file before it reads it
        // again.
        file.fileLength = opened->size();
        file.signature = found.bytes();
        file.identity = opened->identity();
        return file;
    } catch (const ArchiveError& error) {
        throw RouteError("Could not open " + inQuotes(path) + ": " + sentence(error.reason()) + "\n" +
                             std::string(NothingChanged),
                         false);
    }
}

ExtraEncountersFile ExtraEncountersRecord::readNow(OpenFile& opened, OpenedArchive& file) const {
    if (isBare(file)) {
        const FileIdentity now = opened.identity();
        if (!now.sameFile(file.identity))
            throw ArchiveError(file.path, "it was replaced since it was opened; open it again");
        if (opened.size() != file.fileLength)
            throw ArchiveError(file.path, "it is no longer as long as when it was opened; open it again");
        ExtraEncountersFile found = ExtraEncountersFile::read(opened, file.path, file.game);
        // Renewed only after the read has succeeded, so a failed one leaves the caller's file
        // description as it was.
        file.identity = now;
        return found;
    }
    RouteRecord::checkFile(opened, file, RouteTable::blockOffset(0));
    std::optional<ExtraEncountersFile> found = ExtraEncountersFile::find(opened, file);
    if (!found) {
        throw ArchiveError(file.path, file.kind == EncounterFile::Kind::Rom
                                          ? "the ROM holds no " + std::string(ExtraEncountersFile::RomPath)
                                          : "a bare archive of routes holds no extra encounters; open the "
                                            "game's ROM or its encdata_ex.narc");
    }
    // Moving the optional first makes the dereference an rvalue, so the contents are moved out and
    // not copied.
    return *std::move(found);
}

const ExtraEncounters& ExtraEncountersRecord::load(OpenedArchive& file) {
    // Cleared before anything can fail: after a failed load, save() refuses instead of comparing
    // against values of an earlier load.
    loaded_ = false;
    try {
        const std::unique_ptr<OpenFile> opened = files_.open(file.path, FileAccess::Mode::Read);
        stored_ = readNow(*opened, file).values();
    } catch (const ArchiveError& error) {
        throw RouteError("Could not read the extra encounters (encdata_ex) from " + inQuotes(file.path) + ": " +
                             sentence(error.reason()) + "\n" + std::string(NothingChanged),
                         false);
    }
    loaded_ = true;
    // The caller gets a reference to the member itself, so the next load or successful save
    // changes what it sees.
    return stored_;
}

SaveOutcome ExtraEncountersRecord::save(const ExtraEncounters& values, OpenedArchive& file,
                                        SaveTransaction::Pokedex pokedex, OnConflict onConflict) {
    // Only builds the error; the caller throws it. Its false goes with "Nothing was written",
    // against the true that partly() passes below, so it may be used only while the file is
    // untouched.
    const auto refused = [&](const std::string& reason) {
        return RouteError("Could not save the extra encounters (encdata_ex) to " + inQuotes(file.path) + ": " +
                              sentence(reason) + "\n" + std::string(NothingWritten),
                          false);
    };
    if (!loaded_)
        throw refused("none are loaded");
    std::unique_ptr<OpenFile> opened;
    std::vector<ExtraEncountersFile::Piece> pieces;
    ExtraEncounters after;
    std::optional<SaveTransaction::Plan> transaction;
    try {
        // The same open file serves the check, the merge and the write, so the pieces go into the
        // file they were worked out from.
        opened = files_.open(file.path, FileAccess::Mode::ReadWrite);
        const ExtraEncountersFile now = readNow(*opened, file);
        Merged merged = mergedOver(now.values(), stored_, values);
        if (!merged.conflicts.empty() && onConflict == OnConflict::Refuse) {
            // Thrown before any write and with stored_ unchanged, so the same save can be tried
            // again with another onConflict.
            throw Conflict("The extra encounters (encdata_ex) in " + inQuotes(file.path) +
                               " were changed by another program since they were loaded, some where you "
                               "changed them too. " + std::string(NothingWritten),
                           std::move(merged.conflicts));
        }
        after = merged.values;
        // Compared with what the file holds now and not with stored_, because those are the bytes
        // about to be replaced.
        pieces = now.changes(now.values(), after);
        // Prepared before the first byte is written, so that a Pokédex that cannot be rebuilt
        // refuses the save while the file is still whole.
        if (!isBare(file))
            transaction = SaveTransaction::prepare(*opened, file, {}, ExtraEncountersFile::spans(pieces), pokedex);
    } catch (const SaveTransaction::PokedexNotRebuilt& error) {
        throw refused("the Pok\u00e9dex cannot be rebuilt with them: " + sentence(error.reason()) +
                      " Turn off Edit \u203A Rebuild Pok\u00e9dex areas after saving to save them alone");
    } catch (const ArchiveError& error) {
        throw refused(error.reason());
    }
    SaveOutcome outcome;
    std::size_t written = 0;
    for (const ExtraEncountersFile::Piece& piece : pieces)
        written += piece.bytes.size();
    const auto partly = [&](const ArchiveError& error) {
        return RouteError("The extra encounters (encdata_ex) may be saved in part in " + inQuotes(file.path) +
                              ": " + sentence(error.reason()) + " Save again to write them whole.",
                          true);
    };
    // Empty only for a bare archive, which takes the branch at the end.
    if (transaction) {
        if (transaction->writes()) {
            try {
                transaction->write(*opened);
            } catch (const ArchiveError& error) {
                // A write that failed before it touched the file is still a plain refusal; only
                // past that point is the user told of a save in part.
                if (!error.mayHaveWritten())
                    throw refused(error.reason());
                throw partly(error);
            }
            try {
                opened->flush();
            } catch (const ArchiveError& error) {
                throw partly(error); // some bytes may be on the disk and some not
            }
        }
        outcome.pokedex = transaction->pokedex();
        if (transaction->rewritesPokedex()) {
            // The header, the FAT and perhaps the length changed: the next
            // save checks the file against what it is now.
            try {
                // The cast assigns the EncounterFile part alone and leaves the members that
                // OpenedArchive adds to it as they are.
                static_cast<EncounterFile&>(file) = EncounterFile::identify(*opened, file.path, file.game);
            } catch (const ArchiveError&) {
                // The next load or save finds the file changed and says so.
            }
        }
    } else if (!pieces.empty()) {
        // Any failure here counts as a save in part, since some of the pieces may already be in
        // place.
        try {
            ExtraEncountersFile::write(*opened, pieces);
        } catch (const ArchiveError& error) {
            throw partly(error);
        }
    }
    // Counts the bytes of the pieces alone, so it is false when there were none, whatever
    // outcome.pokedex says.
    outcome.wrote = written > 0;
    // The species are written by now, so failing to read the new identity does not turn the save
    // into an error.
    try {
        // The write changed the modification time; the next save checks the
        // file against the time it has now.
        file.identity = opened->identityNow();
    } catch (const ArchiveError&) {
    }
    // Reached only when no write failed. After a save in part the old base stays, and saving again
    // raises no conflict over slots already written, because there the file holds the user's own
    // species.
    stored_ = after;
    bytesLastWritten_ = written;
    return outcome;
}

} // namespace fernwick
