/*
 * Decides whether a byte range of an open file is an encounter archive in the one layout the fixed
 * record offsets depend on. NarcArchive::check drives the work through a Checker, which turns
 * places relative to the archive into reads of the file and words the refusals. The sections form
 * a chain, because the size of one gives the start of the next, so each size is tested before
 * anything is read through it. The first broken rule ends the check with an ArchiveError. An
 * archive that passes yields a NarcArchive that owns a copy of the header and BTAF bytes.
 */
#include "data/formats/NarcArchive.h"

#include "data/files/ArchiveError.h"
#include "data/files/LittleEndian.h"
#include "data/files/ReasonText.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <stdexcept>
#include <string>
#include <utility>

namespace fernwick {

namespace {

using ReasonText::byteDigits;
using ReasonText::hex;
using ReasonText::shown;

// The span must reach the end of the field, since nothing here tests it; check passes spans that
// Checker has already cut to their full size.
std::uint32_t field(std::span<const std::uint8_t> bytes, const NarcField& field) {
    return LittleEndian::read(bytes, field.offset, field.width);
}

// Compares tag.size() bytes from the field's offset and looks neither at the field's width nor at
// the span's length, so the caller must bring at least offset + 4 bytes for a four-letter tag.
bool hasTag(std::span<const std::uint8_t> bytes, const NarcField& field, std::string_view tag) {
    return std::equal(tag.begin(), tag.end(),
                      bytes.begin() + static_cast<std::ptrdiff_t>(field.offset),
                      [](char expected, std::uint8_t byte) {
                          return static_cast<std::uint8_t>(expected) == byte;
                      });
}

// The header, the BTAF and the BTNF's head of an encounter archive lie in its
// first 1500 bytes: one read brings them.
constexpr std::size_t AheadLength = NarcHeader::Length + NarcSection::AllocationHeadLength +
                                    NarcSection::AllocationEntryLength * NarcArchive::MemberCount +
                                    NarcSection::HeadLength;

// Reads the parts of one archive at their places relative to its start, and
// words every refusal the same way.
class Checker {
public:
    // Keeps references to the file and the path and a view of the subject, so a Checker must not
    // outlive the arguments it was made from. Nothing is read yet.
    Checker(OpenFile& file, const std::filesystem::path& path, std::uint64_t start,
            std::uint64_t length, std::string_view subject)
        : file_(file), path_(path), start_(start), length_(length), subject_(subject) {}

    // Adds the closing full stop itself, so `what` comes without one.
    [[noreturn]] void refuse(const std::string& what) const {
        throw ArchiveError(path_, std::string(subject_) +
                                      " is not an encounter archive of Diamond, Pearl or Platinum: " + what +
                                      ".");
    }

    // Reads the archive's first AheadLength bytes, or all of it when it is
    // shorter, with one read; later reads inside them take them from here.
    void readAhead() {
        // Taking the smaller length keeps the read inside a short archive: for one of 600 bytes,
        // 600 are read and aheadLength_ records that.
        aheadLength_ = static_cast<std::size_t>(std::min<std::uint64_t>(AheadLength, length_));
        file_.readAt(start_, std::span(ahead_).first(aheadLength_));
    }

    // The `count` bytes from `at`, relative to the archive's start, of a part
    // that lies at a fixed place among the first AheadLength bytes; `what`
    // names them when they run past the archive's end.
    [[nodiscard]] std::span<const std::uint8_t> read(std::uint64_t at, std::size_t count,
                                                     std::string_view what) const {
        // Must come before the span is cut: in an archive shorter than AheadLength the tail of
        // ahead_ was never filled, and this test keeps it from being handed out.
        requireInside(at, count, what);
        assert(at + count <= AheadLength);
        return std::span(ahead_).subspan(static_cast<std::size_t>(at), count);
    }

