// Takes the write permission from a file for as long as the object lives, and
// tells whether that really stops writes (it does not for root).
#pragma once

#include <filesystem>

namespace fernwick {

class ReadOnlyFile {
public:
    explicit ReadOnlyFile(std::filesystem::path path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // False when the file can still be opened for writing.
    [[nodiscard]] bool refusesWrites() const;

    static constexpr const char* WritableReason =
        "Running with rights that ignore a read-only file (root): it can still be written, so the refusal "
        "cannot be shown here.";

private:
    std::filesystem::path path_;
};

} // namespace fernwick
