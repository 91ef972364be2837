// The fuzz targets' file: a MemoryFile where a read or a write outside the range
// the parser may touch stops the fuzzer at once. A parser checks every offset
// and size against the file before it reads, so such a call is a fault even
// where the memory file would have refused it.
#pragma once

#include "data/files/MemoryFile.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace fernwick {

class InsideFile final : public OpenFile {
public:
    // Reads and writes must fall inside [first, end); the whole file by default.
    // The whole file may grow with writeLengthening; a range given stays as it is.
    explicit InsideFile(std::vector<std::uint8_t> bytes)
        : first_(0), end_(bytes.size()), whole_(true), memory_(std::move(bytes), "fuzz") {}
    InsideFile(std::vector<std::uint8_t> bytes, std::uint64_t first, std::uint64_t end)
        : first_(first), end_(end), memory_(std::move(bytes), "fuzz") {}

    [[nodiscard]] std::uint64_t size() const override { return memory_.size(); }
    void readAt(std::uint64_t offset, std::span<std::uint8_t> out) override {
        require(offset, out.size());
        memory_.readAt(offset, out);
    }
    void writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) override {
        require(offset, bytes.size());
        memory_.writeAt(offset, bytes);
    }
    // A write that would leave a hole before it is a fault: the caller checks
    // where the file's contents end before it lengthens it.
    void writeLengthening(std::uint64_t offset, std::span<const std::uint8_t> bytes) override {
        if (!whole_ || offset > memory_.size()) {
            __builtin_trap();
        }
        memory_.writeLengthening(offset, bytes);
        end_ = memory_.size();
    }
    void flush() override { memory_.flush(); }

    [[nodiscard]] const std::vector<std::uint8_t>& bytes() const noexcept { return memory_.bytes(); }

private:
    void require(std::uint64_t offset, std::uint64_t count) const {
        if (first_ > end_ || end_ > memory_.size() || offset < first_ || count > end_ - first_ ||
            offset - first_ > end_ - first_ - count) {
            __builtin_trap();
        }
    }

    std::uint64_t first_;
    std::uint64_t end_;
    bool whole_ = false;
    MemoryFile memory_;
};

} // namespace fernwick
