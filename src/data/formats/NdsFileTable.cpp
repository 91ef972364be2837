/*
 * Builds a map of the cartridge from its header and FAT, then answers how much room a file has and
 * where free space lies. The header's regions and the files share one list, regions first, so a
 * file is found by adding its id to the index where files start. Reading refuses files that share
 * bytes with anything else, and the later queries rely on that: they compare starts and ends
 * without looking for overlaps again. The table is a snapshot and does not follow later writes to
 * the cartridge.
 */
#include "data/formats/NdsFileTable.h"

#include "data/files/ArchiveError.h"
#include "data/files/LittleEndian.h"
#include "data/files/ReasonText.h"
#include "data/formats/NdsRom.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace fernwick {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void refuse(const fs::path& path, const std::string& what) {
    throw ArchiveError(path, "it is a DS ROM, but " + what + ".");
}

std::string placed(const FileRange& range) {
    return "from byte " + std::to_string(range.start) + " up to byte " + std::to_string(range.end);
}

// Ends are exclusive, so ranges that merely touch, such as 0 to 8 and 8 to 16, do not overlap. An
// empty range strictly inside another does count as overlapping here, which is why callers drop
// empty files first.
bool overlaps(const FileRange& one, const FileRange& other) {
    return one.start < other.end && other.start < one.end;
}

std::string fileLabel(std::uint16_t fileId, const std::string& name) {
    return "file " + std::to_string(fileId) + (name.empty() ? "" : " (" + ReasonText::shown(name) + ")");
}

// The icon and title take 0x840 bytes in their first version, the least any has.
constexpr std::uint64_t BannerLength = 0x840;

} // namespace

void NdsFileTable::checkEntry(const fs::path& path, std::uint64_t fileLength, const NdsHeader& header,
                              std::uint16_t fileId, const FileRange& range) {
    // Named only for a refusal.
    const auto where = [&] { return "its FAT puts file " + std::to_string(fileId) + " " + placed(range); };
    // Tested before anything uses length(), whose unsigned subtraction would wrap for a reversed
    // range.
    if (range.end < range.start) {
        refuse(path, where() + ", which ends before it starts");
    }
    if (range.end > fileLength) {
        refuse(path, where() + ", past the end of the file, which is " + std::to_string(fileLength) +
                         " bytes long");
    }
    // An empty file still has to pass the two checks above, but it takes no byte and so may lie
    // anywhere, even within the header.
    if (range.length() == 0) {
        return;
    }
    if (overlaps(range, {0, NdsHeader::Length})) {
        refuse(path, where() + ", over the cartridge header");
    }
    // The offset is widened to 64 bits before the sum, so a table ending past 4 GiB does not wrap
    // round to a small end.
    if (overlaps(range, {header.fntOffset, std::uint64_t{header.fntOffset} + header.fntSize})) {
        refuse(path, where() + ", over its FNT");
    }
    if (overlaps(range, {header.fatOffset, std::uint64_t{header.fatOffset} + header.fatSize})) {
        refuse(path, where() + ", over its FAT");
    }
}

NdsFileTable NdsFileTable::read(OpenFile& file, const fs::path& path, std::uint64_t fileLength,
                                const NdsHeader& header, const NameOf& nameOf) {
    NdsFileTable table;
    file.readAt(0, table.header_);
    const auto value = [&](const NdsHeaderField& field) -> std::uint64_t {
        return LittleEndian::read(table.header_, field.offset, field.width);
    };
    // A region of size 0 or at offset 0 is absent.
    const auto add = [&](std::uint64_t start, std::uint64_t length, const char* name) {
        if (start != 0 && length != 0) {
            // The two lists grow together, so that an index below firstFile_ finds both a region
            // and its name.
            table.regions_.push_back({start, start + length});
            table.regionNames_.emplace_back(name);
        }
    };
    table.regions_.push_back({0, NdsHeader::Length});
    table.regionNames_.emplace_back("the cartridge header");
    using namespace NdsHeaderLayout;
    add(value(Arm9Offset), value(Arm9Size), "its ARM9 program");
    add(value(Arm7Offset), value(Arm7Size), "its ARM7 program");
    add(header.fntOffset, header.fntSize, "its FNT");
    add(header.fatOffset, header.fatSize, "its FAT");
    add(value(Arm9OverlayOffset), value(Arm9OverlaySize), "its ARM9 overlay table");
    add(value(Arm7OverlayOffset), value(Arm7OverlaySize), "its ARM7 overlay table");
    add(value(BannerOffset), BannerLength, "its icon and title");
    // Absent regions are left out, so this index varies between cartridges. With 7 regions
    // present, file 12 is at index 19.
    table.firstFile_ = table.regions_.size();

    std::vector<std::uint8_t> fat(header.fatSize);
    file.readAt(header.fatOffset, fat);
    const std::size_t count = fat.size() / FatEntryLength;
    table.regions_.reserve(table.firstFile_ + count);
    for (std::size_t id = 0; id < count; ++id) {
        const std::size_t at = id * FatEntryLength;
        const FileRange range{LittleEndian::read32(fat, at), LittleEndian::read32(fat, at + 4)};
        checkEntry(path, fileLength, header, static_cast<std::uint16_t>(id), range);
        // Empty files are stored too, since leaving one out would shift the index of every file
        // after it.
        table.regions_.push_back(range);
    }

    // Everything that takes a byte, by where it starts; each is checked against
    // the one reaching furthest of those before it, which shares a byte with it
    // whenever any of them does.
    std::vector<std::size_t> order(table.regions_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Only indices are dropped and sorted; regions_ itself stays in id order. An empty range left
    // in here would be reported as lying over whatever surrounds it.
    std::erase_if(order, [&](std::size_t i) { return table.regions_[i].length() == 0; });
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return table.regions_[a].start < table.regions_[b].start;
    });
    const auto label = [&](std::size_t i) {
        if (i < table.firstFile_) {
            return table.regionNames_[i] + " (" + placed(table.regions_[i]) + ")";
        }
        const auto id = static_cast<std::uint16_t>(i - table.firstFile_);
        return fileLabel(id, nameOf(id)) + " " + placed(table.regions_[i]);
    };
    std::optional<std::size_t> furthest;
    for (const std::size_t i : order) {
        const FileRange& range = table.regions_[i];
        // Comparing with the previous range alone would miss some overlaps. Given header regions 0
        // to 100 and 10 to 20, a file at 50 to 60 clears the second but lies over the first, which
        // is still the furthest.
        if (furthest && range.start < table.regions_[*furthest].end) {
            // The header's own regions are the header's matter; a file over one of them is refused.
            const bool isFile = i >= table.firstFile_;
            if (isFile || *furthest >= table.firstFile_) {
                // The message speaks of the FAT, so its subject must be a file: when a header
                // region starts inside a file, the two are swapped.
                const std::size_t subject = isFile ? i : *furthest;
                const std::size_t object = isFile ? *furthest : i;
                refuse(path, "its FAT puts " + label(subject) + ", over " + label(object));
            }
        }
        if (!furthest || range.end > table.regions_[*furthest].end) {
            furthest = i;
        }
    }
    return table;
}

