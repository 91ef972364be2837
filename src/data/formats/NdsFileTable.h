// Where everything a DS cartridge holds lies: the regions its header names (the
// header itself, the two programs, the FNT, the FAT, the overlay tables, the icon
// and title) and every file of its FAT, read with one read of the FAT and checked
// once: no file ends before it starts or past the end of the image, and no two
// files, nor a file and a region of the header, share a byte. Files of length 0
// share no byte with anything. The room a file may take in place follows from it.
#pragma once

#include "data/files/FileAccess.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace fernwick {

struct NdsHeader;

// The bytes [start, end) of one file of the cartridge, as absolute offsets.
struct FileRange {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    [[nodiscard]] std::uint64_t length() const noexcept { return end - start; }
    friend bool operator==(const FileRange&, const FileRange&) = default;
};

class NdsFileTable {
public:
    static constexpr std::uint32_t FatEntryLength = 8;
    // The header bytes the table keeps: everything up to and with the header checksum.
    static constexpr std::size_t HeaderLength = 0x160;
    using HeaderBytes = std::array<std::uint8_t, HeaderLength>;

    // A file's path as the FNT gives it, for a refusal that names the file;
    // empty when the FNT gives none.
    using NameOf = std::function<std::string(std::uint16_t)>;

    // Reads the header's bytes and the whole FAT of `header` (one read each) from
    // `file`, fileLength bytes long, and checks every entry as checkEntry does and
    // every pair of files and regions for a shared byte. Throws
    // ArchiveError(path, "it is a DS ROM, but its FAT puts file 12
    // (poketool/personal.narc) from byte … up to byte …, over file 13 … .").
    [[nodiscard]] static NdsFileTable read(OpenFile& file, const std::filesystem::path& path,
                                           std::uint64_t fileLength, const NdsHeader& header,
                                           const NameOf& nameOf);

    // Refuses one FAT entry that ends before it starts, ends past fileLength, or
    // shares a byte with the header, the FNT or the FAT.
    static void checkEntry(const std::filesystem::path& path, std::uint64_t fileLength,
                           const NdsHeader& header, std::uint16_t fileId, const FileRange& range);

    [[nodiscard]] const HeaderBytes& header() const noexcept { return header_; }
    [[nodiscard]] std::size_t fileCount() const noexcept { return regions_.size() - firstFile_; }
    [[nodiscard]] const FileRange& file(std::uint16_t fileId) const { return regions_.at(firstFile_ + fileId); }

    // The bytes file fileId may take where it lies: up to the first byte of
    // another file or region at or after its start, or for the last one up to
    // the used ROM size, never past the image's end (and never less than its own
    // length). A file of length 0 that lies where another starts, or inside
    // another, has no room.
    [[nodiscard]] std::uint64_t roomOf(std::uint16_t fileId, std::uint64_t usedRomSize,
                                       std::uint64_t fileLength) const;
    // The end of everything the cartridge holds: the used ROM size, or the end
    // of a file or region past it.
    [[nodiscard]] std::uint64_t contentsEnd(std::uint64_t usedRomSize) const;
    // The end of every file and region but file fileId.
    [[nodiscard]] std::uint64_t endWithout(std::uint16_t fileId) const;

    // The room file fileId had before a move put it past the file that follows
    // it by id: the free bytes just ahead of that next file, from the first
    // `alignment` boundary after whatever ends last before it. Taken from the
    // FAT alone, the files' order checked: no value when the file lies ahead
    // of its next one (where it belongs), has no next file, the file before it
    // by id ends past the next one's start, or no byte is free there.
    [[nodiscard]] std::optional<FileRange> homeOf(std::uint16_t fileId, std::uint64_t alignment) const;

private:
    NdsFileTable() = default;

    HeaderBytes header_{};
    std::vector<FileRange> regions_; // the header's regions, then the files in FAT order
    std::size_t firstFile_ = 0;      // where the files start in regions_
    std::vector<std::string> regionNames_; // "the cartridge header", "its FNT", … for the header's regions
};

} // namespace fernwick
