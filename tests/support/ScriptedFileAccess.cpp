/*
 * Wraps files of the real file system so that a test can count the calls on them, make a write or
 * a flush fail, and slip in another program's change. Opening a file returns a File that holds the
 * real one and a reference back to the ScriptedFileAccess. Each write method of File counts the
 * call, runs the pending change, looks at the chosen failure and then passes the bytes to the real
 * file. Files opened from one ScriptedFileAccess share its counts, failure and pending change, so
 * it must outlive them.
 */
#include "tests/support/ScriptedFileAccess.h"

#include "data/files/ArchiveError.h"

#include <algorithm>
#include <string>

namespace fernwick {

class ScriptedFileAccess::File final : public OpenFile {
public:
    File(ScriptedFileAccess& owner, std::unique_ptr<OpenFile> real, std::filesystem::path path)
        : owner_(owner), real_(std::move(real)), path_(std::move(path)) {}

    [[nodiscard]] std::uint64_t size() const override { return real_->size(); }
    [[nodiscard]] FileIdentity identity() const override { return real_->identity(); }
    [[nodiscard]] FileIdentity identityNow() override { return real_->identityNow(); }

    void readAt(std::uint64_t offset, std::span<std::uint8_t> out) override {
        ++owner_.counts_.reads;
        real_->readAt(offset, out);
    }

    void writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) override {
        // Counted before anything can throw, so a refused write counts as a write too, while
        // bytesWritten grows just by what the real file took.
        ++owner_.counts_.writes;
        owner_.runBeforeWrite();
        switch (owner_.failure_) {
        case Failure::WriteRefused:
            throw ArchiveError(path_, "no space is left on the device");
        case Failure::ShortWrite: {
            // Rounds down: of 5 bytes 2 are stored, and a single byte leaves none.
            const auto half = bytes.first(bytes.size() / 2);
            real_->writeAt(offset, half);
            owner_.counts_.bytesWritten += half.size();
            throw ArchiveError(path_, "only " + std::to_string(half.size()) + " of the bytes could be written",
                               true);
        }
        case Failure::None:
        case Failure::FlushFails:
            break;
        }
        real_->writeAt(offset, bytes);
        owner_.counts_.bytesWritten += bytes.size();
    }

    void writeLengthening(std::uint64_t offset, std::span<const std::uint8_t> bytes) override {
        ++owner_.counts_.writes;
        owner_.runBeforeWrite();
        if (owner_.failure_ == Failure::WriteRefused) {
            throw ArchiveError(path_, "no space is left on the device");
        }
        real_->writeLengthening(offset, bytes);
        owner_.counts_.bytesWritten += bytes.size();
    }

    // Hands the pieces on whole, so that the real file writes them as one.
    void writeTogether(std::span<const SpanWrite> pieces) override {
        ++owner_.counts_.writes;
        owner_.counts_.pieces += static_cast<int>(pieces.size());
        owner_.runBeforeWrite();
        std::uint64_t total = 0;
        for (const SpanWrite& piece : pieces) {
            total += piece.bytes.size();
        }
        switch (owner_.failure_) {
        case Failure::WriteRefused:
            throw ArchiveError(path_, "no space is left on the device");
        case Failure::ShortWrite: {
            // The half runs across the pieces in order. With pieces of 4, 4 and 4 bytes it is 6:
            // the first goes in whole, the second gives 2 bytes, and the third is not reached.
            std::uint64_t left = total / 2;
            for (const SpanWrite& piece : pieces) {
                const auto part = piece.bytes.first(
                    static_cast<std::size_t>(std::min<std::uint64_t>(left, piece.bytes.size())));
                if (part.empty()) {
                    break;
                }
                real_->writeAt(piece.offset, part);
                left -= part.size();
            }
            owner_.counts_.bytesWritten += total / 2;
            throw ArchiveError(path_, "only " + std::to_string(total / 2) + " of the bytes could be written", true);
        }
        case Failure::None:
        case Failure::FlushFails:
            break;
        }
        real_->writeTogether(pieces);
        owner_.counts_.bytesWritten += total;
    }

    void flush() override {
        ++owner_.counts_.flushes;
        // Thrown without flushing the real file, but the writes made before have already been
        // handed to it.
        if (owner_.failure_ == Failure::FlushFails) {
            throw ArchiveError(path_, "its changes could not be flushed to the disk: input/output error");
        }
        real_->flush();
    }

private:
    ScriptedFileAccess& owner_;
    std::unique_ptr<OpenFile> real_;
    std::filesystem::path path_;
};

void ScriptedFileAccess::runBeforeWrite() {
    if (beforeNextWrite_) {
        // Taken out first: the other program's own write must not run it again.
        const std::function<void()> other = std::move(beforeNextWrite_);
        // A moved-from std::function may still hold its target, so it is emptied explicitly;
        // otherwise the change could run again at the next write.
        beforeNextWrite_ = nullptr;
        other();
    }
}

std::unique_ptr<OpenFile> ScriptedFileAccess::open(const std::filesystem::path& path, Mode mode) {
    // Counts the attempt, so an open that throws is included.
    ++counts_.opens;
    return std::make_unique<File>(*this, FileAccess::system().open(path, mode), path);
}

} // namespace fernwick
