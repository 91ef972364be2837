// The route that is loaded into the window: where its record lies in the file,
// how its fields reach the boxes and how the boxes are written back. A load and
// a save are each one transaction on the file: one opening, one read of the
// record, and for a save one write and one flush.
#pragma once

#include "data/files/ArchiveError.h"
#include "data/files/ArchiveOffset.h"
#include "data/files/FileAccess.h"
#include "data/formats/EncounterFile.h"
#include "data/formats/SaveTransaction.h"
#include "data/record/RouteBlockLayout.h"
#include "editor/OpenedArchive.h"
#include "editor/RouteConflict.h"
#include "editor/RouteError.h"
#include "editor/RouteForm.h"
#include "editor/SaveOutcome.h"

#include <array>
#include <bitset>
#include <filesystem>
#include <string>

namespace fernwick {

// The window keeps the file it opened (only a successful Open changes it) and
// passes it to every load and save; this class keeps what the load found.
class RouteRecord {
public:
    // Every file operation goes through `files`; the real file system unless a
    // test puts its own there.
    explicit RouteRecord(FileAccess& files = FileAccess::system());

    // Opens the file at path and checks that it is an encounter archive of
    // Diamond, Pearl or Platinum, bare or inside the game's ROM, and notes which
    // file it is (device, inode, length, modification time). The game of a bare
    // archive whose name says none is left unknown, for the window to ask. Throws
    // RouteError naming the file and the reason. Nothing is written, but a
    // write of Fernwick's that a kill cut short, whose journal lies beside the
    // file: the file is opened for editing, which finishes it (or, when it
    // cannot be written, for reading, which refuses it and says why).
    [[nodiscard]] OpenedArchive open(const std::filesystem::path& path) const;

    // True when the file at path opens for writing as well as for reading and
    // its mode lets someone write it (a file no write bit is set for is taken
    // as read-only even where the system would let this user write it). Only
    // opens it: nothing is written, and a file that is missing is not created.
    [[nodiscard]] bool canWrite(const std::filesystem::path& path) const;

    // Reads the route whose 424-byte block starts at blockOffset in the archive
    // into the form, with one read of the whole record; each box is set in the
    // order of RouteBlockLayout::fields(), as the record holds it (a level of 150
    // shows 150, without the boxes' change rules). A species word that names no
    // species (above 493, or with a non-zero high half) is shown as "#" and the
    // number. Before reading, checks the file as a save does (checkFile). Throws
    // RouteError naming the route, the file and the reason, ending "Nothing was
    // changed."; the record then holds no route and no box has been set.
    void load(RouteForm& form, OpenedArchive& file, ArchiveOffset blockOffset);

    enum class OnConflict {
        Refuse,    // throw RouteConflict, writing nothing
        Overwrite, // write the user's values over the other program's
    };

    // Writes the fields whose box the user changed since the load or the last
    // save, and only those, and the form words whose FORMS list the user changed
    // (another program's change to a form word the user changed too is written
    // over; one the user left is kept and shown). Opens the file once and checks it (checkFile), that
    // every species box names a species (or still shows the number it was
    // loaded with), that every rate box holds 0 to 255 or nothing, and that no
    // level the user changed is 0 or puts a slot's minimum above its maximum
    // (FieldRules::LevelProblems); a failed check throws RouteError listing
    // every problem, with nothing written. Then reads the record as it is now.
    // A field another program changed since the load that the user changed too
    // (to another value) is a conflict: RouteConflict, nothing written, unless
    // onConflict is Overwrite. A field only the other program changed keeps the
    // file's value, which the form then shows (SaveOutcome::keptFromFile).
    // The bytes from the first to the last changed field are written with one
    // write and flushed before returning. A save that changes nothing writes
    // nothing. A write or flush that failed part-way (RouteError with
    // archiveMayHaveChanged) leaves its fields unsaved: hasEdits stays true and
    // the next save writes and flushes them again, whatever the file holds.
    // With Pokedex::Rebuild, a ROM's Pokédex is rebuilt as the record leaves
    // it in the same transaction (SaveTransaction): a Pokédex that cannot be
    // rebuilt refuses the save, with nothing written, and one that is rewritten
    // has `file` identified again, its header and FAT being new;
    // SaveOutcome::pokedex tells what the rebuild did.
    SaveOutcome save(RouteForm& form, OpenedArchive& file, OnConflict onConflict = OnConflict::Refuse,
                     SaveTransaction::Pokedex pokedex = SaveTransaction::Pokedex::Leave);

    // The record as a save would write it now, without writing anything: the
    // file's record as it is now with the values of the boxes laid over it,
    // and the form words of the FORMS lists the user changed.
    // Throws RouteError, as a save refuses, when a box holds what cannot be
    // saved or the record cannot be read.
    [[nodiscard]] RecordBytes composed(const RouteForm& form, const EncounterFile& file) const;

    // Shows the fields and form words of `record` in the boxes and the FORMS
    // lists as a load does, while what the file held stays what they are
    // compared with: those that differ from it are unsaved edits, a form word
    // that is no choice of its list included. For a route that is loaded.
    void fill(RouteForm& form, const RecordBytes& record);

