#include "data/files/FileAccess.h"

#include "data/files/ArchiveError.h"
#include "data/files/JournalFormat.h"
#include "data/files/JournalRecovery.h"
#include "data/files/SystemCalls.h"
#include "data/files/WriteJournal.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace fernwick {

namespace {

using namespace SystemCalls;

std::string bytesFrom(std::uint64_t count, std::uint64_t offset) {
    return std::to_string(count) + (count == 1 ? " byte" : " bytes") + " from byte " +
           std::to_string(offset);
}

// Offsets travel as off_t / __int64, so the largest byte a file can have is
// the largest signed 64-bit number.
constexpr std::uint64_t LargestOffset =
    static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());

// Whether count bytes from offset end at or before end, and one call can move them.
bool fits(std::uint64_t offset, std::uint64_t count, std::uint64_t end) {
    return count <= largestTransfer() && count <= end && offset <= end - count;
}

// The pieces of a write that hold bytes, in the order of their offsets, once
// each is found to end at or before end and none to overlap another; path
// names the file in the refusal.
std::vector<SpanWrite> checkedPieces(const std::filesystem::path& path, std::span<const SpanWrite> pieces,
                                     std::uint64_t end) {
    std::vector<SpanWrite> sorted;
    for (const SpanWrite& piece : pieces) {
        if (piece.bytes.empty()) {
            continue;
        }
        if (!fits(piece.offset, piece.bytes.size(), end)) {
            throw ArchiveError(path, "it is " + std::to_string(end) + " bytes long; writing the " +
                                         bytesFrom(piece.bytes.size(), piece.offset) + " would lengthen it");
        }
        sorted.push_back(piece);
    }
    std::sort(sorted.begin(), sorted.end(), [](const SpanWrite& a, const SpanWrite& b) { return a.offset < b.offset; });
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        if (sorted[i].offset - sorted[i - 1].offset < sorted[i - 1].bytes.size()) {
            throw ArchiveError(path, "the " + bytesFrom(sorted[i].bytes.size(), sorted[i].offset) + " overlap the " +
                                         bytesFrom(sorted[i - 1].bytes.size(), sorted[i - 1].offset) +
                                         " of the same write");
        }
    }
    return sorted;
}

class SystemFile final : public OpenFile {
public:
    SystemFile(std::filesystem::path path, int descriptor, const FileIdentity& identity,
               FileAccess::Mode mode)
        : path_(std::move(path)), descriptor_(descriptor), size_(identity.size), identity_(identity),
          mode_(mode) {}
    ~SystemFile() override { closeFile(descriptor_); }
    SystemFile(const SystemFile&) = delete;
    SystemFile& operator=(const SystemFile&) = delete;

    [[nodiscard]] std::uint64_t size() const override { return size_; }

    void readAt(std::uint64_t offset, std::span<std::uint8_t> out) override {
        if (out.empty()) {
            return;
        }
        if (!fits(offset, out.size(), size_)) {
            throw ArchiveError(path_, "it is " + std::to_string(size_) + " bytes long; the " +
                                          bytesFrom(out.size(), offset) + " lie past its end");
        }
        int error = 0;
        const long long done = readOnce(descriptor_, offset, out.data(), out.size(), error);
        if (done < 0) {
            throw ArchiveError(path_, "the " + bytesFrom(out.size(), offset) +
                                          " could not be read: " + systemReason(error));
        }
        if (static_cast<std::uint64_t>(done) != out.size()) {
            throw ArchiveError(path_, "only " + std::to_string(done) + " of the " +
                                          bytesFrom(out.size(), offset) +
                                          " could be read: it became shorter while it was open");
        }
    }

