// The runs of bytes in which two images of a file differ, by offset: what a
// write of only the bytes that changed writes, to compare with the pieces a
// counting or logging file saw.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fernwick {

// (offset, length) of each run of bytes in [start, end) where `before` and
// `after` differ; both images are at least `end` bytes long.
[[nodiscard]] inline std::vector<std::pair<std::uint64_t, std::uint64_t>>
changedRuns(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after, std::uint64_t start,
            std::uint64_t end) {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> runs;
    for (std::uint64_t at = start; at < end;) {
        if (before.at(at) == after.at(at)) {
            ++at;
            continue;
        }
        const std::uint64_t first = at;
        while (at < end && before.at(at) != after.at(at)) {
            ++at;
        }
        runs.emplace_back(first, at - first);
    }
    return runs;
}

// The runs as WriteLog writes pieces down: "OFFSET+LENGTH OFFSET+LENGTH…".
[[nodiscard]] inline std::string logged(const std::vector<std::pair<std::uint64_t, std::uint64_t>>& runs) {
    std::string line;
    for (const auto& [offset, length] : runs) {
        line += (line.empty() ? "" : " ") + std::to_string(offset) + "+" + std::to_string(length);
    }
    return line;
}

} // namespace fernwick
