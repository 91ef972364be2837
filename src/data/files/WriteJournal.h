// A write that a kill or a crash cannot leave half done. The system copies a
// write into the file one memory page at a time and gives up between two pages
// when the process is killed, so a write that could tear first goes, whole and
// flushed, into a journal beside the file (JournalFormat); the journal goes once
// the file's own write is flushed. The opening of the file for editing finishes
// a write whose journal is the file's own (FileAccess). Here: the journal on the
// disk, made and read without following a link and without waiting on a FIFO.
#pragma once

#include "data/files/FileAccess.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace fernwick::WriteJournal {

// The journal of a file: beside it, its name with ".fernwick-journal" added.
[[nodiscard]] std::filesystem::path pathOf(const std::filesystem::path& file);

// Whether a kill could stop a write of count bytes from offset part-way: it
// touches more than one page of the file.
[[nodiscard]] bool canTear(std::uint64_t offset, std::uint64_t count);
// Whether a kill could leave pieces written in part: more than one holds bytes,
// or the one that does touches more than one page.
[[nodiscard]] bool canTear(std::span<const SpanWrite> pieces);

// Whether anything is at the journal's path of file (a link to nowhere counts).
// Throws ArchiveError naming the journal when that cannot be told.
[[nodiscard]] bool present(const std::filesystem::path& file);

// Writes the journal of file, never over anything already there and never
// through a link, and flushes it to the disk with its name. Throws ArchiveError
// naming the journal when it cannot be written; the file is then untouched and
// no journal is left.
void record(const std::filesystem::path& file, std::span<const std::uint8_t> journal);

// The bytes of file's journal, none when there is none. Throws ArchiveError
// naming the journal, without reading it, when it is a link, not a regular file
// or longer than any journal Fernwick writes (JournalFormat::LargestJournal).
[[nodiscard]] std::optional<std::vector<std::uint8_t>> read(const std::filesystem::path& file);

// Removes file's journal: empty, or why it could not be removed. A journal
// that is not there is removed.
[[nodiscard]] std::string discard(const std::filesystem::path& file);

// The journal's name in quotes, for the reasons of errors: “rom.nds.fernwick-journal”.
[[nodiscard]] std::string quotedName(const std::filesystem::path& file);

} // namespace fernwick::WriteJournal
