#include "editor/RouteRecord.h"

#include "data/RouteBlockLayout.h"
#include "data/RouteTable.h"
#include "data/SpeciesTable.h"
#include "editor/FieldRules.h"
#include "editor/NumberText.h"

#include <algorithm>
#include <string_view>

namespace fernwick {

namespace {

using FieldRules::RateCeiling;
constexpr std::string_view NothingWritten = "Nothing was written.";
constexpr std::string_view NothingChanged = "Nothing was changed.";

// How many bytes a write of after over before covers: from the first byte that
// differs to the last, as EncounterFile::writeRecord writes them.
std::size_t writtenLength(const RecordBytes& before, const RecordBytes& after) {
    const auto first = std::mismatch(before.begin(), before.end(), after.begin()).first;
    if (first == before.end()) {
        return 0;
    }
    const auto last = std::mismatch(before.rbegin(), before.rend(), after.rbegin()).first;
    return static_cast<std::size_t>((before.rend() - last) - (first - before.begin()));
}

std::string inQuotes(std::string_view text) {
    return "\u201C" + std::string(text) + "\u201D";
}

// Reasons come from the file system or the data layer; they read as the end of
// a sentence here.
std::string sentence(std::string text) {
    if (text.empty()) {
        text = "the reason is unknown";
    }
    if (text.back() != '.') {
        text += '.';
    }
    return text;
}

// Names repeat in the route table (eighteen "Solaceon Ruins"), so the place of
// the record goes with the name.
std::string routeLabel(ArchiveOffset blockOffset) {
    const std::string place = "record at byte " + std::to_string(blockOffset);
    if (const std::optional<int> row = RouteTable::rowOf(blockOffset)) {
        return "the route " + inQuotes(RouteTable::name(*row)) + " (" + place + ")";
    }
    return "the route of the " + place;
}

std::string unnamedSpeciesText(SpeciesNumber number) {
    // Appended rather than built with operator+: GCC 12 at -O3 reports a false
    // overlap in the inlined copy of "#" + std::to_string(number).
    std::string text(1, '#');
    text += std::to_string(number);
    return text;
}

bool isNamed(SpeciesNumber number) {
    return number >= 0 && number < SpeciesTable::NameCount;
}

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

} // namespace

RouteRecord::RouteRecord(FileAccess& files) : files_(files) {}

EncounterFile RouteRecord::open(const std::filesystem::path& path) const {
    try {
        const std::unique_ptr<OpenFile> opened = files_.open(path, FileAccess::Mode::Read);
        return EncounterFile::identify(*opened, path);
    } catch (const ArchiveError& error) {
        throw RouteError("Could not open " + inQuotes(path.string()) + ": " + sentence(error.reason()) + "\n" +
                             std::string(NothingChanged),
                         false);
    }
}

bool RouteRecord::canWrite(const std::filesystem::path& path) const {
    try {
        return files_.open(path, FileAccess::Mode::ReadWrite) != nullptr;
    } catch (const ArchiveError&) {
        return false;
    }
}

void RouteRecord::load(RouteForm& form, const EncounterFile& file, ArchiveOffset blockOffset) {
    loaded_ = false;
    blockOffset_ = blockOffset;
    unnamedSpecies_ = {};
    RecordBytes record{};
    try {
        // A file that went missing, lost its tail or was replaced since Open is
        // caught here, before a single box shows a value of it.
        const std::unique_ptr<OpenFile> opened = files_.open(file.path, FileAccess::Mode::Read);
        checkedRecordOffset(*opened, file, blockOffset);
        record = file.readRecord(*opened, blockOffset);
    } catch (const ArchiveError& error) {
        throw RouteError("Could not read " + routeLabel(blockOffset) + " from the archive " +
                             inQuotes(file.path.string()) + ": " + sentence(error.reason()) + "\n" +
                             std::string(NothingChanged),
                         false);
    }
    show(form, record);
    // What the boxes show now: a level above the ceiling already reads 100.
    stored_ = plan(form).values;
    loaded_ = true;
}

bool RouteRecord::hasEdits(const RouteForm& form) const {
    if (!loaded_) {
        return false;
    }
    const Plan values = plan(form);
    return !values.problems.empty() || values.values != stored_;
}

void RouteRecord::show(RouteForm& form, const RecordBytes& record) {
    const auto& fields = RouteBlockLayout::fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const RouteField& field = fields[i];
        const auto value = static_cast<std::int32_t>(RouteBlockLayout::read(record, field));
        if (field.kind == FieldKind::Species) {
            const SpeciesNumber number = value;
            if (isNamed(number)) {
                form.showSpecies(field.control, number);
            } else {
                unnamedSpecies_[i] = number;
                form.showSpeciesText(field.control, unnamedSpeciesText(number));
            }
        } else {
            form.setText(field.control, std::to_string(value));
        }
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
    return record;
}

void RouteRecord::fill(RouteForm& form, const RecordBytes& record) {
    show(form, record);
}

void RouteRecord::save(const RouteForm& form, const EncounterFile& file) {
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

    // Everything that can be known before the write is checked first, so a
    // refused save leaves the file exactly as it was.
    std::string problems;
    std::unique_ptr<OpenFile> opened;
    RecordBytes before{};
    try {
        opened = files_.open(file.path, FileAccess::Mode::ReadWrite);
        checkedRecordOffset(*opened, file, blockOffset_);
        if (EncounterFile::identify(*opened, file.path, file.game) != file) {
            throw ArchiveError(file.path, "it is no longer the file that was opened: its header changed. Open it "
                                          "again to edit it");
        }
        before = file.readRecord(*opened, blockOffset_);
    } catch (const ArchiveError& error) {
        problems += "The archive: " + sentence(error.reason()) + "\n";
    }
    const Plan values = plan(form);
    problems += values.problems;
    problems += FieldRules::LevelProblems(form, [&](ControlRef box) {
        const auto i = static_cast<std::size_t>(RouteBlockLayout::fieldIndexOf(box));
        return values.values[i] != stored_[i];
    });
    if (!problems.empty()) {
        throw refused(problems);
    }

    // Every byte no field covers comes from the file as it is now.
    RecordBytes after = before;
    const auto& fields = RouteBlockLayout::fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The lowest byte or word of each value, as wide as its field.
        RouteBlockLayout::write(after, fields[i], static_cast<std::uint32_t>(values.values[i]));
    }