    void writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) override {
        const SpanWrite piece{offset, bytes};
        writeTogether(std::span(&piece, 1));
    }

    void writeTogether(std::span<const SpanWrite> pieces) override {
        refuseUnlessWritable();
        // Another program may have cut the file short since it was opened;
        // writing past its present end would make it longer again.
        const FileIdentity now = identityNow();
        const std::uint64_t end = std::min(size_, now.size);
        const std::vector<SpanWrite> sorted = checkedPieces(path_, pieces, end);
        // A write over a journaled one not yet flushed would leave its pages
        // neither as before nor as journaled: the journal's write goes to the
        // disk first.
        if (journaled_ && overlapsJournaled(sorted)) {
            flush();
            refuseUnlessWritable();
        }
        const bool journaled = WriteJournal::canTear(sorted);
        if (journaled) {
            journal(sorted, now);
        }
        bool wroteSome = false;
        for (const SpanWrite& piece : sorted) {
            writeWhole(piece, wroteSome, journaled);
            wroteSome = true;
        }
    }

    void writeLengthening(std::uint64_t offset, std::span<const std::uint8_t> bytes) override {
        refuseUnlessWritable();
        if (bytes.empty()) {
            return;
        }
        const std::uint64_t end = identityNow().size;
        if (end != size_) {
            throw ArchiveError(path_, "it is " + std::to_string(end) + " bytes long now, not " +
                                          std::to_string(size_) +
                                          " as when it was opened; it was changed by another program");
        }
        if (offset > end || bytes.size() > largestTransfer() || bytes.size() > LargestOffset - offset) {
            throw ArchiveError(path_, "it is " + std::to_string(end) + " bytes long; the " +
                                          bytesFrom(bytes.size(), offset) + " cannot be written");
        }
        if (const SpanWrite piece{offset, bytes}; journaled_ && overlapsJournaled(std::span(&piece, 1))) {
            flush();
            refuseUnlessWritable();
        }
        int error = 0;
        const long long done = writeOnce(descriptor_, offset, bytes.data(), bytes.size(), error);
        if (done < 0) {
            throw ArchiveError(path_, "the " + bytesFrom(bytes.size(), offset) +
                                          " could not be written: " + systemReason(error));
        }
        size_ = std::max(size_, offset + static_cast<std::uint64_t>(done));
        if (static_cast<std::uint64_t>(done) != bytes.size()) {
            throw ArchiveError(path_,
                               "only " + std::to_string(done) + " of the " +
                                   bytesFrom(bytes.size(), offset) + " were written",
                               true);
        }
    }

    void flush() override {
        int error = 0;
        if (syncFile(descriptor_, error) != 0) {
            throw ArchiveError(path_, "its changes could not be flushed to the disk: " +
                                          systemReason(error));
        }
        if (journaled_) {
            // The write is on the disk whatever happens to its journal now; a
            // journal left behind stops the next write (refuseUnlessWritable).
            stuckJournal_ = WriteJournal::discard(path_);
            journaled_ = false;
        }
    }

    [[nodiscard]] FileIdentity identity() const override { return identity_; }

    [[nodiscard]] FileIdentity identityNow() override {
        Stat status{};
        int error = 0;
        if (!statusOf(descriptor_, status, error)) {
            throw ArchiveError(path_, "it cannot be looked at: " + systemReason(error));
        }
        return identityOf(status);
    }

private:
    // Whether count bytes from offset end at or before end, and one call can
    // move them.

    void refuseUnlessWritable() const {
        if (mode_ != FileAccess::Mode::ReadWrite) {
            throw ArchiveError(path_, "it was opened for reading only");
        }
        if (!stuckJournal_.empty()) {
            throw ArchiveError(path_, "the journal " + WriteJournal::quotedName(path_) +
                                          " of its last write cannot be removed (" + stuckJournal_ +
                                          "), and it would stand for that write at the next opening; remove "
                                          "it before writing again");
        }
    }

    // Puts the sorted pieces, with the checksums of the bytes they replace and
    // the file's identity now, into a journal flushed to the disk.
    void journal(std::span<const SpanWrite> pieces, const FileIdentity& now) {
        // One journal at a time: the write it protected must be on the disk
        // before another takes its place.
        if (journaled_) {
            flush();
            refuseUnlessWritable();
        }
        std::uint64_t total = 0;
        for (const SpanWrite& piece : pieces) {
            total += piece.bytes.size();
        }
        // What the journal adds to the bytes is small: a head, and a checksum
        // for every page.
        if (total > JournalFormat::LargestJournal / 2) {
            throw ArchiveError(path_, "a write of " + std::to_string(total) + " bytes is more than a journal " +
                                          "holds (" + std::to_string(JournalFormat::LargestJournal / 2) +
                                          " bytes), so it cannot be made safe from a kill");
        }
        const std::vector<std::vector<std::uint8_t>> before = bytesBefore(pieces);
        const std::vector<std::uint8_t> journal = JournalFormat::encode(journalIdentity(descriptor_, now), clockNow(), pieces, before);
        if (journal.size() > JournalFormat::LargestJournal) {
            throw ArchiveError(path_, "a write in " + std::to_string(pieces.size()) + " pieces needs a journal of " +
                                          std::to_string(journal.size()) + " bytes, more than a journal holds (" +
                                          std::to_string(JournalFormat::LargestJournal) +
                                          " bytes), so it cannot be made safe from a kill");
        }
        WriteJournal::record(path_, journal);
        journaled_ = true;
        journaledSpans_.clear();
        for (const SpanWrite& piece : pieces) {
            journaledSpans_.push_back({piece.offset, piece.offset + piece.bytes.size()});
        }
    }

    // The bytes each of the sorted pieces replaces. Pieces close together (the
    // fields of a record, the records of an import) share one read of the
    // stretch from the first to the last, so that an import of every record
    // reads once, not once a piece.
    [[nodiscard]] std::vector<std::vector<std::uint8_t>> bytesBefore(std::span<const SpanWrite> pieces) {
        // A stretch crosses gaps of up to a page and is at most this long.
        constexpr std::uint64_t LongestStretch = std::uint64_t{1} << 20;
        std::vector<std::vector<std::uint8_t>> before(pieces.size());
        std::size_t first = 0;
        while (first < pieces.size()) {
            const std::uint64_t start = pieces[first].offset;
            std::uint64_t end = start + pieces[first].bytes.size();
            std::size_t last = first;
            while (last + 1 < pieces.size()) {
                const SpanWrite& next = pieces[last + 1];
                const std::uint64_t nextEnd = std::max(end, next.offset + next.bytes.size());
                if (next.offset > end + JournalFormat::PageLength || nextEnd - start > LongestStretch) {
                    break;
                }
                end = nextEnd;
                ++last;
            }
            std::vector<std::uint8_t> stretch(static_cast<std::size_t>(end - start));
            readAt(start, stretch);
            for (std::size_t i = first; i <= last; ++i) {
                const auto from = stretch.begin() + static_cast<std::ptrdiff_t>(pieces[i].offset - start);
                before[i].assign(from, from + static_cast<std::ptrdiff_t>(pieces[i].bytes.size()));
            }
            first = last + 1;
        }
        return before;
    }

    [[nodiscard]] bool overlapsJournaled(std::span<const SpanWrite> pieces) const {
        return std::any_of(pieces.begin(), pieces.end(), [&](const SpanWrite& piece) {
            return std::any_of(journaledSpans_.begin(), journaledSpans_.end(), [&](const auto& span) {
                return piece.offset < span.second && span.first < piece.offset + piece.bytes.size();
            });
        });
    }

    // wroteSome: earlier pieces of the same write reached the file;
    // journaled: a journal holds the write.
    void writeWhole(const SpanWrite& piece, bool wroteSome, bool journaled) {
        int error = 0;
        const long long done = writeOnce(descriptor_, piece.offset, piece.bytes.data(), piece.bytes.size(), error);
        if (done >= 0 && static_cast<std::uint64_t>(done) == piece.bytes.size()) {
            return;
        }
        // The write is torn: its journal stays for the next opening to finish it.
        if (journaled) {
            journaled_ = false;
        }
        // The system reports a failure only when no byte was written; after
        // some bytes it reports how many.
        if (done < 0) {
            throw ArchiveError(path_,
                               "the " + bytesFrom(piece.bytes.size(), piece.offset) +
                                   " could not be written: " + systemReason(error),
                               wroteSome);
        }
        throw ArchiveError(path_,
                           "only " + std::to_string(done) + " of the " +
                               bytesFrom(piece.bytes.size(), piece.offset) + " were written",
                           true);
    }

    std::filesystem::path path_;
    int descriptor_;
    std::uint64_t size_;
    FileIdentity identity_;
    FileAccess::Mode mode_;
    // Whether a journal holds the last write until the next flush, and the
    // ranges (first byte, end) that write went to.
    bool journaled_ = false;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> journaledSpans_;
    // Why the journal of the last write could not be removed; empty when it was.
    std::string stuckJournal_;
};

