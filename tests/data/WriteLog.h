// An OpenFile that hands every call on to another and writes down each write
// and flush, in order, as "write OFFSET+LENGTH" and "flush", and a write of
// several pieces as "together OFFSET+LENGTH OFFSET+LENGTH…": to show which
// writes an operation makes and where its flushes fall.
#pragma once

#include "data/files/FileAccess.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace fernwick {

class WriteLog final : public OpenFile {
public:
    explicit WriteLog(OpenFile& inner) : inner_(inner) {}
    [[nodiscard]] std::uint64_t size() const override { return inner_.size(); }
    void readAt(std::uint64_t offset, std::span<std::uint8_t> out) override { inner_.readAt(offset, out); }
    void writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) override {
        calls.push_back("write " + std::to_string(offset) + "+" + std::to_string(bytes.size()));
        inner_.writeAt(offset, bytes);
    }
    void writeLengthening(std::uint64_t offset, std::span<const std::uint8_t> bytes) override {
        calls.push_back("write " + std::to_string(offset) + "+" + std::to_string(bytes.size()));
        inner_.writeLengthening(offset, bytes);
    }
    void writeTogether(std::span<const SpanWrite> pieces) override {
        // Appended piece by piece: GCC 12 at -O3 reports a false overlap in the
        // inlined copy of " " + std::to_string(…).
        std::string line = "together";
        for (const SpanWrite& piece : pieces) {
            line += ' ';
            line += std::to_string(piece.offset);
            line += '+';
            line += std::to_string(piece.bytes.size());
        }
        calls.push_back(line);
        inner_.writeTogether(pieces);
    }
    void flush() override {
        calls.push_back("flush");
        inner_.flush();
    }
    std::vector<std::string> calls;

private:
    OpenFile& inner_;
};

} // namespace fernwick
