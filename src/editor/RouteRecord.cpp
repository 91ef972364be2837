#include "editor/RouteRecord.h"

#include "data/EncounterArchive.h"
#include "data/HexFunctions.h"
#include "data/RouteTable.h"
#include "data/SpeciesTable.h"
#include "editor/NumberText.h"

#include <string_view>

namespace fernwick {

namespace {

constexpr std::int64_t RateCeiling = 255;
constexpr std::string_view NothingWritten = "Nothing was written.";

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

} // namespace

RouteRecord::RouteRecord(FieldWritten afterFieldWritten)
    : afterFieldWritten_(std::move(afterFieldWritten)) {}

void RouteRecord::load(RouteForm& form, const std::filesystem::path& archivePath,
                       ArchiveOffset blockOffset) {
    loaded_ = false;
    blockOffset_ = blockOffset;
    offsets_ = RouteBlockLayout::absoluteOffsets(blockOffset);
    unnamedSpecies_ = {};
    try {
        // A file that went missing or lost its tail since Open is caught here,
        // before a single box shows a value of it.
        EncounterArchive::requireRange(archivePath, blockOffset, RouteBlockLayout::BlockLength,
                                       EncounterArchive::Access::Read);
        readFields(form, archivePath);
    } catch (const ArchiveError& error) {
        throw RouteError("Could not read " + routeLabel(blockOffset) + " from the archive " +
                             inQuotes(archivePath.string()) + ": " + sentence(error.reason()) + "\n" +
                             std::string(NothingWritten),
                         0);
    }
    loaded_ = true;
}

void RouteRecord::readFields(RouteForm& form, const std::filesystem::path& archivePath) {
    const auto& fields = RouteBlockLayout::fields();
    {
        EncounterArchive archive(archivePath, EncounterArchive::Access::Read);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fields[i].kind == FieldKind::Rate) {
                form.setText(fields[i].control, std::to_string(archive.readByte(offsets_[i])));
            }
        }
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const RouteField& field = fields[i];
        switch (field.kind) {
        case FieldKind::Rate:
            break;
        case FieldKind::Species: {
            const SpeciesNumber number = HexFunctions::ReadWord(archivePath, offsets_[i]);
            if (isNamed(number)) {
                form.showSpecies(field.control, number);
            } else {
                unnamedSpecies_[i] = number;
                form.showSpeciesText(field.control, unnamedSpeciesText(number));
            }
            break;
        }
        case FieldKind::WalkingLevel:
            form.setText(field.control, std::to_string(HexFunctions::ReadWord(archivePath, offsets_[i])));
            break;
        case FieldKind::WaterMaxLevel:
        case FieldKind::WaterMinLevel:
            form.setText(field.control, std::to_string(HexFunctions::ReadByte(archivePath, offsets_[i])));
            break;
        }
    }
}

void RouteRecord::save(const RouteForm& form, const std::filesystem::path& archivePath) const {
    if (!loaded_) {
        throw RouteError("No route is loaded, so there is nothing to save. " + std::string(NothingWritten), 0);
    }
    const std::string route = routeLabel(blockOffset_);
    const std::string archive = inQuotes(archivePath.string());

    // Everything that can be known before the first write is checked first, so a
    // refused save leaves the file exactly as it was.
    std::string problems;
    try {
        EncounterArchive::requireRange(archivePath, blockOffset_, RouteBlockLayout::BlockLength,
                                       EncounterArchive::Access::ReadWrite);
    } catch (const ArchiveError& error) {
        problems += "The archive: " + sentence(error.reason()) + "\n";
    }
    const Plan values = plan(form);
    problems += values.problems;
    if (!problems.empty()) {
        throw RouteError("Could not save " + route + " to the archive " + archive + ":\n" + problems +
                             std::string(NothingWritten),
                         0);
    }

    int written = 0;
    const auto failed = [&](const std::string& reason) {
        if (written == 0) {
            return RouteError("Could not save " + route + " to the archive " + archive + ": " +
                                  sentence(reason) + "\n" + std::string(NothingWritten),
                              0);
        }
        return RouteError("Saving " + route + " to the archive " + archive +
                              " stopped part-way: " + sentence(reason) +
                              "\nThe archive was changed: " + std::to_string(written) + " of the " +
                              std::to_string(RouteBlockLayout::FieldCount) +
                              " fields of the route were written; the others keep their earlier values.",
                          written);
    };
    try {
        writeFields(values, archivePath, written);
    } catch (const ArchiveError& error) {
        throw failed(error.reason());
    } catch (const std::exception& error) {
        throw failed(error.what());
    }
}

RouteRecord::Plan RouteRecord::plan(const RouteForm& form) const {
    Plan result;
    const auto& fields = RouteBlockLayout::fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const ControlRef box = fields[i].control;
        switch (fields[i].kind) {
        case FieldKind::Rate: {
            // A rate box emptied just before the save is written as 0, the value
            // it gets when it loses the focus.
            const std::string text = form.text(box);
            const std::optional<std::int64_t> rate = text.empty() ? 0 : StrictNumber(text);
            if (rate && *rate <= RateCeiling) {
                result.values[i] = *rate;
            } else {
                result.problems += boxCaption(box) + ": " + inQuotes(text) + " is not a rate from 0 to 255.\n";
            }
            break;
        }
        case FieldKind::WalkingLevel:
        case FieldKind::WaterMaxLevel:
        case FieldKind::WaterMinLevel:
            // An empty level, like a level of 0, is written as 0.
            result.values[i] = LeadingNumber(form.text(box));
            break;
        case FieldKind::Species: {
            const SpeciesNumber selected = form.selectedSpecies(box);
            const std::optional<SpeciesNumber>& unnamed = unnamedSpecies_[i];
            const std::string text = form.speciesText(box);
            if (isNamed(selected)) {
                result.values[i] = selected;
            } else if (unnamed && text == unnamedSpeciesText(*unnamed)) {
                // Untouched since the load: the stored number goes back as it was.
                result.values[i] = *unnamed;
            } else if (text.empty()) {
                result.problems += boxCaption(box) + ": no species is chosen.\n";
            } else {
                result.problems += boxCaption(box) + ": " + inQuotes(text) + " is not a species name.\n";
            }
            break;
        }
        }
    }
    return result;
}

void RouteRecord::writeFields(const Plan& plan, const std::filesystem::path& archivePath,
                              int& written) const {
    const auto& fields = RouteBlockLayout::fields();
    const auto done = [&] {
        ++written;
        if (afterFieldWritten_) {
            afterFieldWritten_(written);
        }
    };
    {
        EncounterArchive archive(archivePath, EncounterArchive::Access::ReadWrite);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fields[i].kind == FieldKind::Rate) {
                archive.writeByte(offsets_[i], static_cast<std::uint8_t>(plan.values[i]));
                done();
            }
        }
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].kind == FieldKind::Rate) {
            continue;
        }
        const std::string value = std::to_string(plan.values[i]);
        if (fields[i].width == 2) {
            HexFunctions::WriteWord(archivePath, offsets_[i], value);
        } else {
            HexFunctions::WriteByte(archivePath, offsets_[i], value);
        }
        done();
    }
}

} // namespace fernwick
