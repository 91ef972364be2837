#include "editor/RouteRecord.h"

#include "data/files/FileMode.h"
#include "data/files/LittleEndian.h"
#include "data/files/ReasonText.h"
#include "data/files/SystemCalls.h"
#include "data/files/WriteJournal.h"
#include "data/formats/SaveTransaction.h"
#include "data/game/RouteTable.h"
#include "data/game/SpeciesTable.h"
#include "data/record/FormWords.h"
#include "data/record/RouteBlockLayout.h"
#include "editor/FieldCaptions.h"
#include "editor/FieldRules.h"
#include "editor/NumberText.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

namespace fernwick {

namespace {

using FieldRules::RateCeiling;
constexpr std::string_view NothingWritten = "Nothing was written.";
constexpr std::string_view NothingChanged = "Nothing was changed.";

std::string inQuotes(std::string_view text) {
    return "\u201C" + std::string(text) + "\u201D";
}

using ReasonText::sentence;

// Names repeat in the route table (eighteen "Solaceon Ruins"), so the place of
// the record goes with the name.
std::string routeLabel(ArchiveOffset blockOffset) {
    const std::string place = "record at byte " + std::to_string(blockOffset);
    if (const std::optional<int> row = RouteTable::rowOf(blockOffset)) {
        return "the route " + inQuotes(RouteTable::name(*row)) + " (" + place + ")";
    }
    return "the route of the " + place;
}

std::string unnamedSpeciesText(std::int64_t number) {
    // Appended rather than built with operator+: GCC 12 at -O3 reports a false
    // overlap in the inlined copy of "#" + std::to_string(number).
    std::string text(1, '#');
    text += std::to_string(number);
    return text;
}

bool isNamed(std::int64_t number) {
    return number >= 0 && number < SpeciesTable::NameCount;
}

// A species is the 32-bit word the game reads: the field's word and the word
// after it, which is 0 in the games' own data. Every other field is read at its
// width.
std::int64_t fieldValue(const RecordBytes& record, const RouteField& field) {
    if (field.kind == FieldKind::Species) {
        return LittleEndian::read32(record, static_cast<std::size_t>(field.relativeOffset));
    }
    return RouteBlockLayout::read(record, field);
}

void storeField(RecordBytes& record, const RouteField& field, std::int64_t value) {
    if (field.kind == FieldKind::Species) {
        LittleEndian::write(record, static_cast<std::size_t>(field.relativeOffset), 4,
                            static_cast<std::uint32_t>(value));
    } else {
        // The lowest byte or word of the value, as wide as its field.
        RouteBlockLayout::write(record, field, static_cast<std::uint32_t>(value));
    }
}

// The bytes a field's value takes in the record: a species its whole word.
std::size_t storedWidth(const RouteField& field) {
    return field.kind == FieldKind::Species ? 4 : static_cast<std::size_t>(field.width);
}

// A value as its box shows it.
std::string shownValue(const RouteField& field, std::int64_t value) {
    if (field.kind != FieldKind::Species) {
        return std::to_string(value);
    }
    return isNamed(value) ? std::string(SpeciesTable::name(static_cast<SpeciesNumber>(value)))
                          : unnamedSpeciesText(value);
}

// The texts of the number boxes as a plan read them, for the level checks, so
// that a save reads each box once.
class PlannedTexts final : public NumberBoxes {
public:
    explicit PlannedTexts(const std::array<std::string, RouteBlockLayout::FieldCount>& texts) : texts_(texts) {}
    [[nodiscard]] std::string text(ControlRef box) const override {
        const int i = RouteBlockLayout::fieldIndexOf(box);
        return i < 0 ? std::string() : texts_[static_cast<std::size_t>(i)];
    }
    void setText(ControlRef, const std::string&) override {}

private:
    const std::array<std::string, RouteBlockLayout::FieldCount>& texts_;
};

// The record's place in the file, once the file is known to hold all of it and
// to be as long as when it was opened; a file replaced by a longer one would
// put the record somewhere else.
std::uint64_t checkedRecordOffset(const OpenFile& opened, const EncounterFile& file, ArchiveOffset blockOffset) {
    const std::uint64_t offset = file.recordOffset(blockOffset);
    const std::uint64_t needed = offset + RecordLength;
    if (opened.size() < needed) {
        throw ArchiveError(file.path, "the file is " + std::to_string(opened.size()) +
                                          " bytes long, but this route needs " + std::to_string(needed));
    }
    if (opened.size() != file.fileLength) {
        throw ArchiveError(file.path, "the file is " + std::to_string(opened.size()) + " bytes long now, not " +
                                          std::to_string(file.fileLength) +
                                          " as when it was opened; open it again to edit it");
    }
    return offset;
}

// A form word of a record, as the game reads it: 32 bits, lowest byte first.
std::uint32_t formWord(const RecordBytes& record, FormWords::Word word) {
    return LittleEndian::read32(record, static_cast<std::size_t>(FormWords::offset(word)));
}

} // namespace

RouteRecord::RouteRecord(FileAccess& files) : files_(files) {}

OpenedArchive RouteRecord::open(const std::filesystem::path& path) const {
    try {
        const std::unique_ptr<OpenFile> opened = openForLooking(path);
        OpenedArchive found{EncounterFile::identify(*opened, path), opened->identity()};
        return found;
    } catch (const ArchiveError& error) {
        // An opening writes only to finish a cut write from its journal, which
        // its reason tells of.
        throw RouteError("Could not open " + inQuotes(path.string()) + ": " + sentence(error.reason()) +
                             (error.mayHaveWritten() ? std::string() : "\n" + std::string(NothingChanged)),
                         false);
    }
}

std::unique_ptr<OpenFile> RouteRecord::openForLooking(const std::filesystem::path& path) const {
    // An opening for reading refuses while an earlier write's journal lies
    // beside the file; one for editing finishes that write, when it may.
    if (WriteJournal::present(path)) {
        try {
            return files_.open(path, FileAccess::Mode::ReadWrite);
        } catch (const ArchiveError&) {
            // A file that cannot be written: the opening for reading says so,
            // and that the write cannot be finished without write permission.
            if (!SystemCalls::mayWrite(path)) {
                return files_.open(path, FileAccess::Mode::Read);
            }
            throw;
        }
    }
    return files_.open(path, FileAccess::Mode::Read);
}

bool RouteRecord::canWrite(const std::filesystem::path& path) const {
    // A file whose mode gives no one the right to write it is read-only, for
    // a user whose rights pass over the mode (root) too: its owner made it so.
    if (FileMode::forbidsWriting(path))
        return false;
    try {
        return files_.open(path, FileAccess::Mode::ReadWrite) != nullptr;
    } catch (const ArchiveError&) {
        return false;
    }
}

void RouteRecord::checkFile(OpenFile& opened, OpenedArchive& file, ArchiveOffset blockOffset) {
    const FileIdentity now = opened.identity();
    if (!now.sameFile(file.identity)) {
        throw ArchiveError(file.path, "it was replaced since it was opened; open it again");
    }
    checkedRecordOffset(opened, file, blockOffset);
    // Another program wrote to the file, or copied another over it: what Open
    // checked is checked again. An unchanged time needs no reading.
    if (now.modified != file.identity.modified) {
        if (EncounterFile::identify(opened, file.path, file.game) != file) {
            throw ArchiveError(file.path, "it is no longer the file that was opened: its header changed. Open it "
                                          "again to edit it");
        }
    }
    file.identity = now;
}

void RouteRecord::load(RouteForm& form, OpenedArchive& file, ArchiveOffset blockOffset) {
    loaded_ = false;
    blockOffset_ = blockOffset;
    RecordBytes record{};
    try {
        // A file that went missing, lost its tail or was replaced since Open is
        // caught here, before a single box shows a value of it.
        const std::unique_ptr<OpenFile> opened = files_.open(file.path, FileAccess::Mode::Read);
        checkFile(*opened, file, blockOffset);
        record = file.readRecord(*opened, blockOffset);
    } catch (const ArchiveError& error) {
        throw RouteError("Could not read " + routeLabel(blockOffset) + " from the archive " +
                             inQuotes(file.path.string()) + ": " + sentence(error.reason()) + "\n" +
                             std::string(NothingChanged),
                         false);
    }
    const auto& fields = RouteBlockLayout::fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        stored_[i] = fieldValue(record, fields[i]);
        show(form, i, stored_[i]);
    }
    for (const FormWords::Word word : FormWords::Words) {
        const auto w = static_cast<std::size_t>(word);
        storedForms_[w] = formWord(record, word);
        shownForms_[w] = storedForms_[w];
        form.showFormWord(word, storedForms_[w]);
    }
    unsure_.reset();
    formsUnsure_.reset();
    loaded_ = true;
}

