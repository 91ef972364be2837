// The one error type of the archive byte access: which file, and why, in words.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace fernwick {

class ArchiveError : public std::runtime_error {
public:
    // mayHaveWritten: a write failed after some of its bytes may have reached
    // the file (a short write); false for every refusal before the first byte.
    ArchiveError(std::filesystem::path path, std::string reason, bool mayHaveWritten = false);

    [[nodiscard]] const std::filesystem::path& path() const noexcept { return path_; }
    // The reason alone, for instance "No such file or directory" or
    // "the file is 1000 bytes long; byte 1516 lies past its end".
    [[nodiscard]] const std::string& reason() const noexcept { return reason_; }
    [[nodiscard]] bool mayHaveWritten() const noexcept { return mayHaveWritten_; }

private:
    std::filesystem::path path_;
    std::string reason_;
    bool mayHaveWritten_;
};

} // namespace fernwick