// Finds the nearest taken byte at or after the file's start and measures up to it. A file at 100
// to 150 with the next one at 200 has room for 100 bytes. If nothing follows, the used ROM size is
// 180 and the image ends at 170, it has 70.
std::uint64_t NdsFileTable::roomOf(std::uint16_t fileId, std::uint64_t usedRomSize,
                                   std::uint64_t fileLength) const {
    const std::size_t self = firstFile_ + fileId;
    const FileRange& range = regions_.at(self);
    // The first byte at or after the file's start that another file or region takes.
    std::optional<std::uint64_t> next;
    for (std::size_t i = 0; i < regions_.size(); ++i) {
        const FileRange& region = regions_[i];
        if (i == self || region.length() == 0 || region.end <= range.start) {
            continue;
        }
        // A region that starts earlier but reaches past this start can only surround an empty
        // file; taking the file's own start then gives a room of 0.
        const std::uint64_t taken = std::max(region.start, range.start);
        next = next ? std::min(*next, taken) : taken;
    }
    const std::uint64_t end = std::min(next ? *next : std::max(range.end, usedRomSize), fileLength);
    // The larger of the two ends also keeps the subtraction from wrapping when the limit lies
    // before the file's start.
    return std::max(end, range.end) - range.start;
}

// Unlike endWithout, this counts the position of empty files as well, so nothing in the table ends
// past the result.
std::uint64_t NdsFileTable::contentsEnd(std::uint64_t usedRomSize) const {
    std::uint64_t end = usedRomSize;
    for (const FileRange& region : regions_) {
        end = std::max(end, region.end);
    }
    return end;
}

// Leaves out empty files and the used ROM size, so a caller can compare the result with that size
// to see what only this file accounts for. The header is always in the list, so the result is
// never 0.
std::uint64_t NdsFileTable::endWithout(std::uint16_t fileId) const {
    const std::size_t self = firstFile_ + fileId;
    std::uint64_t end = 0;
    for (std::size_t i = 0; i < regions_.size(); ++i) {
        if (i != self && regions_[i].length() != 0) {
            end = std::max(end, regions_[i].end);
        }
    }
    return end;
}

// Takes id order as the order in which files should lie. With an alignment of 512, if file 5 was
// moved to 9000, file 6 takes 3000 to 3500 and everything before that ends by 1000, the home is
// 1024 to 3000.
std::optional<FileRange> NdsFileTable::homeOf(std::uint16_t fileId, std::uint64_t alignment) const {
    const std::size_t self = firstFile_ + fileId;
    const FileRange& range = regions_.at(self);
    // The nearest files by id on either side that take a byte.
    const auto taking = [&](std::size_t i) { return regions_[i].length() != 0; };
    std::optional<std::size_t> next;
    for (std::size_t i = self + 1; i < regions_.size() && !next; ++i) {
        if (taking(i)) {
            next = i;
        }
    }
    if (!next || range.start < regions_[*next].end) {
        return std::nullopt;
    }
    const std::uint64_t roomEnd = regions_[*next].start;
    // Only the nearest non-empty file before this one by id is tested. If it ends past the next
    // file's start, the ids do not follow the layout here and the gap cannot be taken as this
    // file's.
    for (std::size_t i = self; i > firstFile_; --i) {
        if (taking(i - 1)) {
            if (regions_[i - 1].end > roomEnd) {
                return std::nullopt;
            }
            break;
        }
    }
    // Whatever ends last before the next file: the FAT's check leaves nothing
    // over the room between.
    std::uint64_t before = 0;
    // Looks at all regions and files, not just neighbours by id, because anything may lie in the
    // gap.
    for (std::size_t i = 0; i < regions_.size(); ++i) {
        if (i != self && taking(i) && regions_[i].start < roomEnd) {
            before = std::max(before, regions_[i].end);
        }
    }
    // Rounds up to the boundary, so alignment must not be 0. Rounding can use up the whole gap:
    // 1000 becomes 1024, which leaves nothing if the next file starts at 1010.
    const std::uint64_t start = (before + alignment - 1) / alignment * alignment;
    if (start >= roomEnd) {
        return std::nullopt;
    }
    return FileRange{start, roomEnd};
}

} // namespace fernwick
