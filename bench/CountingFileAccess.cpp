/*
 * Wraps another file access so that openings, reads, writes and flushes are appended to one list
 * before they are handed on; the list is then summed, or replayed with bare calls. A file returned
 * by open writes into the transcript of the access that opened it, so operations on several files
 * stand in one list in call order. The entries do not tell which file they belong to, and the
 * replay makes them all on the one path it is given.
 */
#include "bench/CountingFileAccess.h"

#include "bench/BareFileAccess.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace fernwick {

namespace {

using Operation = FileTranscript::Operation;
using Kind = Operation::Kind;

class CountingFile final : public OpenFile {
public:
    CountingFile(std::unique_ptr<OpenFile> inner, FileTranscript& transcript)
        : inner_(std::move(inner)), transcript_(transcript) {}

    // Size and identity are passed on without an entry, so calls() does not count them.
    [[nodiscard]] std::uint64_t size() const override { return inner_->size(); }
    [[nodiscard]] FileIdentity identity() const override { return inner_->identity(); }
    [[nodiscard]] FileIdentity identityNow() override { return inner_->identityNow(); }
    void readAt(std::uint64_t offset, std::span<std::uint8_t> out) override {
        // Noted before the read, so a read that throws still shows, with the length that was asked
        // for.
        transcript_.operations.push_back({Kind::Read, offset, out.size(), {}, {}});
        inner_->readAt(offset, out);
    }
    void writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) override {
        // The bytes are copied, since the caller's span need not outlive the call and replayBare
        // writes them later.
        transcript_.operations.push_back(
            {Kind::Write, offset, bytes.size(), {bytes.begin(), bytes.end()}, {}});
        inner_->writeAt(offset, bytes);
    }
    // Handed on whole, so that the file's own write of several pieces is measured.
    void writeTogether(std::span<const SpanWrite> pieces) override {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const SpanWrite& piece = pieces[i];
            // Three pieces give three Write entries, the last two marked sameCall, so calls()
            // grows by one while bytesWritten() grows by all three lengths.
            transcript_.operations.push_back({Kind::Write, piece.offset, piece.bytes.size(),
                                              {piece.bytes.begin(), piece.bytes.end()}, {}, i > 0});
        }
        inner_->writeTogether(pieces);
    }
    void flush() override {
        transcript_.operations.push_back({Kind::Flush, 0, 0, {}, {}});
        inner_->flush();
    }

private:
    std::unique_ptr<OpenFile> inner_;
    // Refers into the CountingFileAccess, which must outlive the file.
    FileTranscript& transcript_;
};

std::uint64_t lengthsOf(const std::vector<Operation>& operations, Kind kind) {
    // The 64-bit zero makes the sum run in 64 bits; a plain 0 would add in int.
    return std::accumulate(operations.begin(), operations.end(), std::uint64_t{0},
                           [kind](std::uint64_t sum, const Operation& operation) {
                               return operation.kind == kind ? sum + operation.length : sum;
                           });
}

} // namespace

int FileTranscript::openings() const {
    return static_cast<int>(
        std::count_if(operations.begin(), operations.end(),
                      [](const Operation& operation) { return operation.kind == Kind::Open; }));
}

std::uint64_t FileTranscript::bytesRead() const {
    return lengthsOf(operations, Kind::Read);
}

std::uint64_t FileTranscript::bytesWritten() const {
    return lengthsOf(operations, Kind::Write);
}

int FileTranscript::calls() const {
    return static_cast<int>(
        std::count_if(operations.begin(), operations.end(),
                      [](const Operation& operation) { return !operation.sameCall; }));
}

bool FileTranscript::flushed() const {
    return std::any_of(operations.begin(), operations.end(),
                       [](const Operation& operation) { return operation.kind == Kind::Flush; });
}

std::unique_ptr<OpenFile> CountingFileAccess::open(const std::filesystem::path& path, Mode mode) {
    // Written down before the call, so that a refused opening shows too.
    transcript_.operations.push_back({Kind::Open, 0, 0, {}, mode});
    return std::make_unique<CountingFile>(inner_.open(path, mode), transcript_);
}

void replayBare(const std::filesystem::path& path, const FileTranscript& transcript) {
    const BareFile file(path, transcript.bytesWritten() > 0 ? BareFile::Access::ReadWrite
                                                            : BareFile::Access::Read);
    // Shared by the reads, so it allocates only when a read is longer than those before it.
    std::vector<std::uint8_t> buffer;
    for (const Operation& operation : transcript.operations) {
        switch (operation.kind) {
        case Kind::Open:
        case Kind::Flush:
            break;
        case Kind::Read:
            buffer.resize(operation.length);
            file.readAt(operation.offset, buffer);
            break;
        case Kind::Write:
            file.writeAt(operation.offset, operation.written);
            break;
        }
    }
    // One flush at the end stands for however many the transcript holds.
    if (transcript.flushed())
        file.flush();
}

} // namespace fernwick