    bool wrote = false;
    try {
        wrote = file.writeRecord(*opened, blockOffset_, before, after);
    } catch (const ArchiveError& error) {
        if (!error.mayHaveWritten()) {
            throw refused("The archive: " + sentence(error.reason()) + "\n");
        }
        throw partlyWritten(error);
    }
    if (wrote) {
        try {
            opened->flush();
        } catch (const ArchiveError& error) {
            // Some of the bytes may be on the disk and some not.
            throw partlyWritten(error);
        }
    }
    stored_ = values.values;
    bytesLastWritten_ = wrote ? writtenLength(before, after) : 0;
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
        result.problems += planField(form, i, result.values[i]);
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
    return !planField(form, i, value).empty() || value != stored_[i];
}

std::string RouteRecord::problemOf(const RouteForm& form, ControlRef box) const {
    const int field = RouteBlockLayout::fieldIndexOf(box);
    if (!loaded_ || field < 0) {
        return {};
    }
    const auto i = static_cast<std::size_t>(field);
    std::int64_t value = 0;
    std::string problem = planField(form, i, value);
    if (!problem.empty() || RouteBlockLayout::fields()[i].kind == FieldKind::Species ||
        RouteBlockLayout::fields()[i].kind == FieldKind::Rate) {
        return problem;
    }
    // The level rules of a save (FieldRules::LevelProblems), for this box and
    // its slot alone, so that a typed key costs two boxes' look.
    const auto changed = [&](ControlRef level) {
        const auto at = static_cast<std::size_t>(RouteBlockLayout::fieldIndexOf(level));
        return LeadingNumber(form.text(level)) != stored_[at];
    };
    const BoxKind kind = infoOf(box.array).box;
    const std::string text = form.text(box);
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

std::string RouteRecord::planField(const RouteForm& form, std::size_t i, std::int64_t& value) const {
    const RouteField& field = RouteBlockLayout::fields()[i];
    const ControlRef box = field.control;
    switch (field.kind) {
    case FieldKind::Rate: {
        // A rate box emptied just before the save is written as 0, the value
        // it gets when it loses the focus.
        const std::string text = form.text(box);
        const std::optional<std::int64_t> rate = text.empty() ? 0 : StrictNumber(text);
        if (rate && *rate <= RateCeiling) {
            value = *rate;
            return {};
        }
        return boxCaption(box) + ": " + inQuotes(text) + " is not a rate from 0 to 255.\n";
    }
    case FieldKind::WalkingLevel:
    case FieldKind::WaterMaxLevel:
    case FieldKind::WaterMinLevel:
        // An empty level, like a level of 0, is written as 0.
        value = LeadingNumber(form.text(box));
        return {};
    case FieldKind::Species: {
        const SpeciesNumber selected = form.selectedSpecies(box);
        const std::optional<SpeciesNumber>& unnamed = unnamedSpecies_[i];
        if (isNamed(selected)) {
            value = selected;
            return {};
        }
        const std::string text = form.speciesText(box);
        if (unnamed && text == unnamedSpeciesText(*unnamed)) {
            // Untouched since the load: the stored number goes back as it was.
            value = *unnamed;
            return {};
        }
        if (text.empty()) {
            return boxCaption(box) + ": no species is chosen.\n";
        }
        return boxCaption(box) + ": " + inQuotes(text) + " is not a species name.\n";
    }
    }
    return {};
}

} // namespace fernwick
