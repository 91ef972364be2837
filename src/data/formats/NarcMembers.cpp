/*
 * Turns a NARC container into one byte vector per member, and turns those vectors back into a
 * container. Both directions go through BTAF, BTNF and GMIF in that fixed order. Reading finds
 * each section by adding the size of the one before it, so a size is checked before the next tag
 * is looked for. The name section passes through untouched, while member offsets are worked out
 * afresh on building. Gaps and padding between members are therefore not kept from the container
 * that was read.
 */
#include "data/formats/NarcMembers.h"

#include "data/files/ArchiveError.h"
#include "data/files/LittleEndian.h"
#include "data/formats/NarcArchive.h"

#include <algorithm>
#include <string>

namespace fernwick {

namespace {

// The size test comes first, so the comparison never reads past the span. It measures against the
// whole span, not the archive's stated length: a tag found in bytes after the archive still passes
// here, and the read32 that follows each section tag in parse refuses it.
bool hasTag(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view tag) {
    return bytes.size() >= at + tag.size() &&
           std::equal(tag.begin(), tag.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                      [](char expected, std::uint8_t byte) {
                          return static_cast<std::uint8_t>(expected) == byte;
                      });
}

void put(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value, int width) {
    LittleEndian::write(bytes, at, static_cast<std::size_t>(width), value);
}

void append(std::vector<std::uint8_t>& bytes, std::uint32_t value, int width) {
    LittleEndian::append(bytes, static_cast<std::size_t>(width), value);
}

void appendTag(std::vector<std::uint8_t>& bytes, std::string_view tag) {
    for (const char letter : tag) {
        bytes.push_back(static_cast<std::uint8_t>(letter));
    }
}

} // namespace

NarcMembers NarcMembers::parse(std::span<const std::uint8_t> bytes,
                               const std::filesystem::path& path, std::string_view subject) {
    // Throws on every call, so the code after each check may count on the condition it tested
    // being false.
    const auto refuse = [&](const std::string& what) {
        throw ArchiveError(path, std::string(subject) + " is not a NARC archive: " + what + ".");
    };
    std::uint64_t length = bytes.size();
    // Captures `length` by reference: once parse lowers it to the stated length, later reads are
    // held to the archive's own end and not to the end of the span.
    const auto read32 = [&](std::uint64_t at, const char* what) {
        if (at + 4 > length) {
            refuse(std::string(what) + " lies past its end at byte " + std::to_string(length));
        }
        return LittleEndian::read32(bytes, static_cast<std::size_t>(at));
    };
    if (length < NarcHeader::Length || !hasTag(bytes, 0, "NARC")) {
        refuse("it does not start with the 16 bytes of a NARC header");
    }
    const std::uint64_t stated = LittleEndian::read(bytes, NarcHeader::FileSize.offset, 4);
    if (stated > length || stated < NarcHeader::Length) {
        refuse("its header gives its length as " + std::to_string(stated) + " bytes, but it is " +
               std::to_string(length) + " bytes long");
    }
    length = stated;
    const std::uint64_t allocation = NarcHeader::Length;
    if (!hasTag(bytes, allocation, "BTAF")) {
        refuse("its first section is not BTAF");
    }
    const std::uint64_t allocationSize = read32(allocation + 4, "its BTAF");
    // Reading the size only proved the first 8 bytes of BTAF to be inside; the count lies in the 4
    // after them.
    if (allocation + 12 > length) {
        refuse("its BTAF runs past its end");
    }
    const std::uint32_t count = LittleEndian::read16(bytes, allocation + 8);
    // The size has to match the count exactly: 3 members take 12 + 8 * 3 = 36 bytes. This also
    // puts all the entries read in the loop below inside the archive.
    if (allocationSize != 12 + 8ULL * count || allocation + allocationSize > length) {
        refuse("its BTAF is " + std::to_string(allocationSize) + " bytes long, not the " +
               std::to_string(12 + 8ULL * count) + " that " + std::to_string(count) +
               " members take, inside the archive");
    }
    const std::uint64_t names = allocation + allocationSize;
    if (!hasTag(bytes, names, "BTNF")) {
        refuse("its second section is not BTNF");
    }
    const std::uint64_t namesSize = read32(names + 4, "its BTNF");
    // The subtraction cannot wrap, because read32 has just shown that names + 8 is no more than
    // length.
    if (namesSize < 8 || namesSize > length - names) {
        refuse("its BTNF of " + std::to_string(namesSize) + " bytes does not fit inside it");
    }
    const std::uint64_t image = names + namesSize;
    if (!hasTag(bytes, image, "GMIF")) {
        refuse("its third section is not GMIF");
    }
    const std::uint64_t imageSize = read32(image + 4, "its GMIF");
    // Equality, not just a bound: GMIF must fill the archive up to its stated length, so build has
    // to write both lengths in agreement.
    if (imageSize < 8 || image + imageSize != length) {
        refuse("its GMIF does not end where the archive does, at byte " + std::to_string(length));
    }
    const std::uint64_t data = image + 8;

    NarcMembers found;
    found.nameSection.assign(bytes.begin() + static_cast<std::ptrdiff_t>(names),
                             bytes.begin() + static_cast<std::ptrdiff_t>(image));
    found.members.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        // Entries follow the 12-byte head of BTAF, so member 2 has its start at byte 16 + 12 + 16
        // = 44 and its end at byte 48. Both count from the first byte after the head of GMIF.
        const std::uint64_t start = LittleEndian::read32(bytes, allocation + 12 + 8 * i);
        const std::uint64_t end = LittleEndian::read32(bytes, allocation + 16 + 8 * i);
        // With start no greater than end, bounding the end bounds both. Equal offsets give an
        // empty member, and members that overlap or lie out of order are accepted, each copied on
        // its own.
        if (end < start || data + end > length) {
            refuse("member " + std::to_string(i) + " (from byte " + std::to_string(start) +
                   " to byte " + std::to_string(end) + " of its GMIF) lies outside its GMIF");
        }
        found.members.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(data + start),
                                   bytes.begin() + static_cast<std::ptrdiff_t>(data + end));
    }
    return found;
}

