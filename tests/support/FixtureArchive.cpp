/*
 * Builds a complete encounter archive in memory as one byte vector, which the setters then change
 * in place. The constructor lays down the container's header, its three sections and a filler that
 * depends on the position of each record byte. setField and field find their place through the
 * same layout lookup, so a value written by one is read back by the other. withSavableValues fills
 * a whole archive by way of setField. writeTo puts the bytes on the disk, and readFile fetches a
 * file's bytes for comparison.
 */
#include "tests/support/FixtureArchive.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace fernwick {

namespace {

constexpr std::int64_t HeaderLength = 16;
// Twelve bytes of tag, length and record count come first, then eight per record for its start and
// its end.
constexpr std::int64_t AllocationTableLength = 12 + 8 * FixtureArchive::RecordCount; // 1476
constexpr std::int64_t NameTableLength = 16;
constexpr std::int64_t ImageHeaderLength = 8;
constexpr std::int64_t FirstRecord =
    HeaderLength + AllocationTableLength + NameTableLength + ImageHeaderLength; // 1516
// Counted here from the archive's sections: the program's geometry must agree.
static_assert(FirstRecord == DiamondPearlPlatinumGeometry.firstRecord);

// Stores the low 16 bits of value, low byte first, and drops the rest. An offset outside the
// vector makes at() throw std::out_of_range; a negative one becomes a huge index in the cast and
// throws too.
void put16(std::vector<std::uint8_t>& bytes, std::int64_t at, std::uint32_t value) {
    bytes.at(static_cast<std::size_t>(at)) = static_cast<std::uint8_t>(value & 0xFF);
    bytes.at(static_cast<std::size_t>(at + 1)) = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

void put32(std::vector<std::uint8_t>& bytes, std::int64_t at, std::uint32_t value) {
    put16(bytes, at, value & 0xFFFF);
    put16(bytes, at + 2, value >> 16);
}

// The reference to an array of five accepts a four-letter literal with its terminator, so a tag of
// another length does not compile. The terminator is not stored.
void putTag(std::vector<std::uint8_t>& bytes, std::int64_t at, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) {
        bytes.at(static_cast<std::size_t>(at + i)) = static_cast<std::uint8_t>(tag[i]);
    }
}

} // namespace

FixtureArchive::FixtureArchive() : bytes_(static_cast<std::size_t>(FileLength), 0) {
    // Container header.
    putTag(bytes_, 0, "NARC");
    // Lands in the file as FE FF, low byte first.
    put16(bytes_, 4, 0xFFFE); // byte order mark
    put16(bytes_, 6, 0x0100); // version
    put32(bytes_, 8, static_cast<std::uint32_t>(FileLength));
    put16(bytes_, 12, HeaderLength);
    put16(bytes_, 14, 3); // sections

    // File allocation table: start and end of each record, relative to the image.
    const std::int64_t table = HeaderLength;
    putTag(bytes_, table, "BTAF");
    put32(bytes_, table + 4, static_cast<std::uint32_t>(AllocationTableLength));
    put16(bytes_, table + 8, RecordCount);
    for (int i = 0; i < RecordCount; ++i) {
        const auto start = static_cast<std::uint32_t>(RecordLength * i);
        // The end is exclusive, so it equals the next record's start: record 1 runs from 424 to
        // 848, and the last record ends at 77592.
        put32(bytes_, table + 12 + 8 * i, start);
        put32(bytes_, table + 16 + 8 * i, start + static_cast<std::uint32_t>(RecordLength));
    }

    // Name table with only its root folder: the records have no names.
    const std::int64_t names = table + AllocationTableLength;
    putTag(bytes_, names, "BTNF");
    put32(bytes_, names + 4, static_cast<std::uint32_t>(NameTableLength));
    put32(bytes_, names + 8, 4);  // offset of the root's (empty) entry list
    put16(bytes_, names + 12, 0); // first file id
    put16(bytes_, names + 14, 1); // folder count

    // Image section holding the records back to back.
    const std::int64_t image = names + NameTableLength;
    putTag(bytes_, image, "GMIF");
    // The length counts the section's own header: 8 + 77592 = 77600. With the 16 + 1476 + 16 bytes
    // before it, that makes the file's 79108.
    put32(bytes_, image + 4,
          static_cast<std::uint32_t>(ImageHeaderLength + RecordLength * RecordCount));

    for (std::int64_t offset = FirstRecord; offset < FileLength; ++offset) {
        bytes_[static_cast<std::size_t>(offset)] = filler(offset);
    }
}