    // False before the first load and after a load that failed.
    [[nodiscard]] bool isLoaded() const noexcept { return loaded_; }
    // True when a box of the loaded route would save another value than the file
    // held when the route was loaded or last saved, holds text a save refuses,
    // or was written by a save that may not have reached the disk. False when
    // no route is loaded.
    [[nodiscard]] bool hasEdits(const RouteForm& form) const;
    // Whether one box differs from what was loaded or last saved (or holds
    // what cannot be saved): the check of hasEdits for that box alone.
    [[nodiscard]] bool differs(const RouteForm& form, ControlRef box) const;
    // Whether a FORMS list would save another word than the file held when the
    // route was loaded or last saved (or a failed write may have left it half
    // done).
    [[nodiscard]] bool formsDiffer(const RouteForm& form) const;
    // Whether one FORMS list would save another word than the file held when
    // the route was loaded or last saved (or a failed write may have left it
    // half done).
    [[nodiscard]] bool formDiffers(const RouteForm& form, FormWords::Word word) const;
    // The value of the box's field, and a form word, as the file held them
    // when the route was loaded or last saved: what the boxes are compared
    // with. 0 before a load.
    [[nodiscard]] std::int64_t storedValue(ControlRef box) const;
    [[nodiscard]] std::uint32_t storedFormWord(FormWords::Word word) const;
    // Takes `value` for what the file held in the box's field when the user's
    // edits began, though the route was loaded since: the file's present
    // value then counts as another program's change, which the next save
    // asks about when the user's value differs from it. For edits given back
    // after the program was ended (RouteRestore); a box of no field is ignored.
    void assumeEditedFrom(ControlRef box, std::int64_t value);
    // Why a save would refuse what the box holds, in the words of the save's
    // warning ("SURF, slot 2: the lowest level 60 is above the highest, 30.");
    // empty when it would not, and always before a load. A water level is
    // judged with its partner.
    [[nodiscard]] std::string problemOf(const RouteForm& form, ControlRef box) const;
    [[nodiscard]] ArchiveOffset blockOffset() const noexcept { return blockOffset_; }
    // How many bytes the last save that succeeded wrote (from the first changed
    // field's first byte to the last one's last); 0 when it changed nothing.
    [[nodiscard]] std::size_t bytesLastWritten() const noexcept { return bytesLastWritten_; }

    // How load and save check the opened file against what Open found, before
    // they read the record: a file of another device or inode at the path is
    // refused ("it was replaced since it was opened; open it again"), and so is
    // one of another length; a changed modification time has the file's
    // header and member table checked again (a file copied over the open one).
    // The identity is then brought up to date. Throws ArchiveError.
    static void checkFile(OpenFile& opened, OpenedArchive& file, ArchiveOffset blockOffset);

private:
    // The file opened to be looked at: for editing when a journal beside it
    // holds a write to finish, else for reading.
    [[nodiscard]] std::unique_ptr<OpenFile> openForLooking(const std::filesystem::path& path) const;

    using Values = std::array<std::int64_t, RouteBlockLayout::FieldCount>;
    // The value of every field as the save is to write it, the text of every
    // number box as it was read, and the problems that stop the save, one line
    // each; every box is read once.
    struct Plan {
        Values values{};
        std::array<std::string, RouteBlockLayout::FieldCount> texts;
        std::string problems;
    };
    [[nodiscard]] Plan plan(const RouteForm& form) const;
    // The value field i is to be written with, or the problem that stops it;
    // the text of a number box goes to text.
    [[nodiscard]] std::string planField(const RouteForm& form, std::size_t i, std::int64_t& value,
                                        std::string& text) const;
    void show(RouteForm& form, std::size_t i, std::int64_t value) const;
    [[nodiscard]] RouteError partlyWritten(const ArchiveError& error) const;
    // After a write that may have changed a ROM's header, FAT or length: `file`
    // as the opened file is now, so that the next save finds the file it expects.
    static void identifyAgain(OpenFile& opened, OpenedArchive& file);
    using FormValues = std::array<std::uint32_t, FormWords::WordCount>;
    // The form words as the FORMS lists would save them.
    [[nodiscard]] FormValues planForms(const RouteForm& form) const;

    FileAccess& files_;
    bool loaded_ = false;
    ArchiveOffset blockOffset_ = 0;
    // The value of every field in the record as loaded or as the last save
    // left it: what the file holds, as far as this window knows.
    Values stored_{};
    // The fields a failed write or flush may have left half done.
    std::bitset<RouteBlockLayout::FieldCount> unsure_;
    // The form words as loaded or as the last save left them; a save writes a
    // word only where the user's choice gives another value, as for the fields.
    FormValues storedForms_{};
    std::bitset<FormWords::WordCount> formsUnsure_;
    // The word a FORMS list's own entry stands for, and what a choice of East
    // keeps when it is East already: the stored word, or the word a fill
    // (a paste) showed, which a save then writes.
    FormValues shownForms_{};
    std::size_t bytesLastWritten_ = 0;
};

} // namespace fernwick