std::vector<std::uint8_t> NarcMembers::build() const {
    std::vector<std::uint8_t> bytes;
    appendTag(bytes, "NARC");
    append(bytes, 0xFFFE, 2);
    append(bytes, 0x0100, 2);
    append(bytes, 0, 4); // the length, filled in at the end
    append(bytes, NarcHeader::Length, 2);
    append(bytes, 3, 2);

    appendTag(bytes, "BTAF");
    append(bytes, static_cast<std::uint32_t>(12 + 8 * members.size()), 4);
    append(bytes, static_cast<std::uint32_t>(members.size()), 2);
    append(bytes, 0, 2);
    std::uint32_t at = 0;
    for (const std::vector<std::uint8_t>& member : members) {
        // Rounds up before each member, not after it, so the end stays exact and the last member
        // gets no padding. Sizes 5 and 3 give 0 to 5 and 8 to 11. The GMIF loop below must place
        // members by the same rule, or these offsets would point at the wrong bytes.
        at = (at + 3) / 4 * 4;
        append(bytes, at, 4);
        at += static_cast<std::uint32_t>(member.size());
        append(bytes, at, 4);
    }

    if (nameSection.empty()) {
        // One directory, the root, with no names: offset 4 to its empty list,
        // first file 0, one directory.
        appendTag(bytes, "BTNF");
        append(bytes, 16, 4);
        append(bytes, 4, 4);
        append(bytes, 0, 2);
        append(bytes, 1, 2);
    } else {
        bytes.insert(bytes.end(), nameSection.begin(), nameSection.end());
    }

    const std::size_t image = bytes.size();
    appendTag(bytes, "GMIF");
    append(bytes, 0, 4);
    const std::size_t data = bytes.size();
    for (const std::vector<std::uint8_t>& member : members) {
        // Alignment counts from the start of the member data, as the BTAF offsets do. A name
        // section kept as read may have any length, so the position in the whole container need
        // not be a multiple of 4.
        while ((bytes.size() - data) % 4 != 0) {
            bytes.push_back(0xFF);
        }
        bytes.insert(bytes.end(), member.begin(), member.end());
    }
    // Both lengths were written as 0 and can be set only now that the members are in. The GMIF
    // size includes its 8-byte head: members of 5 and 3 bytes give 8 + 11 = 19.
    put(bytes, image + 4, static_cast<std::uint32_t>(bytes.size() - image), 4);
    put(bytes, NarcHeader::FileSize.offset, static_cast<std::uint32_t>(bytes.size()), 4);
    return bytes;
}

} // namespace fernwick