std::uint8_t FixtureArchive::filler(std::int64_t offset) {
    // 424 = 8 * 53: stepping 37 per byte plus 11 per record keeps neighbours and
    // the same place of adjacent records apart.
    const std::int64_t record = (offset - FirstRecord) / RecordLength;
    // Byte 1516, the first of record 0, gets 56092 + 0 + 90 = 56182, whose low byte is 0x76. The
    // same place one record on is 424 * 37 + 11 = 15699 higher, which is 83 modulo 256.
    return static_cast<std::uint8_t>((offset * 37 + record * 11 + 0x5A) & 0xFF);
}

FixtureArchive FixtureArchive::withSavableValues(int lowestLevel) {
    FixtureArchive archive;
    const auto& fields = RouteBlockLayout::fields();
    // Counts the levels from lowestLevel to 100 inclusive. lowestLevel must be at most 100,
    // because 101 would make the divisor below zero. With lowestLevel 1, route 20 and field 5 get
    // 1 + 145 % 100 = 46.
    const int levelCount = 101 - lowestLevel;
    for (int route = 0; route < RecordCount; ++route) {
        for (int i = 0; i < RouteBlockLayout::FieldCount; ++i) {
            const RouteField& field = fields[static_cast<std::size_t>(i)];
            if (field.kind == FieldKind::Species) {
                // Where route + i divides by 3, the species keeps its filler in all four bytes;
                // the others get a number from 0 to 493. Route 1 and field 4 would get (31 + 68) %
                // 494 = 99.
                if ((route + i) % 3 != 0) {
                    archive.setField(route, field.control,
                                     static_cast<std::uint16_t>((route * 31 + i * 17) % 494));
                }
            } else if (field.kind != FieldKind::Rate) {
                archive.setField(
                    route, field.control,
                    static_cast<std::uint16_t>(lowestLevel + (route * 7 + i) % levelCount));
            }
        }
    }
    return archive;
}

void FixtureArchive::setByte(ArchiveOffset offset, std::uint8_t value) {
    bytes_.at(static_cast<std::size_t>(offset)) = value;
}

void FixtureArchive::setWord(ArchiveOffset offset, std::uint16_t value) {
    put16(bytes_, offset, value);
}

void FixtureArchive::setField(int route, ControlRef control, std::uint16_t value) {
    const int index = RouteBlockLayout::fieldIndexOf(control);
    // The route is checked here because a wrong one could still give an offset inside the file:
    // route -1 would land in the allocation table, where at() sees nothing amiss.
    if (index < 0 || route < 0 || route >= RecordCount) {
        throw std::out_of_range("no such field in the fixture");
    }
    const RouteField& field = RouteBlockLayout::fields().at(static_cast<std::size_t>(index));
    const auto offset =
        static_cast<ArchiveOffset>(FirstRecord + RecordLength * route + field.relativeOffset);
    if (field.kind == FieldKind::Species) {
        // The game reads a species as a 32-bit word whose high half is 0.
        put32(bytes_, offset, value);
    } else if (field.width == 2) {
        setWord(offset, value);
    } else {
        // A byte-wide field keeps the low eight bits, so 300 would be stored as 44.
        setByte(offset, static_cast<std::uint8_t>(value));
    }
}

std::uint16_t FixtureArchive::field(int route, ControlRef control) const {
    const int index = RouteBlockLayout::fieldIndexOf(control);
    if (index < 0 || route < 0 || route >= RecordCount) {
        throw std::out_of_range("no such field in the fixture");
    }
    const RouteField& field = RouteBlockLayout::fields().at(static_cast<std::size_t>(index));
    const auto at =
        static_cast<std::size_t>(FirstRecord + RecordLength * route + field.relativeOffset);
    // At most two bytes are read, so the high half that setField clears for a species plays no
    // part in the result.
    if (field.width == 2) {
        return static_cast<std::uint16_t>(bytes_.at(at) | (bytes_.at(at + 1) << 8));
    }
    return bytes_.at(at);
}

void FixtureArchive::writeTo(const std::filesystem::path& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes_.data()),
              static_cast<std::streamsize>(bytes_.size()));
    if (!out) {
        throw std::runtime_error("cannot write the fixture archive " + path.string());
    }
}

std::vector<std::uint8_t> FixtureArchive::readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    // These iterators take the raw characters, white space included; an empty file gives an empty
    // vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace fernwick
