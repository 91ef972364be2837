#include "data/formats/NdsRom.h"

#include "data/files/ArchiveError.h"
#include "data/files/LittleEndian.h"
#include "data/files/ReasonText.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace fernwick {

namespace {

namespace fs = std::filesystem;
using ReasonText::hex;

// Directory ids run from 0xF000 (the root) up to 0xFFFF.
constexpr std::uint16_t RootId = 0xF000;
constexpr std::uint32_t MostDirectories = 0x10000 - RootId;
// Each directory has 8 bytes in the FNT's main table: u32 offset of its
// sub-table, u16 id of its first file, u16 id of its parent (for the root:
// the number of directories).
constexpr std::uint32_t DirectoryEntryLength = 8;

// The header checksum is the last field read.
static_assert(NdsHeaderLayout::HeaderChecksum.offset + NdsHeaderLayout::HeaderChecksum.width ==
              NdsHeader::Length);
static_assert(NdsHeaderLayout::HeaderChecksum.offset == NdsHeader::ChecksummedLength);
static_assert(NdsFileTable::HeaderLength == NdsHeader::Length);

[[noreturn]] void refuse(const fs::path& path, const std::string& what) {
    throw ArchiveError(path, "it is a DS ROM, but " + what + ".");
}

// The FNT, read a block at a time as the walk reaches it: a lookup reads a few
// hundred bytes, never a table the size of the cartridge.
class NameTable {
public:
    NameTable(OpenFile& file, std::uint64_t start, std::uint32_t size)
        : file_(file), start_(start), size_(size) {}

    [[nodiscard]] std::uint32_t size() const noexcept { return size_; }

    // Another window on the same table, whose block is read from before this
    // window reads one of its own: a small table is then read once.
    void share(const NameTable& other) { other_ = &other; }

    // The caller has checked that every byte asked for lies inside the table.
    [[nodiscard]] std::uint8_t byte(std::uint32_t at) {
        if (!inBlock(at) && other_ != nullptr && other_->inBlock(at)) {
            return other_->block_[at - other_->blockStart_];
        }
        if (!inBlock(at)) {
            blockStart_ = at - at % BlockLength;
            blockLength_ = std::min(BlockLength, size_ - blockStart_);
            file_.readAt(start_ + blockStart_, std::span(block_).first(blockLength_));
        }
        return block_[at - blockStart_];
    }
    [[nodiscard]] std::uint16_t word(std::uint32_t at) {
        return static_cast<std::uint16_t>(byte(at) | byte(at + 1) << 8);
    }
    [[nodiscard]] std::uint32_t dword(std::uint32_t at) {
        return static_cast<std::uint32_t>(word(at)) | static_cast<std::uint32_t>(word(at + 2))
                                                          << 16;
    }
    [[nodiscard]] std::string text(std::uint32_t at, std::uint32_t length) {
        std::string name;
        for (std::uint32_t i = 0; i < length; ++i) {
            name.push_back(static_cast<char>(byte(at + i)));
        }
        return name;
    }
    // Whether the `text.size()` bytes from `at` are text's, without making a
    // string of them.
    [[nodiscard]] bool holds(std::uint32_t at, std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (byte(at + static_cast<std::uint32_t>(i)) != static_cast<std::uint8_t>(text[i])) {
                return false;
            }
        }
        return true;
    }

private:
    [[nodiscard]] bool inBlock(std::uint32_t at) const {
        return blockLength_ != 0 && at >= blockStart_ && at - blockStart_ < blockLength_;
    }

    static constexpr std::uint32_t BlockLength = 512;
    const NameTable* other_ = nullptr;
    OpenFile& file_;
    std::uint64_t start_;
    std::uint32_t size_;
    std::array<std::uint8_t, BlockLength> block_;
    std::uint32_t blockLength_ = 0; // none read yet
    std::uint32_t blockStart_ = 0;
};

struct DirectoryEntry {
    std::uint32_t subTable;
    std::uint16_t firstFile;
    std::uint16_t parent;
};