bool RouteRecord::hasEdits(const RouteForm& form) const {
    if (!loaded_) {
        return false;
    }
    const Plan values = plan(form);
    return !values.problems.empty() || values.values != stored_ || unsure_.any() || formsDiffer(form);
}

bool RouteRecord::formsDiffer(const RouteForm& form) const {
    return loaded_ && (planForms(form) != storedForms_ || formsUnsure_.any());
}

bool RouteRecord::formDiffers(const RouteForm& form, FormWords::Word word) const {
    const auto w = static_cast<std::size_t>(word);
    return loaded_ &&
           (FormWords::valueToWrite(word, form.formChoice(word), shownForms_[w]) != storedForms_[w] ||
            formsUnsure_[w]);
}

std::int64_t RouteRecord::storedValue(ControlRef box) const {
    const int field = RouteBlockLayout::fieldIndexOf(box);
    return field < 0 ? 0 : stored_[static_cast<std::size_t>(field)];
}

std::uint32_t RouteRecord::storedFormWord(FormWords::Word word) const {
    return storedForms_[static_cast<std::size_t>(word)];
}

void RouteRecord::assumeEditedFrom(ControlRef box, std::int64_t value) {
    if (const int field = RouteBlockLayout::fieldIndexOf(box); field >= 0) {
        stored_[static_cast<std::size_t>(field)] = value;
    }
}