    // The head of the section at `at`, wherever it lies: from the first read,
    // or read on its own.
    [[nodiscard]] std::array<std::uint8_t, NarcSection::HeadLength> head(std::uint64_t at,
                                                                         std::string_view what) const {
        requireInside(at, NarcSection::HeadLength, what);
        std::array<std::uint8_t, NarcSection::HeadLength> bytes{};
        if (at + bytes.size() <= aheadLength_) {
            std::copy_n(ahead_.begin() + static_cast<std::ptrdiff_t>(at), bytes.size(), bytes.begin());
        } else {
            // A BTNF of 16 bytes puts the GMIF at byte 1508, past the 1500 bytes held, so its head
            // is read here, with the archive's start added to make the offset absolute.
            file_.readAt(start_ + at, bytes);
        }
        return bytes;
    }

private:
    void requireInside(std::uint64_t at, std::size_t count, std::string_view what) const {
        // Testing `at` first keeps length_ - at from wrapping, and comparing count with what is
        // left avoids a sum that could overflow. In an archive of 1500 bytes, 8 bytes from 1492
        // just fit; from 1493 they do not.
        if (at > length_ || count > length_ - at) {
            refuse(std::string(what) + " (the " + std::to_string(count) + " bytes from byte " +
                   std::to_string(at) + ") runs past its end at byte " + std::to_string(length_));
        }
    }

