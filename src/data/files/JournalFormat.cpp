#include "data/files/JournalFormat.h"

#include "data/files/LittleEndian.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace fernwick::JournalFormat {

namespace {

// The journal, every number little-endian:
//   head:   "FWJ2", the file's device, inode, length and modification time, when
//           the journal was made (each u64), the count of pieces (u32), the
//           length of the pieces' part (u64), the CRC-32 of the head before it
//   pieces: each its offset and length (u64), the CRC-32 of the old bytes of
//           each page it touches (u32), then its bytes
//   tail:   the CRC-32 of everything before it
constexpr std::array<std::uint8_t, 4> Magic = {'F', 'W', 'J', '2'};
constexpr std::size_t DeviceAt = 4;
constexpr std::size_t InodeAt = 12;
constexpr std::size_t LengthAt = 20;
constexpr std::size_t ModifiedAt = 28;
constexpr std::size_t MadeAt = 36;
constexpr std::size_t CountAt = 44;
constexpr std::size_t BodyLengthAt = 48;
constexpr std::size_t HeadCrcAt = 56;
constexpr std::size_t HeadLength = 60;
constexpr std::size_t PieceHeadLength = 16;
constexpr std::size_t TailLength = 4;

// A write of Fernwick's own changes the file's modification time as it begins,
// and a kill may stop it there, before its first page. The file's time then is
// within this long after the journal was made (its flush may take a while on a
// slow disk), or a little before it (file systems keep coarser times than the
// clock: two seconds on FAT).
constexpr std::uint64_t Second = 1'000'000'000;
constexpr std::uint64_t WriteStartsBefore = 2 * Second;
constexpr std::uint64_t WriteStartsWithin = 60 * Second;

// CRC-32 (polynomial 0xEDB88320 reflected), eight bytes at a time from tables
// made at build time: table 0 holds what the eight bit steps do to each value of
// the low byte, and table k what they do to a byte followed by k zero bytes. The
// steps are linear, so the register after eight bytes is the xor of each byte's
// entry in the table of the bytes that follow it.
constexpr std::size_t Crc32Slices = 8;
using Crc32Tables = std::array<std::array<std::uint32_t, 256>, Crc32Slices>;

constexpr Crc32Tables Crc32Table = [] {
    Crc32Tables tables{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t crc = n;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        tables[0][n] = crc;
    }
    for (std::size_t slice = 1; slice < Crc32Slices; ++slice) {
        for (std::size_t n = 0; n < 256; ++n) {
            const std::uint32_t before = tables[slice - 1][n];
            tables[slice][n] = (before >> 8) ^ tables[0][before & 0xFFu];
        }
    }
    return tables;
}();

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    LittleEndian::append(out, 4, value);
}

void put64(std::vector<std::uint8_t>& out, std::uint64_t value) {
    put32(out, static_cast<std::uint32_t>(value));
    put32(out, static_cast<std::uint32_t>(value >> 32));
}

std::uint64_t get64(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return std::uint64_t{LittleEndian::read32(bytes, offset)} |
           std::uint64_t{LittleEndian::read32(bytes, offset + 4)} << 32;
}