RouteRecord::FormValues RouteRecord::planForms(const RouteForm& form) const {
    FormValues words{};
    for (const FormWords::Word word : FormWords::Words) {
        const auto w = static_cast<std::size_t>(word);
        words[w] = FormWords::valueToWrite(word, form.formChoice(word), shownForms_[w]);
    }
    return words;
}

void RouteRecord::show(RouteForm& form, std::size_t i, std::int64_t value) const {
    const RouteField& field = RouteBlockLayout::fields()[i];
    if (field.kind != FieldKind::Species) {
        form.showStoredText(field.control, std::to_string(value));
    } else if (isNamed(value)) {
        form.showSpecies(field.control, static_cast<SpeciesNumber>(value));
    } else {
        form.showSpeciesText(field.control, unnamedSpeciesText(value));
    }
}

RecordBytes RouteRecord::composed(const RouteForm& form, const EncounterFile& file) const {
    const std::string route = routeLabel(blockOffset_);
    if (!loaded_) {
        throw RouteError("No route is loaded.", false);
    }
    const Plan values = plan(form);
    if (!values.problems.empty()) {
        throw RouteError(route + " holds what cannot be saved:\n" + values.problems, false);
    }
    RecordBytes record{};
    try {
        const std::unique_ptr<OpenFile> opened = files_.open(file.path, FileAccess::Mode::Read);
        record = file.readRecord(*opened, blockOffset_);
    } catch (const ArchiveError& error) {
        throw RouteError("Could not read " + route + " from the archive " + inQuotes(file.path.string()) + ": " +
                             sentence(error.reason()),
                         false);
    }
    const auto& fields = RouteBlockLayout::fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        RouteBlockLayout::write(record, fields[i], static_cast<std::uint32_t>(values.values[i]));
    }
    // A FORMS list the user changed gives its word, as a save writes it; the
    // others keep what the file holds now.
    const FormValues forms = planForms(form);
    for (const FormWords::Word word : FormWords::Words) {
        const auto w = static_cast<std::size_t>(word);
        if (forms[w] != storedForms_[w])
            LittleEndian::write(record, static_cast<std::size_t>(FormWords::offset(word)), 4, forms[w]);
    }
    return record;
}

void RouteRecord::fill(RouteForm& form, const RecordBytes& record) {
    const auto& fields = RouteBlockLayout::fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        show(form, i, fieldValue(record, fields[i]));
    }
    for (const FormWords::Word word : FormWords::Words) {
        shownForms_[static_cast<std::size_t>(word)] = formWord(record, word);
        form.showFormWord(word, formWord(record, word));
    }
}