class SystemFileAccess final : public FileAccess {
public:
    [[nodiscard]] std::unique_ptr<OpenFile> open(const std::filesystem::path& path,
                                                 Mode mode) override {
        int error = 0;
        const int descriptor = openFile(path, mode, error);
        if (descriptor < 0) {
            // A directory opened for writing, a socket or a device without a
            // driver fails to open at all; its kind says more than the number.
            const Kind kind = kindAt(path);
            throw ArchiveError(path, kind != Kind::Regular ? refusal(kind) : systemReason(error));
        }
        Stat status{};
        if (!statusOf(descriptor, status, error)) {
            closeFile(descriptor);
            throw ArchiveError(path, "its length cannot be found: " + systemReason(error));
        }
        if (const Kind kind = kindOf(status); kind != Kind::Regular) {
            closeFile(descriptor);
            throw ArchiveError(path, refusal(kind));
        }
        if (!makeBlocking(descriptor, error)) {
            closeFile(descriptor);
            throw ArchiveError(path, "it cannot be set up for reading: " + systemReason(error));
        }
        const auto size = static_cast<std::uint64_t>(status.st_size);
        if (status.st_size < 0 || size > LargestOffset) {
            closeFile(descriptor);
            throw ArchiveError(path, "its length cannot be found: the system gives " +
                                         std::to_string(status.st_size) + " bytes");
        }
        try {
            if (mode == Mode::Read) {
                JournalRecovery::refuseForReading(path);
            } else if (JournalRecovery::finish(path, descriptor, identityOf(status)) &&
                       !statusOf(descriptor, status, error)) {
                // A write finished from its journal changed the file: its
                // identity is taken again, with the new modification time.
                throw ArchiveError(path, "its length cannot be found: " + systemReason(error));
            }
        } catch (...) {
            closeFile(descriptor);
            throw;
        }
        return std::make_unique<SystemFile>(path, descriptor, identityOf(status), mode);
    }
};

} // namespace

void OpenFile::writeLengthening(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    if (offset + bytes.size() <= size()) {
        writeAt(offset, bytes);
        return;
    }
    throw ArchiveError({}, "the file cannot be lengthened");
}

void OpenFile::writeTogether(std::span<const SpanWrite> pieces) {
    // A file kept in memory cannot be cut short by a kill: the pieces go in
    // one after another, all checked before the first is written.
    for (const SpanWrite& piece : checkedPieces({}, pieces, size())) {
        writeAt(piece.offset, piece.bytes);
    }
}

FileAccess& FileAccess::system() {
    static SystemFileAccess access;
    return access;
}

} // namespace fernwick