// One walk down the FNT from the root, along the directories of one path.
class Walk {
public:
    // The main table and the sub-tables are read through windows of their own,
    // so that going from one to the other reads no block twice.
    Walk(const fs::path& path, OpenFile& file, std::uint64_t fntOffset, std::uint32_t fntSize,
         std::uint32_t fatEntries)
        : path_(path), mainTable_(file, fntOffset, fntSize), table_(file, fntOffset, fntSize),
          fatEntries_(fatEntries) {
        table_.share(mainTable_);
        const std::uint32_t count = mainTable_.word(6);
        if (count == 0 || count > MostDirectories) {
            refuse(path_, "its FNT counts " + std::to_string(count) +
                              " directories, where a cartridge has 1 to " +
                              std::to_string(MostDirectories));
        }
        if (count * DirectoryEntryLength > table_.size()) {
            refuse(path_, "its FNT counts " + std::to_string(count) +
                              " directories, whose entries take " +
                              std::to_string(count * DirectoryEntryLength) + " bytes, but it is " +
                              std::to_string(table_.size()) + " bytes long");
        }
        directoryCount_ = count;
        walked_.reserve(4);
        walked_.push_back({RootId, {}});
    }

    [[nodiscard]] std::optional<std::uint16_t> find(const std::vector<std::string_view>& parts) {
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const bool last = i + 1 == parts.size();
            const std::optional<std::uint16_t> found = scan(parts[i], last);
            if (!found) {
                return std::nullopt;
            }
            if (last) {
                requireRootAbove(walked_.back().id);
                return found;
            }
        }
        return std::nullopt;
    }

private:
    // A directory reached, by its id and the part of the path that named it
    // (none for the root). Reasons name it by its labelOf, made only for them.
    struct Step {
        std::uint16_t id;
        std::string_view name;
    };

    [[nodiscard]] DirectoryEntry directory(std::uint16_t id) {
        const std::uint32_t at = static_cast<std::uint32_t>(id - RootId) * DirectoryEntryLength;
        return {mainTable_.dword(at), mainTable_.word(at + 4), mainTable_.word(at + 6)};
    }

    [[nodiscard]] bool isDirectoryId(std::uint16_t id) const {
        return id >= RootId && static_cast<std::uint32_t>(id - RootId) < directoryCount_;
    }

    // The path of the step-th directory reached, as reasons show it: "the root
    // directory", or its directories' names from the root down.
    [[nodiscard]] std::string labelOf(std::size_t step) const {
        if (step == 0) {
            return "the root directory";
        }
        std::string label;
        for (std::size_t i = 1; i <= step; ++i) {
            label += i == 1 ? "" : "/";
            label += ReasonText::shown(walked_[i].name);
        }
        return label;
    }
    [[nodiscard]] std::string hereLabel() const { return labelOf(walked_.size() - 1); }

    // The path of an entry of the directory reached so far, as reasons show it.
    [[nodiscard]] std::string childLabel(std::string_view name) const {
        const std::string shown = ReasonText::shown(name);
        return walked_.size() == 1 ? shown : hereLabel() + "/" + shown;
    }

    // Looks for `part` in the sub-table of the directory reached so far: a file
    // when `last`, else a directory, which becomes the next step of the walk.
    // Returns the file id, or for a directory its directory id.
    [[nodiscard]] std::optional<std::uint16_t> scan(std::string_view part, bool last) {
        const DirectoryEntry entry = directory(walked_.back().id);
        const std::uint32_t size = table_.size();
        if (entry.subTable >= size) {
            refuse(path_, "the sub-table of " + hereLabel() + " starts at byte " +
                              std::to_string(entry.subTable) + " of its FNT, which is " +
                              std::to_string(size) + " bytes long");
        }
        std::uint32_t at = entry.subTable;
        std::uint32_t fileId = entry.firstFile;
        for (;;) {
            if (at >= size) {
                refuse(path_, "the sub-table of " + hereLabel() + " runs past the end of its FNT");
            }
            // A length byte: 0x00 ends the list, 0x01 to 0x7F is a file whose
            // name of that length follows, 0x81 to 0xFF a directory whose name of
            // (length & 0x7F) follows, then its u16 id.
            const std::uint8_t lengthByte = table_.byte(at++);
            if (lengthByte == 0) {
                return std::nullopt;
            }
            const bool isDirectory = (lengthByte & 0x80) != 0;
            const std::uint32_t nameLength = lengthByte & 0x7Fu;
            if (nameLength == 0) {
                refuse(path_, "the sub-table of " + hereLabel() +
                                  " holds an entry of length 0x80, which names nothing");
            }
            if (nameLength + (isDirectory ? 2u : 0u) > size - at) {
                refuse(path_, "a name in the sub-table of " + hereLabel() +
                                  " runs past the end of its FNT");
            }
            // The name is compared in place; only a reason needs it as text.
            const std::uint32_t nameAt = at;
            const auto name = [&] { return table_.text(nameAt, nameLength); };
            const bool named = nameLength == part.size() && table_.holds(nameAt, part);
            at += nameLength;
            if (isDirectory) {
                const std::uint16_t child = table_.word(at);
                at += 2;
                if (!isDirectoryId(child)) {
                    refuse(path_, hereLabel() + " holds the directory " + ReasonText::shown(name()) +
                                      " as " + hex(child) +
                                      ", but the directory ids of its FNT run from 0xF000 to " +
                                      hex(RootId + directoryCount_ - 1));
                }
                if (!last && named) {
                    enter(child, part);
                    return child;
                }
            } else {
                // File ids count up from the directory's first file id in entry order.
                if (fileId >= RootId) {
                    refuse(path_, "the file ids of " + hereLabel() +
                                      " run into the directory ids from 0xF000 up");
                }
                if (last && named) {
                    if (fileId >= fatEntries_) {
                        refuse(path_, "its FNT gives " + childLabel(part) + " the file id " +
                                          std::to_string(fileId) + ", but its FAT holds " +
                                          std::to_string(fatEntries_) + " entries");
                    }
                    return static_cast<std::uint16_t>(fileId);
                }
                ++fileId;
            }
        }
    }

    void enter(std::uint16_t child, std::string_view name) {
        const auto again = std::find_if(walked_.begin(), walked_.end(),
                                        [&](const Step& step) { return step.id == child; });
        if (again != walked_.end()) {
            refuse(path_, "its FNT loops: " + childLabel(name) + " leads back to " +
                              labelOf(static_cast<std::size_t>(again - walked_.begin())));
        }
        walked_.push_back({child, name});
    }

    // The parents of the directory that holds the file lead up to the root in
    // fewer steps than there are directories; a longer walk goes round in a loop.
    void requireRootAbove(std::uint16_t id) {
        for (std::uint32_t steps = 0; id != RootId; ++steps) {
            if (steps >= directoryCount_) {
                refuse(path_, "its FNT loops: the parents of " + hereLabel() +
                                  " never lead up to the root directory");
            }
            const std::uint16_t parent = directory(id).parent;
            if (!isDirectoryId(parent)) {
                refuse(path_, "its FNT names " + hex(parent) + " as the parent of directory " +
                                  hex(id) + ", but its directory ids run from 0xF000 to " +
                                  hex(RootId + directoryCount_ - 1));
            }
            id = parent;
        }
    }

    const fs::path& path_;
    NameTable mainTable_;
    NameTable table_;
    std::uint32_t fatEntries_;
    std::uint32_t directoryCount_ = 0;
    std::vector<Step> walked_;
};

} // namespace