// Calls visit(start, count) for each page count bytes from offset touch, with
// start counted from offset.
template <typename Visit>
void forEachPage(std::uint64_t offset, std::uint64_t count, Visit visit) {
    std::uint64_t start = 0;
    while (start < count) {
        const std::uint64_t pageEnd = ((offset + start) / PageLength + 1) * PageLength - offset;
        const std::uint64_t length = std::min(pageEnd, count) - start;
        visit(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
        start += length;
    }
}

Decoded foreign(std::string why) {
    Decoded decoded;
    decoded.why = std::move(why);
    return decoded;
}

// The pieces of a journal whose checksums hold, read with every bound checked:
// a checksum proves that the bytes are as written, not that Fernwick wrote them.
bool readPieces(std::span<const std::uint8_t> body, std::uint32_t count, Journal& journal) {
    std::size_t at = 0;
    std::uint64_t end = 0;
    for (std::uint32_t n = 0; n < count; ++n) {
        if (body.size() - at < PieceHeadLength) {
            return false;
        }
        Piece piece;
        piece.offset = get64(body, at);
        const std::uint64_t length = get64(body, at + 8);
        at += PieceHeadLength;
        // Inside the file, after the piece before it, and not empty.
        if (length == 0 || piece.offset < end || piece.offset > journal.file.size ||
            length > journal.file.size - piece.offset) {
            return false;
        }
        end = piece.offset + length;
        const std::uint64_t pages = pagesOf(piece.offset, length);
        if (pages > (body.size() - at) / 4 || length > body.size() - at - pages * 4) {
            return false;
        }
        for (std::uint64_t page = 0; page < pages; ++page, at += 4) {
            piece.oldPages.push_back(LittleEndian::read32(body, at));
        }
        piece.bytes.assign(body.begin() + static_cast<std::ptrdiff_t>(at),
                           body.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += static_cast<std::size_t>(length);
        journal.pieces.push_back(std::move(piece));
    }
    return at == body.size() && count > 0;
}

} // namespace

std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    const std::uint8_t* at = bytes.data();
    const auto& t = Crc32Table;
    for (std::size_t left = bytes.size() / Crc32Slices; left > 0; --left, at += Crc32Slices) {
        // The register meets the first four bytes; the other four enter on their own.
        const std::uint32_t word = crc ^ LittleEndian::read32(std::span(at, 4), 0);
        crc = t[7][word & 0xFFu] ^ t[6][(word >> 8) & 0xFFu] ^ t[5][(word >> 16) & 0xFFu] ^ t[4][word >> 24] ^
              t[3][at[4]] ^ t[2][at[5]] ^ t[1][at[6]] ^ t[0][at[7]];
    }
    for (const std::uint8_t* end = bytes.data() + bytes.size(); at != end; ++at) {
        crc = t[0][(crc ^ *at) & 0xFFu] ^ (crc >> 8);
    }
    return ~crc;
}

std::uint64_t pagesOf(std::uint64_t offset, std::uint64_t count) {
    return count == 0 ? 0 : (offset + count - 1) / PageLength - offset / PageLength + 1;
}

std::vector<std::uint8_t> encode(const FileIdentity& file, std::int64_t made, std::span<const SpanWrite> pieces,
                                 std::span<const std::vector<std::uint8_t>> before) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (!pieces[i].bytes.empty()) {
            order.push_back(i);
        }
    }
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return pieces[a].offset < pieces[b].offset; });

    std::vector<std::uint8_t> body;
    for (const std::size_t i : order) {
        const SpanWrite& piece = pieces[i];
        put64(body, piece.offset);
        put64(body, piece.bytes.size());
        forEachPage(piece.offset, piece.bytes.size(), [&](std::size_t start, std::size_t count) {
            put32(body, crc32(std::span(before[i]).subspan(start, count)));
        });
        body.insert(body.end(), piece.bytes.begin(), piece.bytes.end());
    }

    std::vector<std::uint8_t> journal(Magic.begin(), Magic.end());
    journal.reserve(HeadLength + body.size() + TailLength);
    put64(journal, file.device);
    put64(journal, file.inode);
    put64(journal, file.size);
    put64(journal, static_cast<std::uint64_t>(file.modified));
    put64(journal, static_cast<std::uint64_t>(made));
    put32(journal, static_cast<std::uint32_t>(order.size()));
    put64(journal, body.size());
    put32(journal, crc32(journal));
    journal.insert(journal.end(), body.begin(), body.end());
    put32(journal, crc32(journal));
    return journal;
}

