// The bytes of a write journal and the rules for using one found beside a file.
// A journal names the file it was written for (device, inode, length and
// modification time before the write), the pieces of one write with the
// checksum of the bytes each replaces, page by page of the file, and checksums
// of its head and of the whole. A journal is used only on the file it names and
// only while each page of its pieces holds either the bytes from before the
// write or the bytes of the write: a kill stops the system's copy of a write
// between two pages, so a cut write leaves those two and nothing else.
#pragma once

#include "data/files/FileAccess.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace fernwick::JournalFormat {

// The smallest page of the systems Fernwick runs on; larger pages hold whole
// runs of these, so a write inside one of them stays inside one page.
constexpr std::uint64_t PageLength = 4096;

// The longest journal Fernwick writes or reads. Its largest write is the
// Pokédex's area archive of a ROM rewritten whole: 4954 members, each a list of
// 4-byte area numbers, which stays under 2 MiB even with every species in each
// of the at most 183 areas at every time (an import of every record of an
// encounter archive is under 100 KiB). A write needs a journal of its bytes and
// a little more, so a write of up to half of this always has one; a longer
// journal is none of Fernwick's and is refused unread.
constexpr std::uint64_t LargestJournal = 8 * 1024 * 1024;

// CRC-32 as zip and PNG compute it.
[[nodiscard]] std::uint32_t crc32(std::span<const std::uint8_t> bytes);

// How many pages of the file count bytes from offset touch (none for no bytes).
[[nodiscard]] std::uint64_t pagesOf(std::uint64_t offset, std::uint64_t count);

// One piece of a journaled write: where it goes, its bytes, and the checksum of
// the bytes it replaces in each page it touches (the first and the last may be
// parts of pages).
struct Piece {
    std::uint64_t offset = 0;
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint32_t> oldPages;
};

struct Journal {
    // The file before the write: device, inode, length, modification time.
    FileIdentity file;
    // When the journal was made, in nanoseconds since 1970 by the system's clock.
    std::int64_t made = 0;
    // In the order of their offsets, none overlapping, each inside the file.
    std::vector<Piece> pieces;
};

// The journal of writing `pieces` into the file `file` describes, where
// before[i] holds the bytes pieces[i] replaces (as many). Pieces are sorted by
// offset here; empty ones are left out.
[[nodiscard]] std::vector<std::uint8_t> encode(const FileIdentity& file, std::int64_t made,
                                               std::span<const SpanWrite> pieces,
                                               std::span<const std::vector<std::uint8_t>> before);

enum class Form {
    Empty,   // no byte: made, and cut before its first byte
    Whole,   // every byte as written
    Cut,     // the head whole, the rest cut short or damaged: `journal` holds the head's file and time
    Foreign, // not a journal of this version of Fernwick, or one no version wrote
};

struct Decoded {
    Form form = Form::Foreign;
    Journal journal;
    // For Foreign: why, in words ("it does not start as a journal of Fernwick does").
    std::string why;
};

[[nodiscard]] Decoded decode(std::span<const std::uint8_t> bytes);

enum class Verdict {
    Finish,        // finish the write: every piece is written again
    Drop,          // the write had not begun: the journal goes, the file stays
    OtherFile,     // written for another file (or this path before another file took it)
    LengthChanged, // the file's length is not the one the journal was written for
    BytesChanged,  // the file was changed since by someone else
    Damaged,       // cut or damaged, and the file was written since: no telling how far
};

// What to do with a journal found beside the file `now` describes, where
// current[i] holds the bytes now at the place of the i-th piece (for Whole
// journals; as many pieces, each as long). A page holding neither its old bytes
// (by their checksum) nor the new ones means someone else changed the file. When
// no page shows the write, the file must not have been modified since the
// journal was made, but for the moment its own write began.
[[nodiscard]] Verdict judge(const Decoded& found, const FileIdentity& now,
                            std::span<const std::vector<std::uint8_t>> current);

} // namespace fernwick::JournalFormat