NdsHeader NdsHeader::decode(std::span<const std::uint8_t> bytes) {
    const auto value = [&](const NdsHeaderField& field) {
        return LittleEndian::read(bytes, field.offset, field.width);
    };
    const NdsHeaderField& code = NdsHeaderLayout::GameCode;
    NdsHeader header;
    header.gameCode.assign(bytes.begin() + static_cast<std::ptrdiff_t>(code.offset),
                           bytes.begin() + static_cast<std::ptrdiff_t>(code.offset + code.width));
    header.deviceCapacity = static_cast<std::uint8_t>(value(NdsHeaderLayout::DeviceCapacity));
    header.usedRomSize = value(NdsHeaderLayout::UsedRomSize);
    header.fntOffset = value(NdsHeaderLayout::FntOffset);
    header.fntSize = value(NdsHeaderLayout::FntSize);
    header.fatOffset = value(NdsHeaderLayout::FatOffset);
    header.fatSize = value(NdsHeaderLayout::FatSize);
    header.logoChecksum = static_cast<std::uint16_t>(value(NdsHeaderLayout::LogoChecksum));
    header.headerChecksum = static_cast<std::uint16_t>(value(NdsHeaderLayout::HeaderChecksum));
    return header;
}

namespace {

// CRC-16 with the reflected polynomial 0xA001, eight bytes at a time: table 0
// holds what the eight bit steps do to each value of the low byte, and table k
// what they do to a byte followed by k zero bytes. The steps are linear, so the
// register after eight bytes is the xor of each byte's entry in the table of
// the bytes that follow it.
constexpr std::size_t CrcSlices = 8;
using CrcTables = std::array<std::array<std::uint16_t, 256>, CrcSlices>;

constexpr CrcTables crcTables() {
    CrcTables tables{};
    for (std::uint32_t value = 0; value < 256; ++value) {
        auto crc = static_cast<std::uint16_t>(value);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1) != 0 ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001)
                                 : static_cast<std::uint16_t>(crc >> 1);
        }
        tables[0][value] = crc;
    }
    for (std::size_t slice = 1; slice < CrcSlices; ++slice) {
        for (std::size_t value = 0; value < 256; ++value) {
            const std::uint16_t before = tables[slice - 1][value];
            tables[slice][value] = static_cast<std::uint16_t>((before >> 8) ^ tables[0][before & 0xFFU]);
        }
    }
    return tables;
}

