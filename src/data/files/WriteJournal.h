// A write that a kill or a crash cannot leave half done. The system copies a
// write into the file one memory page at a time and gives up between two pages
// when the process is killed, so a write that spans pages first goes, whole and
// flushed, into a journal beside the file; the journal goes once the file's own
// write is flushed. Opening the file finishes a write whose journal is whole, and
// drops a journal that is not: its write into the file had not started.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace fernwick {

namespace WriteJournal {

// The journal of a file: beside it, its name with ".fernwick-journal" added.
[[nodiscard]] std::filesystem::path pathOf(const std::filesystem::path& file);

// Whether a kill could stop a write of count bytes from offset part-way: it
// touches more than one page of the file.
[[nodiscard]] bool canTear(std::uint64_t offset, std::uint64_t count);

// Writes the journal of the write of bytes at offset into file, which is
// fileSize bytes long, and flushes it to the disk. Throws ArchiveError naming
// the journal when it cannot be written; the file is then untouched.
void record(const std::filesystem::path& file, std::uint64_t fileSize, std::uint64_t offset,
            std::span<const std::uint8_t> bytes);

// Removes file's journal once the write it describes has reached the disk.
void discard(const std::filesystem::path& file);

// A write that a journal holds whole.
struct PendingWrite {
    std::uint64_t fileSize = 0; // the file's length when the write was made
    std::uint64_t offset = 0;
    std::vector<std::uint8_t> bytes;
};

// The write file's journal holds, when there is a whole one. A journal cut short
// or damaged is removed and gives none: its write had not started. Throws
// ArchiveError when a journal is there but cannot be read.
[[nodiscard]] std::optional<PendingWrite> pending(const std::filesystem::path& file);

} // namespace WriteJournal

} // namespace fernwick