    OpenFile& file_;
    const std::filesystem::path& path_;
    std::uint64_t start_;
    std::uint64_t length_;
    std::string_view subject_;
    // Holds nothing until readAhead has run, and read relies on that call having been made.
    std::array<std::uint8_t, AheadLength> ahead_;
    // How many bytes of ahead_ are filled; while it is 0, head goes to the file.
    std::size_t aheadLength_ = 0;
};

// Refuses the first member that does not lie where the route table expects it.
[[noreturn]] void refuseMember(const Checker& checker, std::span<const std::uint8_t> entries, std::uint64_t data,
                               std::uint64_t length) {
    constexpr std::uint32_t MemberCount = NarcArchive::MemberCount;
    constexpr std::uint32_t MemberLength = NarcArchive::MemberLength;
    constexpr std::uint64_t FirstMember = NarcArchive::FirstMember;
    // Goes in member order, so the refusal names the lowest-numbered member that is wrong, by the
    // first of the tests it fails.
    for (std::uint32_t i = 0; i < MemberCount; ++i) {
        const std::uint64_t memberStart =
            LittleEndian::read32(entries, NarcSection::AllocationEntryLength * i);
        const std::uint64_t memberEnd =
            LittleEndian::read32(entries, NarcSection::AllocationEntryLength * i + 4);
        // The member's name is made only for a refusal, not for each of the 183.
        const auto member = [i] { return "member " + std::to_string(i); };
        // Must precede the length test, whose unsigned subtraction would wrap: a start of 424 with
        // an end of 0 would give a huge length.
        if (memberEnd < memberStart) {
            checker.refuse(member() + " ends before it starts");
        }
        if (memberEnd - memberStart != MemberLength) {
            checker.refuse(member() + " is " + std::to_string(memberEnd - memberStart) +
                           " bytes long, not " + std::to_string(MemberLength));
        }
        // Member 2, for example, must start at 1516 + 424 * 2 = 2364. Entries count from the
        // GMIF's data, so data is added to compare both from the archive's first byte.
        const std::uint64_t expected = FirstMember + std::uint64_t{MemberLength} * i;
        if (data + memberStart != expected) {
            checker.refuse(member() + " starts at byte " + std::to_string(data + memberStart) +
                           " of the archive, not at byte " + std::to_string(expected));
        }
        // Only a member of the right length at the right place gets this far, so this catches an
        // archive too short to hold them all; member 182 ends at byte 79108.
        if (data + memberEnd > length) {
            checker.refuse(member() + " runs past the end of its GMIF at byte " +
                           std::to_string(length));
        }
    }
    // Not reached from check, which calls this only after one of its conditions failed. Data past
    // FirstMember, members past the end, or an entry that differs each make one of the tests above
    // refuse a member.
    throw std::logic_error("no member of the archive was out of place after all");
}

} // namespace

// Looks at the magic alone, so true is a reason to run check and not a verdict on the archive.
// Fewer than four bytes give false before the span is touched.
bool NarcArchive::recognises(std::span<const std::uint8_t> firstBytes) {
    return firstBytes.size() >= NarcHeader::Magic.width &&
           hasTag(firstBytes, NarcHeader::Magic, "NARC");
}

// Private, and called only at the end of check, so signature_ is filled from bytes that have
// passed its tests.
NarcArchive::NarcArchive(std::vector<std::uint8_t> signature) : signature_(std::move(signature)) {}

// Only reads the file, and either returns or throws. The tests stand in the order in which they
// depend on each other; one moved up could use an offset or a size that nothing has tested yet.
NarcArchive NarcArchive::check(OpenFile& file, const std::filesystem::path& path,
                               std::uint64_t start, std::uint64_t length,
                               std::string_view subject) {
    Checker checker(file, path, start, length, subject);
    // Comes first because the reads below rely on the range lying in the file. start is tested on
    // its own so that file.size() - start cannot wrap.
    if (start > file.size() || length > file.size() - start) {
        checker.refuse("it would run past the end of the file, which is " +
                       std::to_string(file.size()) + " bytes long");
    }
    // An empty range is refused here too.
    if (length < NarcHeader::Length) {
        checker.refuse("it is " + std::to_string(length) +
                       " bytes long, shorter than a NARC header");
    }
    std::vector<std::uint8_t> signature;
    // 16 + 12 + 8 * 183 = 1492 bytes, the three pieces appended below, so the vector allocates
    // once.
    signature.reserve(NarcHeader::Length + NarcSection::AllocationHeadLength +
                      NarcSection::AllocationEntryLength * MemberCount);
    checker.readAhead();

    // The container header.
    {
        // This span and the later ones point into the checker's buffer and last only as long as
        // checker does, hence the copies into signature.
        const std::span<const std::uint8_t> header = checker.read(0, NarcHeader::Length, "its header");
        signature.insert(signature.end(), header.begin(), header.end());
        if (!hasTag(header, NarcHeader::Magic, "NARC")) {
            checker.refuse("it starts with " + shown(header.first(4)) + ", not NARC");
        }
        // The mark is the bytes FE FF, the u16 0xFFFE stored little-endian.
        if (field(header, NarcHeader::ByteOrder) != 0xFFFE) {
            checker.refuse("its byte-order mark is the bytes " +
                           byteDigits(header[NarcHeader::ByteOrder.offset]) + " " +
                           byteDigits(header[NarcHeader::ByteOrder.offset + 1]) + ", not FE FF");
        }
        if (field(header, NarcHeader::Version) != 0x0100) {
            checker.refuse("its version is " + hex(field(header, NarcHeader::Version)) +
                           ", not 0x0100");
        }
        // Equality and not a limit: the range must be exactly the archive, whereas
        // NarcMembers::parse accepts bytes after the stated end.
        if (field(header, NarcHeader::FileSize) != length) {
            checker.refuse("its header gives its length as " +
                           std::to_string(field(header, NarcHeader::FileSize)) +
                           " bytes, but it is " + std::to_string(length) + " bytes long");
        }
        if (field(header, NarcHeader::HeaderSize) != NarcHeader::Length) {
            checker.refuse("its header size is " +
                           std::to_string(field(header, NarcHeader::HeaderSize)) + ", not 16");
        }
        if (field(header, NarcHeader::SectionCount) != 3) {
            checker.refuse("it has " + std::to_string(field(header, NarcHeader::SectionCount)) +
                           " sections, not 3");
        }
    }

    // The allocation table.
    const std::uint64_t allocation = NarcHeader::Length;
    // Declared outside the block because the BTNF's place is worked out from it.
    std::uint32_t allocationSize = 0;
    {
        const std::span<const std::uint8_t> head =
            checker.read(allocation, NarcSection::AllocationHeadLength, "its BTAF");
        signature.insert(signature.end(), head.begin(), head.end());
        if (!hasTag(head, NarcSection::Tag, "BTAF")) {
            checker.refuse("its first section is " + shown(head.first(4)) +
                           ", not BTAF");
        }
        const std::uint32_t count = field(head, NarcSection::MemberCount);
        // Tested before the section's size, so that a wrong count is reported as one. Past this
        // point needed is 12 + 8 * 183 = 1476.
        if (count != MemberCount) {
            checker.refuse("it holds " + std::to_string(count) + " members, not " +
                           std::to_string(MemberCount));
        }
        allocationSize = field(head, NarcSection::Size);
        const std::uint64_t needed =
            NarcSection::AllocationHeadLength + NarcSection::AllocationEntryLength * count;
        if (allocationSize != needed) {
            checker.refuse("its BTAF is " + std::to_string(allocationSize) +
                           " bytes long, not the " + std::to_string(needed) + " that " +
                           std::to_string(count) + " members take");
        }
    }
    // Bytes 28 to 1491. They are judged only after the GMIF is found, since they count from its
    // data.
    const std::span<const std::uint8_t> entries =
        checker.read(allocation + NarcSection::AllocationHeadLength,
                     NarcSection::AllocationEntryLength * MemberCount, "its BTAF");
    signature.insert(signature.end(), entries.begin(), entries.end());

    // The name table, whose names nobody reads, and the image.
    const std::uint64_t names = allocation + allocationSize;
    // names is 16 + 1476 = 1492 here, so this head is bytes 1492 to 1499, the last ones of the
    // first read.
    const std::array<std::uint8_t, NarcSection::HeadLength> nameHead = checker.head(names, "its BTNF");
    if (!hasTag(nameHead, NarcSection::Tag, "BTNF")) {
        checker.refuse("its second section is " + shown(std::span(nameHead).first(4)) +
                       ", not BTNF");
    }
    const std::uint32_t namesSize = field(nameHead, NarcSection::Size);
    // A smaller size would lay the next section over this head; with 0, the BTNF would be read
    // again as the GMIF.
    if (namesSize < NarcSection::HeadLength) {
        checker.refuse("its BTNF is " + std::to_string(namesSize) +
                       " bytes long, shorter than the 8 bytes of a section's head");
    }
    // The subtraction cannot wrap, since head has already required 8 bytes from names to lie
    // inside the archive.
    if (namesSize > length - names) {
        checker.refuse("its BTNF (the " + std::to_string(namesSize) + " bytes from byte " +
                       std::to_string(names) + ") runs past its end at byte " +
                       std::to_string(length));
    }
    const std::uint64_t image = names + namesSize;
    const std::array<std::uint8_t, NarcSection::HeadLength> imageHead = checker.head(image, "its GMIF");
    if (!hasTag(imageHead, NarcSection::Tag, "GMIF")) {
        checker.refuse("its third section is " + shown(std::span(imageHead).first(4)) +
                       ", not GMIF");
    }
    const std::uint32_t imageSize = field(imageHead, NarcSection::Size);
    if (imageSize < NarcSection::HeadLength) {
        checker.refuse("its GMIF is " + std::to_string(imageSize) +
                       " bytes long, shorter than the 8 bytes of a section's head");
    }
    // A 64-bit sum, so a size near 4 GiB cannot wrap round to length. The GMIF has to reach the
    // archive's last byte.
    if (image + imageSize != length) {
        checker.refuse("its GMIF (the " + std::to_string(imageSize) + " bytes from byte " +
                       std::to_string(image) + ") does not end where the archive does, at byte " +
                       std::to_string(length));
    }

    // The members, where the route table expects them: member i from
    // FirstMember + MemberLength * i, MemberLength long, the last ending inside
    // the archive. One pass tells whether all of them are; only a refusal needs
    // to know which member is not, and how.
    const std::uint64_t data = image + NarcSection::HeadLength;
    // 1516 + 424 * 183 = 79108, one past the last member's last byte.
    constexpr std::uint64_t MembersEnd = FirstMember + std::uint64_t{MemberLength} * MemberCount;
    // The first condition also guards the subtraction below, which would wrap if the data began
    // past FirstMember. With a BTNF of 16 bytes, data is 1492 + 16 + 8 = 1516 and just passes.
    bool allInPlace = data <= FirstMember && MembersEnd <= length;
    if (allInPlace) {
        // Where member 0 starts, counted as its entry counts, from the image's data.
        const std::uint64_t firstStart = FirstMember - data;
        // Gathers the bits in which the entries differ from the expected numbers. An xor is 0 only
        // for equal values and an or never clears a bit, so one wrong start or end leaves it
        // nonzero.
        std::uint64_t differ = 0;
        for (std::uint32_t i = 0; i < MemberCount; ++i) {
            // Counted from the GMIF's data, unlike the parameter it hides. With firstStart 0,
            // member 1 must read 424 to 848.
            const std::uint64_t start = firstStart + std::uint64_t{MemberLength} * i;
            differ |= (LittleEndian::read32(entries, NarcSection::AllocationEntryLength * i) ^ start) |
                      (LittleEndian::read32(entries, NarcSection::AllocationEntryLength * i + 4) ^
                       (start + MemberLength));
        }
        allInPlace = differ == 0;
    }
    if (!allInPlace) {
        refuseMember(checker, entries, data, length);
    }
    return NarcArchive(std::move(signature));
}

} // namespace fernwick
