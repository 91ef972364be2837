// The floor of the command line's work on every route of a file: where the 183
// records lie, found once before any step is measured, and the records read
// with one opening and one read, as the least that reading them costs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace fernwick {

struct RecordsPlace {
    std::uint64_t offset = 0; // the first record's first byte in the file
    std::uint64_t length = 0; // to the last record's last byte
    // Each row's record, from `offset`, in the order of the route table.
    std::vector<std::uint64_t> rowStarts;
};

// Throws RouteError for a file that is not an encounter file.
[[nodiscard]] RecordsPlace recordsPlaceIn(const std::filesystem::path& path);

// One opening for reading, one read of the place's bytes into `bytes`, the
// close. Throws std::system_error as BareFile does.
void readRecordsBare(const std::filesystem::path& path, const RecordsPlace& place,
                     std::vector<std::uint8_t>& bytes);

} // namespace fernwick
