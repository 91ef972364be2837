// Builds real encounter archives for the tests: a NARC container of 183 records
// of 424 bytes, record i starting at byte 1516 + 424 * i, with chosen field
// values and recognisable filler in every byte nobody set.
#pragma once

#include "data/files/ArchiveOffset.h"
#include "data/record/RecordGeometry.h"
#include "data/record/RouteBlockLayout.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace fernwick {

class FixtureArchive {
public:
    static constexpr int RecordCount = DiamondPearlPlatinumGeometry.recordCount;
    static constexpr std::int64_t RecordLength = DiamondPearlPlatinumGeometry.recordLength;
    static constexpr std::int64_t FileLength = DiamondPearlPlatinumGeometry.archiveLength(); // 79108

    // Header, allocation table, name table and image section, every record byte
    // holding filler(offset).
    FixtureArchive();

    // The filler of a byte nobody set: it differs from its neighbours and from
    // the byte at the same place in the next record.
    [[nodiscard]] static std::uint8_t filler(std::int64_t offset);

    // An archive whose every route loads and saves back unchanged: every level
    // from lowestLevel to 100, species a mix of named numbers and the filler
    // words (most of which name no species), rates the filler.
    [[nodiscard]] static FixtureArchive withSavableValues(int lowestLevel);

    void setByte(ArchiveOffset offset, std::uint8_t value);
    void setWord(ArchiveOffset offset, std::uint16_t value); // little-endian
    // Stores value in the field that control edits in record `route`, at the
    // field's width (a word for walking levels, else a byte); a species as the
    // 32-bit word the game reads, its high half 0.
    void setField(int route, ControlRef control, std::uint16_t value);
    [[nodiscard]] std::uint16_t field(int route, ControlRef control) const;

    [[nodiscard]] const std::vector<std::uint8_t>& bytes() const noexcept { return bytes_; }
    [[nodiscard]] std::vector<std::uint8_t>& bytes() noexcept { return bytes_; }

    // Writes the image to path, replacing any file there.
    void writeTo(const std::filesystem::path& path) const;
    // The whole content of a file, for byte-for-byte comparisons.
    [[nodiscard]] static std::vector<std::uint8_t> readFile(const std::filesystem::path& path);

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace fernwick