void RouteRecord::identifyAgain(OpenFile& opened, OpenedArchive& file) {
    if (opened.size() == file.fileLength && file.kind != EncounterFile::Kind::Rom) {
        return;
    }
    try {
        static_cast<EncounterFile&>(file) = EncounterFile::identify(opened, file.path, file.game);
    } catch (const ArchiveError&) {
        // The next load or save finds the file changed and says so.
    }
}

SaveOutcome RouteRecord::save(RouteForm& form, OpenedArchive& file, OnConflict onConflict,
                              SaveTransaction::Pokedex pokedex) {
    if (!loaded_) {
        throw RouteError("No route is loaded, so there is nothing to save. " + std::string(NothingWritten), false);
    }
    const std::string route = routeLabel(blockOffset_);
    const std::string archive = inQuotes(file.path.string());
    const auto refused = [&](const std::string& problems) {
        return RouteError("Could not save " + route + " to the archive " + archive + ":\n" + problems +
                              std::string(NothingWritten),
                          false);
    };
    const auto& fields = RouteBlockLayout::fields();

    // Everything that can be known before the write is checked first, so a
    // refused save leaves the file exactly as it was.
    const Plan values = plan(form);
    std::bitset<RouteBlockLayout::FieldCount> changed = unsure_;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        changed[i] = changed[i] || values.values[i] != stored_[i];
    }
    const FormValues forms = planForms(form);
    std::bitset<FormWords::WordCount> formsChanged = formsUnsure_;
    for (std::size_t w = 0; w < forms.size(); ++w) {
        formsChanged[w] = formsChanged[w] || forms[w] != storedForms_[w];
    }
    std::string problems;
    std::unique_ptr<OpenFile> opened;
    RecordBytes now{};
    try {
        opened = files_.open(file.path, FileAccess::Mode::ReadWrite);
        checkFile(*opened, file, blockOffset_);
        now = file.readRecord(*opened, blockOffset_);
    } catch (const ArchiveError& error) {
        problems += "The archive: " + sentence(error.reason()) + "\n";
    }
    problems += values.problems;
    problems += FieldRules::LevelProblems(PlannedTexts(values.texts), [&](ControlRef box) {
        return changed[static_cast<std::size_t>(RouteBlockLayout::fieldIndexOf(box))];
    });
    if (!problems.empty()) {
        throw refused(problems);
    }

    // The file as it is now against the record as loaded: what another program
    // changed meanwhile is kept, unless the user changed it too.
    SaveOutcome outcome;
    std::vector<RouteConflict::Field> conflicts;
    Values inFile{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        inFile[i] = fieldValue(now, fields[i]);
        if (inFile[i] == stored_[i]) {
            continue;
        }
        if (!changed[i]) {
            outcome.keptFromFile.push_back(fields[i].control);
        } else if (!unsure_[i] && inFile[i] != values.values[i]) {
            // A field this window may have half written is its own change.
            conflicts.push_back({fields[i].control, shownValue(fields[i], inFile[i]),
                                 shownValue(fields[i], values.values[i])});
        }
    }
    // A form word only another program changed is kept from the file.
    std::vector<FormWords::Word> formsKept;
    for (const FormWords::Word word : FormWords::Words) {
        const auto w = static_cast<std::size_t>(word);
        if (!formsChanged[w] && formWord(now, word) != storedForms_[w]) {
            formsKept.push_back(word);
        }
    }
    if (!conflicts.empty() && onConflict == OnConflict::Refuse) {
        std::string label = route;
        label.front() = 'T'; // "The route ..." begins the sentence
        throw RouteConflict(label + " was changed by another program since it was loaded. " +
                                std::string(NothingWritten),
                            std::move(conflicts));
    }

    // Only the changed fields take the boxes' values; every other byte comes
    // from the file as it is now. The span from the first to the last changed
    // byte is written even where the file seems to hold it already, since a
    // failed flush may have left the bytes in memory and not on the disk.
    RecordBytes after = now;
    std::size_t first = RecordLength;
    std::size_t end = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (changed[i]) {
            storeField(after, fields[i], values.values[i]);
            const auto at = static_cast<std::size_t>(fields[i].relativeOffset);
            first = std::min(first, at);
            end = std::max(end, at + storedWidth(fields[i]));
        }
    }
    for (const FormWords::Word word : FormWords::Words) {
        const auto w = static_cast<std::size_t>(word);
        if (formsChanged[w]) {
            const auto at = static_cast<std::size_t>(FormWords::offset(word));
            LittleEndian::write(after, at, 4, forms[w]);
            first = std::min(first, at);
            end = std::max(end, at + 4);
        }
    }
    // The record's bytes and, when asked, a ROM's Pokédex as the record leaves
    // it: everything checked and built first, then one write and one flush.
    std::vector<SpanWrite> pieces;
    if (first < end) {
        pieces.push_back({file.recordOffset(blockOffset_) + first,
                          std::span<const std::uint8_t>(after).subspan(first, end - first)});
    }
    const SaveTransaction::Plan transaction = [&] {
        try {
            return SaveTransaction::prepare(*opened, file, pieces, pokedex);
        } catch (const SaveTransaction::PokedexNotRebuilt& error) {
            throw refused("The Pok\u00e9dex cannot be rebuilt with the route: " + sentence(error.reason()) +
                          " Turn off Edit \u203A Rebuild Pok\u00e9dex areas after saving to save the route "
                          "alone.\n");
        } catch (const ArchiveError& error) {
            throw refused("The archive: " + sentence(error.reason()) + "\n");
        }
    }();
    if (transaction.writes()) {
        try {
            transaction.write(*opened);
        } catch (const ArchiveError& error) {
            identifyAgain(*opened, file);
            if (!error.mayHaveWritten()) {
                throw refused("The archive: " + sentence(error.reason()) + "\n");
            }
            unsure_ |= changed;
            formsUnsure_ |= formsChanged;
            throw partlyWritten(error);
        }
        try {
            opened->flush();
        } catch (const ArchiveError& error) {
            // Some of the bytes may be on the disk and some not.
            identifyAgain(*opened, file);
            unsure_ |= changed;
            formsUnsure_ |= formsChanged;
            throw partlyWritten(error);
        }
        outcome.wrote = !pieces.empty();
        if (transaction.rewritesPokedex()) {
            // The header, the FAT and perhaps the length changed: the next save
            // checks the file against what it is now.
            identifyAgain(*opened, file);
        }
        try {
            // The write changed the modification time; without the new one the
            // next load or save checks the header again, which costs only time.
            file.identity = opened->identityNow();
        } catch (const ArchiveError&) {
        }
    }
    outcome.pokedex = transaction.pokedex();
    bytesLastWritten_ = first < end ? end - first : 0;
    outcome.recordBytes = bytesLastWritten_;
    unsure_.reset();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        stored_[i] = fieldValue(after, fields[i]);
    }
    formsUnsure_.reset();
    for (const FormWords::Word word : FormWords::Words) {
        storedForms_[static_cast<std::size_t>(word)] = formWord(after, word);
    }
    shownForms_ = storedForms_;
    for (const FormWords::Word word : formsKept) {
        form.showFormWord(word, storedForms_[static_cast<std::size_t>(word)]);
    }
    for (const ControlRef box : outcome.keptFromFile) {
        show(form, static_cast<std::size_t>(RouteBlockLayout::fieldIndexOf(box)), inFile[static_cast<std::size_t>(RouteBlockLayout::fieldIndexOf(box))]);
    }
    return outcome;
}