constexpr CrcTables CrcTable = crcTables();

} // namespace

std::uint16_t NdsRom::crc16(std::span<const std::uint8_t> bytes) {
    std::uint32_t crc = 0xFFFF;
    const std::uint8_t* at = bytes.data();
    const auto& t = CrcTable;
    for (std::size_t left = bytes.size() / CrcSlices; left > 0; --left, at += CrcSlices) {
        // The register meets the first two bytes; the other six enter on their own.
        const std::uint32_t low = (crc ^ at[0]) & 0xFFU;
        const std::uint32_t high = ((crc >> 8) ^ at[1]) & 0xFFU;
        crc = std::uint32_t{t[7][low]} ^ t[6][high] ^ t[5][at[2]] ^ t[4][at[3]] ^ t[3][at[4]] ^ t[2][at[5]] ^
              t[1][at[6]] ^ t[0][at[7]];
    }
    for (const std::uint8_t* end = bytes.data() + bytes.size(); at != end; ++at) {
        crc = (crc >> 8) ^ t[0][(crc ^ *at) & 0xFFU];
    }
    return static_cast<std::uint16_t>(crc);
}

bool NdsRom::recognises(std::span<const std::uint8_t> firstBytes) {
    if (firstBytes.size() < NdsHeader::Length) {
        return false;
    }
    // The logo's checksum answers without reading the header's 350 bytes; the
    // header's own checksum is checked by fromHeader all the same.
    const NdsHeader header = NdsHeader::decode(firstBytes);
    return header.logoChecksum == NdsHeader::LogoChecksumValue ||
           header.headerChecksum == crc16(firstBytes.first(NdsHeader::ChecksummedLength));
}

NdsRom::NdsRom(fs::path path, std::uint64_t fileLength, NdsHeader header)
    : path_(std::move(path)), fileLength_(fileLength), header_(std::move(header)) {}

NdsRom NdsRom::fromHeader(fs::path path, std::uint64_t fileLength,
                          std::span<const std::uint8_t> firstBytes) {
    if (firstBytes.size() < NdsHeader::Length || fileLength < NdsHeader::Length) {
        refuse(path, "it is " +
                         std::to_string(std::min<std::uint64_t>(fileLength, firstBytes.size())) +
                         " bytes long, shorter than a cartridge header");
    }
    NdsHeader header = NdsHeader::decode(firstBytes);
    const std::uint16_t computed = crc16(firstBytes.first(NdsHeader::ChecksummedLength));
    if (header.headerChecksum != computed) {
        refuse(path, "its header checksum is " + hex(header.headerChecksum) +
                         ", while its header's bytes give " + hex(computed));
    }
    const auto requireTable = [&](const char* name, std::uint64_t offset, std::uint64_t size) {
        if (offset < NdsHeader::Length) {
            refuse(path, std::string("its ") + name + " starts at byte " + std::to_string(offset) +
                             ", inside the cartridge header");
        }
        if (offset > fileLength || size > fileLength - offset) {
            refuse(path, std::string("its ") + name + " (the " + std::to_string(size) +
                             " bytes from byte " + std::to_string(offset) +
                             ") runs past the end of the file, which is " +
                             std::to_string(fileLength) + " bytes long");
        }
    };
    if (header.fntSize < DirectoryEntryLength) {
        refuse(path, "its FNT is " + std::to_string(header.fntSize) +
                         " bytes long, too short to hold even the root directory");
    }
    requireTable("FNT", header.fntOffset, header.fntSize);
    if (header.fatSize % FatEntryLength != 0) {
        refuse(path, "its FAT is " + std::to_string(header.fatSize) +
                         " bytes long, not a whole number of 8-byte entries");
    }
    requireTable("FAT", header.fatOffset, header.fatSize);
    return NdsRom(std::move(path), fileLength, std::move(header));
}

