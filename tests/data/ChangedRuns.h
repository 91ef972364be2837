// The runs of bytes in which two images of a file differ, by offset: what a
// write of only the sectors' worth of bytes that changed writes, to compare
// with the pieces a counting or logging file saw.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fernwick {

// A disk writes sectors of this many bytes: runs of changed bytes less than a
// sector apart are one run.
inline constexpr std::uint64_t SectorLength = 512;

// (offset, length) of each run of bytes in [start, end) where `before` and
// `after` differ, runs less than a sector apart taken as one (from the first
// one's start to the last one's end); both images are at least `end` bytes long.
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
        if (!runs.empty() && first - (runs.back().first + runs.back().second) < SectorLength) {
            runs.back().second = at - runs.back().first;
        } else {
            runs.emplace_back(first, at - first);
        }
    }
    return runs;
}

// The runs as WriteLog writes pieces down: "OFFSET+LENGTH OFFSET+LENGTH…".
[[nodiscard]] inline std::string logged(const std::vector<std::pair<std::uint64_t, std::uint64_t>>& runs) {
    // Appended piece by piece, as WriteLog does: GCC 12 at -O3 reports a false
    // overlap in the inlined copy of " " + std::to_string(…).
    std::string line;
    for (const auto& [offset, length] : runs) {
        if (!line.empty()) {
            line += ' ';
        }
        line += std::to_string(offset);
        line += '+';
        line += std::to_string(length);
    }
    return line;
}

} // namespace fernwick
