// The route that is loaded into the window: where its fields lie in the archive,
// how they reach the boxes and how the boxes are written back.
#pragma once

#include "data/ArchiveOffset.h"
#include "data/RouteBlockLayout.h"
#include "editor/RouteError.h"
#include "editor/RouteForm.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>

namespace fernwick {

// The window keeps the archive path (only a successful Open changes it) and
// passes it to every load and save; this class keeps what the load found.
class RouteRecord {
public:
    // Runs after each field a save writes, with the count written so far. Tests
    // use it to change the file in the middle of a save.
    using FieldWritten = std::function<void(int fieldsWritten)>;

    explicit RouteRecord(FieldWritten afterFieldWritten = {});

    // Reads the route whose 424-byte block starts at blockOffset into the form:
    // the five rates in one opening of the archive, then every other field in
    // its own, each box set as its value arrives. A species number with no name
    // is shown as "#" and the number. Before reading, checks that the archive can
    // be opened and holds the whole block. Throws RouteError naming the route,
    // the file and the reason; the record then holds no route.
    void load(RouteForm& form, const std::filesystem::path& archivePath, ArchiveOffset blockOffset);

    // Writes the 109 fields of the loaded route back at the offsets the load
    // found. Before writing, checks that the archive can be opened for writing and
    // holds the whole block, that every species box names a species (or still
    // shows the unnamed number it was loaded with) and that every rate box holds
    // 0 to 255 or nothing; a failed check throws RouteError listing every problem,
    // with nothing written. A write that fails later throws RouteError telling how
    // many fields were written.
    void save(const RouteForm& form, const std::filesystem::path& archivePath) const;

    // False before the first load and after a load that failed.
    [[nodiscard]] bool isLoaded() const noexcept { return loaded_; }
    [[nodiscard]] ArchiveOffset blockOffset() const noexcept { return blockOffset_; }
    // Absolute offset of every field, indexed like RouteBlockLayout::fields().
    [[nodiscard]] const std::array<ArchiveOffset, RouteBlockLayout::FieldCount>& offsets() const noexcept {
        return offsets_;
    }

private:
    // The value of every field as the save is to write it, or the problems that
    // stop the save, one line each.
    struct Plan {
        std::array<std::int64_t, RouteBlockLayout::FieldCount> values{};
        std::string problems;
    };
    [[nodiscard]] Plan plan(const RouteForm& form) const;
    void readFields(RouteForm& form, const std::filesystem::path& archivePath);
    // Counts each field written in `written`, so the count outlives a failure;
    // throws what the data layer throws.
    void writeFields(const Plan& plan, const std::filesystem::path& archivePath, int& written) const;

    FieldWritten afterFieldWritten_;
    bool loaded_ = false;
    ArchiveOffset blockOffset_ = 0;
    std::array<ArchiveOffset, RouteBlockLayout::FieldCount> offsets_{};
    // The number each species field was loaded with when it has no name; a save
    // writes it back while the box still shows it.
    std::array<std::optional<SpeciesNumber>, RouteBlockLayout::FieldCount> unnamedSpecies_{};
};

} // namespace fernwick