NdsRom NdsRom::read(OpenFile& file, const fs::path& path) {
    const std::uint64_t fileLength = file.size();
    if (fileLength < NdsHeader::Length) {
        refuse(path, "it is " + std::to_string(fileLength) +
                         " bytes long, shorter than a cartridge header");
    }
    std::array<std::uint8_t, NdsHeader::Length> bytes{};
    file.readAt(0, bytes);
    return fromHeader(path, fileLength, bytes);
}

std::optional<std::uint16_t> NdsRom::findFile(OpenFile& file, std::string_view name) const {
    std::vector<std::string_view> parts;
    parts.reserve(static_cast<std::size_t>(std::count(name.begin(), name.end(), '/')) + 1);
    for (std::size_t start = 0;;) {
        const std::size_t slash = name.find('/', start);
        parts.push_back(name.substr(start, slash == std::string_view::npos ? std::string_view::npos
                                                                           : slash - start));
        if (parts.back().empty()) {
            return std::nullopt;
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    Walk walk(path_, file, header_.fntOffset, header_.fntSize, fatEntryCount());
    return walk.find(parts);
}

FileRange NdsRom::fileRange(OpenFile& file, std::uint16_t fileId) const {
    if (fileId >= fatEntryCount()) {
        refuse(path_, "file id " + std::to_string(fileId) +
                          " lies past the end of its FAT, which holds " +
                          std::to_string(fatEntryCount()) + " entries");
    }
    // 8 bytes per file id: u32 start, u32 end (exclusive), absolute offsets.
    std::array<std::uint8_t, FatEntryLength> entry{};
    file.readAt(header_.fatOffset + std::uint64_t{FatEntryLength} * fileId, entry);
    const FileRange range{LittleEndian::read32(entry, 0), LittleEndian::read32(entry, 4)};
    NdsFileTable::checkEntry(path_, fileLength_, header_, fileId, range);
    return range;
}

NdsFileTable NdsRom::fileTable(OpenFile& file) const {
    return NdsFileTable::read(file, path_, fileLength_, header_,
                              [&](std::uint16_t id) { return pathOf(file, id).value_or(std::string()); });
}

std::optional<std::string> NdsRom::pathOf(OpenFile& file, std::uint16_t fileId) const {
    // Every directory from the root down, each entered once, with the path that
    // leads to it; the file ids of a directory count up from its first one.
    try {
        NameTable table(file, header_.fntOffset, header_.fntSize);
        const std::uint32_t count = table.word(6);
        if (count == 0 || count > MostDirectories || count * DirectoryEntryLength > table.size()) {
            return std::nullopt;
        }
        std::vector<bool> entered(count, false);
        std::vector<std::pair<std::uint16_t, std::string>> waiting{{RootId, std::string()}};
        // A cartridge names fewer files and directories than its ids count;
        // sub-tables that share their entries are not walked past that.
        std::uint32_t entries = 0;
        constexpr std::uint32_t MostEntries = 0x10000;
        while (!waiting.empty() && entries < MostEntries) {
            const auto [id, prefix] = std::move(waiting.back());
            waiting.pop_back();
            const std::uint32_t index = static_cast<std::uint32_t>(id - RootId);
            if (id < RootId || index >= count || entered[index]) {
                continue;
            }
            entered[index] = true;
            std::uint32_t at = table.dword(index * DirectoryEntryLength);
            std::uint32_t next = table.word(index * DirectoryEntryLength + 4);
            while (at < table.size() && ++entries < MostEntries) {
                const std::uint8_t lengthByte = table.byte(at++);
                const std::uint32_t nameLength = lengthByte & 0x7Fu;
                const bool isDirectory = (lengthByte & 0x80) != 0;
                if (nameLength == 0 || nameLength + (isDirectory ? 2u : 0u) > table.size() - at) {
                    break;
                }
                const std::uint32_t nameAt = at;
                at += nameLength;
                if (isDirectory) {
                    waiting.emplace_back(table.word(at), prefix + table.text(nameAt, nameLength) + "/");
                    at += 2;
                } else if (next++ == fileId) {
                    return prefix + table.text(nameAt, nameLength);
                }
            }
        }
    } catch (const ArchiveError&) {
    }
    return std::nullopt;
}

namespace {

void put32(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// Pieces that give the bytes from `at` the bytes `bytes`: one for each run of
// bytes that differ from what the file holds there, none where they are the same.
void addChanges(OpenFile& file, std::uint64_t at, std::span<const std::uint8_t> bytes,
                std::vector<RomFileReplacement::Piece>& pieces) {
    std::vector<std::uint8_t> held(bytes.size());
    file.readAt(at, held);
    for (std::size_t i = 0; i < bytes.size();) {
        if (held[i] == bytes[i]) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < bytes.size() && held[end] != bytes[end]) {
            ++end;
        }
        pieces.push_back({at + i, std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(i),
                                                            bytes.begin() + static_cast<std::ptrdiff_t>(end))});
        i = end;
    }
}

// Whether every byte of [start, end) is the 0xFF the cartridge pads with.
bool isPadding(OpenFile& file, std::uint64_t start, std::uint64_t end) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(end - start));
    file.readAt(start, bytes);
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t byte) { return byte == 0xFF; });
}

} // namespace