RouteError RouteRecord::partlyWritten(const ArchiveError& error) const {
    std::string route = routeLabel(blockOffset_);
    route.front() = 'T'; // "The route ..." begins the sentence
    return RouteError(route + " could not be written to the archive " + inQuotes(error.path().string()) + ": " +
                          sentence(error.reason()) + " The route may be partly written.",
                      true);
}

RouteRecord::Plan RouteRecord::plan(const RouteForm& form) const {
    Plan result;
    for (std::size_t i = 0; i < RouteBlockLayout::FieldCount; ++i) {
        result.problems += planField(form, i, result.values[i], result.texts[i]);
    }
    return result;
}

bool RouteRecord::differs(const RouteForm& form, ControlRef box) const {
    const int field = RouteBlockLayout::fieldIndexOf(box);
    if (!loaded_ || field < 0) {
        return false;
    }
    const auto i = static_cast<std::size_t>(field);
    std::int64_t value = 0;
    std::string text;
    return !planField(form, i, value, text).empty() || value != stored_[i] || unsure_[i];
}

std::string RouteRecord::problemOf(const RouteForm& form, ControlRef box) const {
    const int field = RouteBlockLayout::fieldIndexOf(box);
    if (!loaded_ || field < 0) {
        return {};
    }
    const auto i = static_cast<std::size_t>(field);
    std::int64_t value = 0;
    std::string text;
    std::string problem = planField(form, i, value, text);
    if (!problem.empty() || RouteBlockLayout::fields()[i].kind == FieldKind::Species ||
        RouteBlockLayout::fields()[i].kind == FieldKind::Rate) {
        return problem;
    }
    // The level rules of a save (FieldRules::LevelProblems), for this box and
    // its slot alone, so that a typed key costs two boxes' look.
    const auto changed = [&](ControlRef level) {
        const auto at = static_cast<std::size_t>(RouteBlockLayout::fieldIndexOf(level));
        return LeadingNumber(form.text(level)) != stored_[at] || unsure_[at];
    };
    const BoxKind kind = infoOf(box.array).box;
    if (LeadingNumber(text) == 0 && changed(box)) {
        const char* which = kind == BoxKind::MinimumLevel   ? "the lowest level"
                            : kind == BoxKind::MaximumLevel ? "the highest level"
                                                            : "the level";
        return boxCaption(box) + ": " + which + (text.empty() ? " is empty" : " is 0") + "; a level is 1 to " +
               std::to_string(FieldRules::LevelCeiling) + ".\n";
    }
    if (kind == BoxKind::WalkingLevel) {
        return {};
    }
    const ControlRef other = FieldRules::partner(box);
    const ControlRef lowestBox = kind == BoxKind::MinimumLevel ? box : other;
    const ControlRef highestBox = kind == BoxKind::MinimumLevel ? other : box;
    const std::int64_t lowest = LeadingNumber(form.text(lowestBox));
    const std::int64_t highest = LeadingNumber(form.text(highestBox));
    if (lowest > highest && (changed(box) || changed(other))) {
        return boxCaption(lowestBox) + ": the lowest level " + std::to_string(lowest) + " is above the highest, " +
               std::to_string(highest) + ".\n";
    }
    return {};
}

