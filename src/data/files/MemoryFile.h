// An OpenFile over bytes held in memory, with the same checks as a file on disk:
// for the fuzz targets, and for tests that need no file on disk.
#pragma once

#include "data/files/FileAccess.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace fernwick {

class MemoryFile final : public OpenFile {
public:
    // `path` only names the bytes in the reasons of errors.
    explicit MemoryFile(std::vector<std::uint8_t> bytes, std::filesystem::path path = "memory");

    [[nodiscard]] std::uint64_t size() const override { return bytes_.size(); }
    // Refuses a range that ends past the end, as a file on disk does.
    void readAt(std::uint64_t offset, std::span<std::uint8_t> out) override;
    void writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) override;
    void writeLengthening(std::uint64_t offset, std::span<const std::uint8_t> bytes) override;
    void flush() override {}

    [[nodiscard]] const std::vector<std::uint8_t>& bytes() const noexcept { return bytes_; }

private:
    [[nodiscard]] std::size_t checkedStart(std::uint64_t offset, std::size_t count) const;

    std::vector<std::uint8_t> bytes_;
    std::filesystem::path path_;
};

} // namespace fernwick