Decoded decode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        Decoded empty;
        empty.form = Form::Empty;
        return empty;
    }
    const auto opening = bytes.first(std::min(bytes.size(), Magic.size()));
    if (!std::equal(opening.begin(), opening.end(), Magic.begin(), Magic.begin() + opening.size())) {
        const bool older = bytes.size() >= 4 && bytes[0] == 'F' && bytes[1] == 'W' && bytes[2] == 'J';
        return foreign(older ? "it is a journal of another version of Fernwick, which this version cannot check"
                             : "it does not start as a journal of Fernwick does");
    }
    if (bytes.size() < HeadLength ||
        LittleEndian::read32(bytes, HeadCrcAt) != crc32(bytes.first(HeadCrcAt))) {
        return foreign("its head is cut short or damaged, so it cannot tell which file it was written for");
    }
    Decoded decoded;
    Journal& journal = decoded.journal;
    journal.file = {true, get64(bytes, DeviceAt), get64(bytes, InodeAt), get64(bytes, LengthAt),
                    static_cast<std::int64_t>(get64(bytes, ModifiedAt))};
    journal.made = static_cast<std::int64_t>(get64(bytes, MadeAt));
    const std::uint32_t count = LittleEndian::read32(bytes, CountAt);
    const std::uint64_t bodyLength = get64(bytes, BodyLengthAt);
    const std::size_t rest = bytes.size() - HeadLength;
    if (bodyLength > rest || rest - bodyLength < TailLength) {
        // Cut while it was written, or damaged where its length is kept.
        decoded.form = Form::Cut;
        return decoded;
    }
    if (rest - bodyLength != TailLength) {
        return foreign("it holds more bytes than its head gives it");
    }
    const std::size_t tail = bytes.size() - TailLength;
    if (LittleEndian::read32(bytes, tail) != crc32(bytes.first(tail))) {
        decoded.form = Form::Cut;
        return decoded;
    }
    if (!readPieces(bytes.subspan(HeadLength, static_cast<std::size_t>(bodyLength)), count, journal)) {
        return foreign("its pieces do not fit the file it names");
    }
    decoded.form = Form::Whole;
    return decoded;
}

Verdict judge(const Decoded& found, const FileIdentity& now, std::span<const std::vector<std::uint8_t>> current) {
    const Journal& journal = found.journal;
    if (!journal.file.sameFile(now)) {
        return Verdict::OtherFile;
    }
    if (journal.file.size != now.size) {
        return Verdict::LengthChanged;
    }
    const bool untouched = now.modified == journal.file.modified;
    if (found.form != Form::Whole) {
        // The journal is flushed before the file's write begins: one cut short
        // was made by a write that never touched the file.
        return untouched ? Verdict::Drop : Verdict::Damaged;
    }
    // Bytes of other places than the pieces' say nothing of them.
    const bool shaped = current.size() == journal.pieces.size() &&
                        std::equal(current.begin(), current.end(), journal.pieces.begin(),
                                   [](const auto& seen, const Piece& piece) { return seen.size() == piece.bytes.size(); });
    if (!shaped) {
        return Verdict::BytesChanged;
    }
    bool begun = false;
    for (std::size_t i = 0; i < journal.pieces.size(); ++i) {
        const Piece& piece = journal.pieces[i];
        const std::span<const std::uint8_t> bytes = piece.bytes;
        const std::span<const std::uint8_t> seen = current[i];
        std::size_t page = 0;
        bool foreignPage = false;
        forEachPage(piece.offset, bytes.size(), [&](std::size_t start, std::size_t count) {
            const std::uint32_t old = piece.oldPages[page++];
            const auto want = bytes.subspan(start, count);
            const auto have = seen.subspan(start, count);
            if (std::equal(have.begin(), have.end(), want.begin())) {
                // A page the write leaves as it was shows nothing of the write.
                begun = begun || crc32(want) != old;
            } else if (crc32(have) != old) {
                foreignPage = true;
            }
        });
        if (foreignPage) {
            return Verdict::BytesChanged;
        }
    }
    // The distance of the two times, in unsigned numbers: the times are the
    // journal's, whatever it holds, and a signed difference could overflow.
    const auto later = static_cast<std::uint64_t>(now.modified);
    const auto made = static_cast<std::uint64_t>(journal.made);
    const bool ownWriteStarting = now.modified >= journal.made ? later - made <= WriteStartsWithin
                                                               : made - later <= WriteStartsBefore;
    return begun || untouched || ownWriteStarting ? Verdict::Finish : Verdict::BytesChanged;
}

} // namespace fernwick::JournalFormat
