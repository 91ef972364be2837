/*
 * Passes file operations on to the system's file access while counting them and failing where a
 * test asks. Each opened File wraps a real one and shares the counts and the chosen failure with
 * the ScriptedFileAccess that opened it, so fail() also reaches files already open.
 */
#include "tests/support/ScriptedFileAccess.h"

#include "data/files/ArchiveError.h"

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
        // Counted before any failure, so a refused write counts as well.
        ++owner_.counts_.writes;
        switch (owner_.failure_) {
        case Failure::WriteRefused:
            throw ArchiveError(path_, "no space is left on the device");
        case Failure::ShortWrite: {
            // Rounds down: of 5 bytes, 2 are stored and counted.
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
        // Reached only when the real write did not throw, so bytesWritten covers completed writes.
        owner_.counts_.bytesWritten += bytes.size();
    }

    void writeLengthening(std::uint64_t offset, std::span<const std::uint8_t> bytes) override {
        ++owner_.counts_.writes;
        // Only WriteRefused acts here; under ShortWrite a lengthening write goes through whole.
        if (owner_.failure_ == Failure::WriteRefused) {
            throw ArchiveError(path_, "no space is left on the device");
        }
        real_->writeLengthening(offset, bytes);
        owner_.counts_.bytesWritten += bytes.size();
    }

    void flush() override {
        ++owner_.counts_.flushes;
        // The real flush is skipped, but bytes written earlier stay in the file.
        if (owner_.failure_ == Failure::FlushFails) {
            throw ArchiveError(path_, "its changes could not be flushed to the disk: input/output error");
        }
        real_->flush();
    }

private:
    // A reference, so the ScriptedFileAccess must outlive the files it opened.
    ScriptedFileAccess& owner_;
    std::unique_ptr<OpenFile> real_;
    std::filesystem::path path_;
};

std::unique_ptr<OpenFile> ScriptedFileAccess::open(const std::filesystem::path& path, Mode mode) {
    // Counts the attempt, even if the real open throws.
    ++counts_.opens;
    return std::make_unique<File>(*this, FileAccess::system().open(path, mode), path);
}

} // namespace fernwick
