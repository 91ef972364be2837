// An OpenFile that hands every call on to another and keeps a list of the
// reads and writes, to show which bytes an operation moved and how many. A write
// of several pieces is kept as one entry of `together`, its pieces in their order.
#pragma once

#include "data/files/FileAccess.h"

#include <cstdint>
#include <numeric>
#include <span>
#include <vector>

namespace fernwick {

class CountingFile final : public OpenFile {
public:
    struct Call {
        std::uint64_t offset;
        std::uint64_t length;
    };

    explicit CountingFile(OpenFile& inner) : inner_(inner) {}

    [[nodiscard]] std::uint64_t size() const override { return inner_.size(); }
    [[nodiscard]] FileIdentity identity() const override { return inner_.identity(); }
    [[nodiscard]] FileIdentity identityNow() override { return inner_.identityNow(); }
    void readAt(std::uint64_t offset, std::span<std::uint8_t> out) override {
        reads.push_back({offset, out.size()});
        inner_.readAt(offset, out);
    }
    void writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) override {
        writes.push_back({offset, bytes.size()});
        inner_.writeAt(offset, bytes);
    }
    void writeTogether(std::span<const SpanWrite> pieces) override {
        std::vector<Call>& call = together.emplace_back();
        for (const SpanWrite& piece : pieces) {
            call.push_back({piece.offset, piece.bytes.size()});
        }
        inner_.writeTogether(pieces);
    }
    void flush() override {
        ++flushes;
        inner_.flush();
    }

    [[nodiscard]] std::uint64_t bytesRead() const {
        return std::accumulate(
            reads.begin(), reads.end(), std::uint64_t{0},
            [](std::uint64_t sum, const Call& call) { return sum + call.length; });
    }

    std::vector<Call> reads;
    std::vector<Call> writes;
    std::vector<std::vector<Call>> together;
    int flushes = 0;

private:
    OpenFile& inner_;
};

} // namespace fernwick
