/*
 * Keeps a file's whole content in one vector and serves reads and writes by copying from and to
 * it. Reads and plain writes go through checkedStart, which throws before a byte moves, so a
 * refused call leaves the content as it was; only writeLengthening can make the vector longer.
 */
#include "data/files/MemoryFile.h"

#include "data/files/ArchiveError.h"

#include <algorithm>
#include <string>
#include <utility>

namespace fernwick {

MemoryFile::MemoryFile(std::vector<std::uint8_t> bytes, std::filesystem::path path)
    : bytes_(std::move(bytes)), path_(std::move(path)) {}

std::size_t MemoryFile::checkedStart(std::uint64_t offset, std::size_t count) const {
    // The count is compared first so that the subtraction cannot wrap below zero, and offset +
    // count is never formed, as it could overflow. With 10 bytes held, 4 bytes from offset 6 pass
    // (6 > 6 is false) and from offset 7 are refused.
    if (count > bytes_.size() || offset > bytes_.size() - count) {
        throw ArchiveError(path_, "it is " + std::to_string(bytes_.size()) + " bytes long; the " +
                                      std::to_string(count) + " bytes from byte " +
                                      std::to_string(offset) + " lie past its end");
    }
    return static_cast<std::size_t>(offset);
}

void MemoryFile::readAt(std::uint64_t offset, std::span<std::uint8_t> out) {
    const std::size_t start = checkedStart(offset, out.size());
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(start), out.size(), out.begin());
}

void MemoryFile::writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    const std::size_t start = checkedStart(offset, bytes.size());
    std::copy(bytes.begin(), bytes.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(start));
}

void MemoryFile::writeLengthening(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    if (offset > bytes_.size()) {
        throw ArchiveError(path_, "it is " + std::to_string(bytes_.size()) +
                                      " bytes long; a write from byte " + std::to_string(offset) +
                                      " would leave a hole");
    }
    const auto start = static_cast<std::size_t>(offset);
    // The larger of the two lengths, so a write that ends inside the content does not cut off what
    // follows it.
    bytes_.resize(std::max(bytes_.size(), start + bytes.size()));
    std::copy(bytes.begin(), bytes.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(start));
}

} // namespace fernwick