std::string RouteRecord::planField(const RouteForm& form, std::size_t i, std::int64_t& value,
                                   std::string& text) const {
    const RouteField& field = RouteBlockLayout::fields()[i];
    const ControlRef box = field.control;
    switch (field.kind) {
    case FieldKind::Rate: {
        // A rate box emptied just before the save is written as 0, the value
        // it gets when it loses the focus.
        text = form.text(box);
        const std::optional<std::int64_t> rate = text.empty() ? 0 : StrictNumber(text);
        if (rate && *rate <= RateCeiling) {
            value = *rate;
            return {};
        }
        return boxCaption(box) + ": " + inQuotes(text) + " is not a rate from 0 to " + std::to_string(RateCeiling) +
               ".\n";
    }
    case FieldKind::WalkingLevel:
    case FieldKind::WaterMaxLevel:
    case FieldKind::WaterMinLevel:
        // An empty level, like a level of 0, is written as 0.
        text = form.text(box);
        value = LeadingNumber(text);
        return {};
    case FieldKind::Species: {
        const SpeciesNumber selected = form.selectedSpecies(box);
        if (isNamed(selected)) {
            value = selected;
            return {};
        }
        const std::string shown = form.speciesText(box);
        if (!isNamed(stored_[i]) && shown == unnamedSpeciesText(stored_[i])) {
            // Untouched since the load: the stored number goes back as it was.
            value = stored_[i];
            return {};
        }
        if (shown.empty()) {
            return boxCaption(box) + ": no species is chosen.\n";
        }
        return boxCaption(box) + ": " + inQuotes(shown) + " is not a species name.\n";
    }
    }
    return {};
}

} // namespace fernwick
