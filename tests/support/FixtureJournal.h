// Journals for tests: the journal Fernwick would make now for a write into a
// file on the disk, to lie beside it as a kill leaves one.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace fernwick::FixtureJournal {

// Nanoseconds since 1970 by the system's clock.
[[nodiscard]] std::int64_t clockNow();

// The journal of writing bytes at offset into the file at path, as it is now
// (its identity and the bytes it replaces), made at `made`.
[[nodiscard]] std::vector<std::uint8_t> of(const std::filesystem::path& path, std::uint64_t offset,
                                           const std::vector<std::uint8_t>& bytes, std::int64_t made = clockNow());

// A journal of the first version ("FWJ1": the file's length, the offset and the
// count as u64, the bytes, the CRC-32 of all before it), which named no file:
// the kind a program could plant beside any file of that length.
[[nodiscard]] std::vector<std::uint8_t> firstVersion(std::uint64_t fileLength, std::uint64_t offset,
                                                     const std::vector<std::uint8_t>& bytes);

// Writes that journal beside the file.
void plant(const std::filesystem::path& path, std::uint64_t offset, const std::vector<std::uint8_t>& bytes);

} // namespace fernwick::FixtureJournal
