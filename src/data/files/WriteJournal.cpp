#include "data/files/WriteJournal.h"

#include "data/files/ArchiveError.h"
#include "data/files/LittleEndian.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace fernwick {

namespace {

// The journal: "FWJ1", the file's length, the write's offset and length (each a
// little-endian u64), the bytes, then the CRC-32 of everything before it.
constexpr std::array<std::uint8_t, 4> Magic = {'F', 'W', 'J', '1'};
constexpr std::size_t HeadLength = 4 + 3 * 8;
constexpr std::size_t TailLength = 4;

// The smallest page of the systems Fernwick runs on; larger pages hold whole
// runs of these, so a write inside one of them stays inside one page.
constexpr std::uint64_t PageLength = 4096;

// CRC-32 as in zip and PNG (polynomial 0xEDB88320 reflected), eight bytes at a
// time from tables made at build time: table 0 holds what the eight bit steps do
// to each value of the low byte, and table k what they do to a byte followed by
// k zero bytes. The steps are linear, so the register after eight bytes is the
// xor of each byte's entry in the table of the bytes that follow it.
constexpr std::size_t Crc32Slices = 8;
using Crc32Tables = std::array<std::array<std::uint32_t, 256>, Crc32Slices>;

constexpr Crc32Tables Crc32Table = [] {
    Crc32Tables tables{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t crc = n;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        tables[0][n] = crc;
    }
    for (std::size_t slice = 1; slice < Crc32Slices; ++slice) {
        for (std::size_t n = 0; n < 256; ++n) {
            const std::uint32_t before = tables[slice - 1][n];
            tables[slice][n] = (before >> 8) ^ tables[0][before & 0xFFu];
        }
    }
    return tables;
}();

std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    const std::uint8_t* at = bytes.data();
    const auto& t = Crc32Table;
    for (std::size_t left = bytes.size() / Crc32Slices; left > 0; --left, at += Crc32Slices) {
        // The register meets the first four bytes; the other four enter on their own.
        const std::uint32_t word = crc ^ (std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 |
                                          std::uint32_t{at[2]} << 16 | std::uint32_t{at[3]} << 24);
        crc = t[7][word & 0xFFu] ^ t[6][(word >> 8) & 0xFFu] ^ t[5][(word >> 16) & 0xFFu] ^ t[4][word >> 24] ^
              t[3][at[4]] ^ t[2][at[5]] ^ t[1][at[6]] ^ t[0][at[7]];
    }
    for (const std::uint8_t* end = bytes.data() + bytes.size(); at != end; ++at) {
        crc = t[0][(crc ^ *at) & 0xFFu] ^ (crc >> 8);
    }
    return ~crc;
}

void put64(std::span<std::uint8_t> bytes, std::size_t offset, std::uint64_t value) {
    LittleEndian::write(bytes, offset, 4, static_cast<std::uint32_t>(value));
    LittleEndian::write(bytes, offset + 4, 4, static_cast<std::uint32_t>(value >> 32));
}

std::uint64_t get64(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return std::uint64_t{LittleEndian::read32(bytes, offset)} |
           std::uint64_t{LittleEndian::read32(bytes, offset + 4)} << 32;
}

std::string systemReason(int error) {
    return error != 0 ? std::generic_category().message(error)
                      : "the operating system gave no reason";
}

std::FILE* createFile(const std::filesystem::path& path) {
#ifdef _WIN32
    return _wfopen(path.c_str(), L"wb");
#else
    return std::fopen(path.c_str(), "wb");
#endif
}

bool syncFile(std::FILE* file) {
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#elif defined(__APPLE__)
    return ::fsync(fileno(file)) == 0;
#else
    return ::fdatasync(fileno(file)) == 0;
#endif
}

} // namespace

namespace WriteJournal {

std::filesystem::path pathOf(const std::filesystem::path& file) {
    std::filesystem::path journal = file;
    journal += ".fernwick-journal";
    return journal;
}

bool canTear(std::uint64_t offset, std::uint64_t count) {
    return count > 0 && offset / PageLength != (offset + count - 1) / PageLength;
}

void record(const std::filesystem::path& file, std::uint64_t fileSize, std::uint64_t offset,
            std::span<const std::uint8_t> bytes) {
    // Laid out piece by piece, so that no byte is cleared before it is written.
    std::array<std::uint8_t, HeadLength> head{};
    std::copy(Magic.begin(), Magic.end(), head.begin());
    put64(head, 4, fileSize);
    put64(head, 12, offset);
    put64(head, 20, bytes.size());
    std::vector<std::uint8_t> journal;
    journal.reserve(HeadLength + bytes.size() + TailLength);
    journal.insert(journal.end(), head.begin(), head.end());
    journal.insert(journal.end(), bytes.begin(), bytes.end());
    std::array<std::uint8_t, TailLength> tail{};
    LittleEndian::write(tail, 0, 4, crc32(journal));
    journal.insert(journal.end(), tail.begin(), tail.end());

    const std::filesystem::path path = pathOf(file);
    std::FILE* out = createFile(path);
    if (out == nullptr) {
        throw ArchiveError(path, "the journal of the save cannot be made: " + systemReason(errno));
    }
    // Unbuffered: the journal goes to the system in one write.
    std::setvbuf(out, nullptr, _IONBF, 0);
    const bool written = std::fwrite(journal.data(), 1, journal.size(), out) == journal.size() &&
                         std::fflush(out) == 0 && syncFile(out);
    const int error = errno;
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        throw ArchiveError(path,
                           "the journal of the save cannot be written: " + systemReason(error));
    }
}

void discard(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::remove(pathOf(file), ignored);
}

std::optional<PendingWrite> pending(const std::filesystem::path& file) {
    const std::filesystem::path path = pathOf(file);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ArchiveError(path,
                           "a save that was cut short left this journal, and it cannot be read");
    }
    const std::vector<std::uint8_t> journal{std::istreambuf_iterator<char>(in),
                                            std::istreambuf_iterator<char>()};
    if (in.bad()) {
        throw ArchiveError(path,
                           "a save that was cut short left this journal, and it cannot be read");
    }
    const bool whole = [&] {
        if (journal.size() < HeadLength + TailLength ||
            !std::equal(Magic.begin(), Magic.end(), journal.begin())) {
            return false;
        }
        const std::uint64_t length = get64(journal, 20);
        if (length != journal.size() - HeadLength - TailLength) {
            return false;
        }
        const std::size_t tail = journal.size() - TailLength;
        return LittleEndian::read32(journal, tail) == crc32(std::span(journal).first(tail));
    }();
    if (!whole) {
        // Cut short while it was being written: the write it was to protect had
        // not begun.
        discard(file);
        return std::nullopt;
    }
    PendingWrite write;
    write.fileSize = get64(journal, 4);
    write.offset = get64(journal, 12);
    write.bytes.assign(journal.begin() + HeadLength, journal.end() - TailLength);
    return write;
}

} // namespace WriteJournal

} // namespace fernwick