std::uint64_t NdsRom::capacity() const noexcept {
    constexpr std::uint64_t Smallest = 128 * 1024;
    // No cartridge is larger than 2^40 bytes; a byte past that is taken at its word.
    return Smallest << std::min<std::uint8_t>(header_.deviceCapacity, 23);
}

std::uint64_t NdsRom::roomOf(OpenFile& file, std::uint16_t fileId) const {
    (void)fileRange(file, fileId); // an id past the FAT is refused as a lookup refuses it
    return fileTable(file).roomOf(fileId, header_.usedRomSize, fileLength_);
}

std::vector<SpanWrite> RomFileReplacement::spans() const {
    std::vector<SpanWrite> spans;
    spans.reserve(pieces.size());
    for (const Piece& piece : pieces) {
        spans.push_back({piece.offset, piece.bytes});
    }
    return spans;
}

RomFileReplacement NdsRom::planReplacement(OpenFile& file, std::uint16_t fileId,
                                        std::span<const std::uint8_t> bytes) const {
    const FileRange old = fileRange(file, fileId);
    const NdsFileTable table = fileTable(file);
    if (NdsHeader::decode(table.header()) != header_) {
        refuse(path_, "its header changed since it was read; it was changed by another program");
    }
    const std::uint64_t room = table.roomOf(fileId, header_.usedRomSize, fileLength_);

    RomFileReplacement plan;
    const auto fatEntry = [&](const FileRange& range) {
        RomFileReplacement::Piece entry{header_.fatOffset + std::uint64_t{FatEntryLength} * fileId,
                                     std::vector<std::uint8_t>(FatEntryLength)};
        put32(entry.bytes, 0, static_cast<std::uint32_t>(range.start));
        put32(entry.bytes, 4, static_cast<std::uint32_t>(range.end));
        return entry;
    };
    // The header with a new used ROM size and its checksum.
    const auto headerUsing = [&](std::uint64_t usedRomSize) {
        RomFileReplacement::Piece header{0, std::vector<std::uint8_t>(table.header().begin(), table.header().end())};
        put32(header.bytes, NdsHeaderLayout::UsedRomSize.offset, static_cast<std::uint32_t>(usedRomSize));
        const std::uint16_t crc = crc16(std::span(header.bytes).first(NdsHeader::ChecksummedLength));
        header.bytes[NdsHeaderLayout::HeaderChecksum.offset] = static_cast<std::uint8_t>(crc);
        header.bytes[NdsHeaderLayout::HeaderChecksum.offset + 1] = static_cast<std::uint8_t>(crc >> 8);
        return header;
    };
    // The new bytes from `start`, 0xFF after them up to `padEnd`, and the FAT
    // entry naming them, written where they differ from what the file holds.
    const auto inPlace = [&](std::uint64_t start, std::uint64_t padEnd) {
        plan.placement.range = {start, start + bytes.size()};
        std::vector<std::uint8_t> over(bytes.begin(), bytes.end());
        over.resize(static_cast<std::size_t>(std::max<std::uint64_t>(padEnd - start, bytes.size())), 0xFF);
        addChanges(file, start, over, plan.pieces);
        const RomFileReplacement::Piece entry = fatEntry(plan.placement.range);
        addChanges(file, entry.offset, entry.bytes, plan.pieces);
    };

    if (const std::optional<FileRange> home = table.homeOf(fileId, FileAlignment);
        home && bytes.size() <= home->length()) {
        // Back into the room the file had before a move, which its old bytes
        // may still take: over them and all the room, which nothing else takes.
        inPlace(home->start, home->end);
        plan.placement.returned = true;
        // The used ROM size goes back to the end of everything else when all
        // that lies from there up to it is what a move to the end leaves: 0xFF
        // up to the boundary the file starts on, the file, and 0xFF after it
        // (a shorter rebuild there). Anything else there may be the
        // cartridge's own and keeps the used size as it is. The file keeps its
        // length all the same: a file is never cut shorter (writes that a
        // kill leaves whole only lengthen one), and the bytes past the used
        // ROM size are named by nothing; a later move is put over them.
        const std::uint64_t others = table.endWithout(fileId);
        if (header_.usedRomSize > others && header_.usedRomSize <= fileLength_ && old.end <= header_.usedRomSize &&
            old.start == (others + FileAlignment - 1) / FileAlignment * FileAlignment &&
            isPadding(file, others, old.start) && isPadding(file, old.end, header_.usedRomSize)) {
            const RomFileReplacement::Piece header = headerUsing(others);
            addChanges(file, header.offset, header.bytes, plan.pieces);
        }
        return plan;
    }
    if (bytes.size() <= room) {
        // Over the old bytes and the room after them, which nothing else takes.
        // Old bytes the new ones no longer cover become the 0xFF the cartridge
        // pads its files with, so that a file that grows and shrinks back
        // leaves the cartridge as it was.
        inPlace(old.start, old.end);
        return plan;
    }

    const std::uint64_t end = table.contentsEnd(header_.usedRomSize);
    const std::uint64_t start = (end + FileAlignment - 1) / FileAlignment * FileAlignment;
    plan.placement = {{start, start + bytes.size()}, true};
    if (plan.placement.range.end > capacity()) {
        const std::uint64_t left = capacity() > start ? capacity() - start : 0;
        throw ArchiveError(path_, "file " + std::to_string(fileId) + " needs " + std::to_string(bytes.size()) +
                                      " bytes; where it lies it has room for " + std::to_string(room) +
                                      ", and at the end of the ROM (from byte " + std::to_string(start) +
                                      ") the cartridge's capacity of " + std::to_string(capacity()) +
                                      " bytes leaves " + std::to_string(left));
    }
    if (plan.placement.range.end > 0xFFFFFFFFULL) {
        refuse(path_, "file " + std::to_string(fileId) + " would end past the 4 GiB a FAT entry can reach");
    }
    if (end > file.size()) {
        refuse(path_, "its contents end at byte " + std::to_string(end) + ", past the end of the file at byte " +
                          std::to_string(file.size()));
    }
    // The new bytes past everything the cartridge holds, after 0xFF up to the boundary.
    plan.stagedAt = end;
    plan.staged.assign(static_cast<std::size_t>(start - end), 0xFF);
    plan.staged.insert(plan.staged.end(), bytes.begin(), bytes.end());
    plan.pieces.push_back(fatEntry(plan.placement.range));
    if (plan.placement.range.end > header_.usedRomSize) {
        plan.pieces.push_back(headerUsing(plan.placement.range.end));
    }
    return plan;
}

FilePlacement NdsRom::replaceFile(OpenFile& file, std::uint16_t fileId,
                                  std::span<const std::uint8_t> bytes) const {
    const RomFileReplacement plan = planReplacement(file, fileId, bytes);
    bool wrote = false;
    try {
        if (!plan.staged.empty()) {
            // Until the FAT entry names them, the old bytes are the file.
            wrote = true;
            file.writeLengthening(plan.stagedAt, plan.staged);
            file.flush();
        }
        if (!plan.pieces.empty()) {
            wrote = true;
            file.writeTogether(plan.spans());
            file.flush();
        }
    } catch (const ArchiveError& error) {
        throw ArchiveError(error.path(), error.reason(), error.mayHaveWritten() || wrote);
    }
    return plan.placement;
}

} // namespace fernwick
