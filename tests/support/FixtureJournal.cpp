/*
 * Produces journal bytes for tests in two formats. of describes a write from the present state of
 * the file, plant hands that result to WriteJournal, and firstVersion lays out the older format by
 * hand from its arguments alone. None of them carries out the write that the journal describes.
 */
#include "tests/support/FixtureJournal.h"

#include "data/files/FileAccess.h"
#include "data/files/JournalFormat.h"
#include "data/files/WriteJournal.h"

namespace fernwick::FixtureJournal {

std::int64_t clockNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::vector<std::uint8_t> of(const std::filesystem::path& path, std::uint64_t offset,
                             const std::vector<std::uint8_t>& bytes, std::int64_t made) {
    const auto file = FileAccess::system().open(path, FileAccess::Mode::Read);
    std::vector<std::vector<std::uint8_t>> before{std::vector<std::uint8_t>(bytes.size())};
    // Must run while the file still has its old content; after the write, the journal would hold
    // the new bytes as the replaced ones.
    file->readAt(offset, before[0]);
    const SpanWrite piece{offset, bytes};
    return JournalFormat::encode(file->identity(), made, std::span(&piece, 1), before);
}

std::vector<std::uint8_t> firstVersion(std::uint64_t fileLength, std::uint64_t offset,
                                       const std::vector<std::uint8_t>& bytes) {
    std::vector<std::uint8_t> journal = {'F', 'W', 'J', '1'};
    for (const std::uint64_t value : {fileLength, offset, std::uint64_t{bytes.size()}}) {
        for (int i = 0; i < 8; ++i) {
            journal.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }
    journal.insert(journal.end(), bytes.begin(), bytes.end());
    // Computed before its own four bytes are appended. With two data bytes the journal is 4 + 24 +
    // 2 + 4 = 34 bytes long.
    const std::uint32_t crc = JournalFormat::crc32(journal);
    for (int i = 0; i < 4; ++i) {
        journal.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    }
    return journal;
}

void plant(const std::filesystem::path& path, std::uint64_t offset, const std::vector<std::uint8_t>& bytes) {
    WriteJournal::record(path, of(path, offset, bytes));
}

} // namespace fernwick::FixtureJournal
