/*
 * Lays out a DS ROM image in memory and then lets tests read or break parts of it. The
 * constructors gather their arguments into Contents; the private one turns directoryTree's list
 * into an FNT, reserves the FAT, places the files while filling in their FAT entries, and writes
 * the header last, because its checksum covers the fields before it. On the way it records paths,
 * ids and offsets in directories_ and files_, which the lookups and knobs use later. The knobs
 * patch bytes_ in place and leave those records alone, so names still lead to the original places
 * after an image has been broken.
 */
#include "tests/support/FixtureRom.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>

namespace fernwick {

namespace {

// A directory's id is RootId plus its index in the tree, and the code converts both ways.
constexpr std::uint16_t RootId = 0xF000;
constexpr std::uint32_t Alignment = 0x200; // files start on 512-byte boundaries, as on a cartridge

// The name's length has to fit in seven bits and must not be 0: the FNT keeps the directory flag
// in the eighth bit and ends a sub-table with a zero byte.
struct TreeEntry {
    std::string name;
    bool directory;
};

// The path runs from the root without a leading slash; the root's own is "".
struct TreeDirectory {
    std::string path;
    std::vector<TreeEntry> entries;
};

// The directories in id order (0xF000 first), each with its entries in FNT
// order. The ids do not follow the tree, and files and directories alternate,
// so that a reader that assumes either is caught.
std::vector<TreeDirectory> directoryTree(int extraFiles, bool platinum, const FixturePokedexFiles& pokedex) {
    // The positions matter: the code below reaches the root, poketool, fielddata and encountdata
    // as tree[0], [1], [3] and [5], and the ids follow from the index. Further directories belong
    // at the end.
    std::vector<TreeDirectory> tree{
        {"",
         {{"battle", true},
          {"rom.ver", false},
          {"fielddata", true},
          {"poketool", true},
          {"title.dat", false}}},
        {"poketool", {{"personal.narc", false}, {"trainer.narc", false}}},
        {"battle", {{"skill.narc", false}}},
        {"fielddata", {{"areadata", true}, {"eventdata.narc", false}, {"encountdata", true}}},
        {"fielddata/areadata", {{"area_data.narc", false}}},
        {"fielddata/encountdata", {{"d_enc_data.narc", false}, {"p_enc_data.narc", false}}},
    };
    if (platinum) {
        tree[5].entries.push_back({"pl_enc_data.narc", false});
    }
    // This reference is good only until the first tree.push_back below, which may move the
    // elements.
    std::vector<TreeEntry>& fielddata = tree[3].entries;
    for (int i = 0; i < extraFiles; ++i) {
        // Adding 10000 and dropping the first digit pads with zeros: 7 gives "10007", then "0007".
        // The names stay distinct up to i = 9999.
        std::string name = std::to_string(10000 + i).substr(1);
        // Inserting before the last entry keeps encountdata at the end, so a reader must get past
        // all the extra files to find it.
        fielddata.insert(fielddata.end() - 1, {"file" + name + ".bin", false});
    }
    // The Pokédex's files in directories of their own, with a file after each
    // so that a file lies right behind them.
    if (!pokedex.pokedex.empty()) {
        tree[0].entries.push_back({"application", true});
        tree.push_back({"application", {{"zukanlist", true}}});
        tree.push_back({"application/zukanlist", {{"zkn_data", true}}});
        tree.push_back({"application/zukanlist/zkn_data",
                        {{pokedex.pokedexName, false}, {"zukan_data.narc", false}}});
    }
    if (!pokedex.personal.empty()) {
        const std::string& path = pokedex.personalPath;
        // For "poketool/personal/personal.narc" the slashes are at 8 and 17, so the entry added to
        // poketool is "personal", the new directory "poketool/personal" and its file
        // "personal.narc". The entry goes into tree[1] whatever the path says, so the path must be
        // poketool, one directory, one file.
        const std::size_t slash = path.rfind('/');
        tree[1].entries.push_back(
            {path.substr(path.find('/') + 1, slash - path.find('/') - 1), true});
        tree.push_back({path.substr(0, slash), {{path.substr(slash + 1), false}}});
    }
    if (!pokedex.encdataEx.empty()) {
        tree[0].entries.push_back({"arc", true});
        tree.push_back({"arc", {{"encdata_ex.narc", false}, {"encdata_fx.narc", false}}});
    }
    return tree;
}

std::string joined(std::string_view directory, std::string_view name) {
    return directory.empty() ? std::string(name) : std::string(directory) + "/" + std::string(name);
}

// "fielddata/areadata" gives "fielddata"; a path without a slash gives "", the root.
std::string parentOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

// Rounds up to the next boundary: 0x4001 becomes 0x4200, and 0x4200 stays.
std::uint32_t aligned(std::size_t offset) {
    return static_cast<std::uint32_t>((offset + Alignment - 1) / Alignment * Alignment);
}

// CRC-16 with the reflected polynomial 0xA001 and initial value 0xFFFF.
std::uint16_t headerChecksum(const std::vector<std::uint8_t>& bytes) {
    std::uint16_t crc = 0xFFFF;
    // The range ends just before 0x15E, where the checksum itself is stored, so writing the result
    // does not change what it is computed from.
    for (std::size_t i = 0; i < 0x15E; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = static_cast<std::uint16_t>((crc & 1) != 0 ? (crc >> 1) ^ 0xA001 : crc >> 1);
        }
    }
    return crc;
}

} // namespace

// The game code alone decides here whether a Platinum archive is added, and it is then
// gameArchive's; platinum() takes one from the caller.
FixtureRom::FixtureRom(std::string_view gameCode, std::vector<std::uint8_t> diamond,
                       std::vector<std::uint8_t> pearl, int extraFiles, PokedexFiles pokedex)
    : FixtureRom(gameCode,
                 Contents{std::move(diamond), std::move(pearl),
                          gameCode.starts_with("CPU")
                              ? std::optional(gameArchive(Archive::Platinum))
                              : std::nullopt,
                          extraFiles, std::move(pokedex)}) {}

// The Platinum archive is present whatever gameCode says, since Contents is filled in directly.
FixtureRom FixtureRom::platinum(std::vector<std::uint8_t> platinum,
                                std::vector<std::uint8_t> diamond, std::vector<std::uint8_t> pearl,
                                std::string_view gameCode, PokedexFiles files) {
    return FixtureRom(gameCode, Contents{std::move(diamond), std::move(pearl), std::move(platinum),
                                         0, std::move(files)});
}

std::vector<std::uint8_t> FixtureRom::gameArchive(Archive archive) {
    FixtureArchive fixture;
    const std::uint8_t shift = archive == Archive::Diamond ? 0 : archive == Archive::Pearl ? 85 : 170;
    std::vector<std::uint8_t>& bytes = fixture.bytes();
    // The records take up the end of the file, so starting there leaves the framing before them
    // untouched. The sums wrap at 256 (200 + 85 gives 29), and as the shifts 0, 85 and 170 differ
    // modulo 256, no record byte is equal in two games.
    for (std::size_t at = FixtureArchive::FileLength - FixtureArchive::RecordLength * FixtureArchive::RecordCount;
         at < bytes.size(); ++at) {
        bytes[at] = static_cast<std::uint8_t>(bytes[at] + shift);
    }
    return bytes;
}

FixtureRom::FixtureRom(std::string_view gameCode, Contents contents)
    : bytes_(HeaderAreaLength, 0) {
    const std::vector<TreeDirectory> tree =
        directoryTree(contents.extraFiles, contents.platinum.has_value(), contents.pokedex);
    const FixturePokedexFiles& pokedex = contents.pokedex;
    const std::string pokedexPath = "application/zukanlist/zkn_data/" + pokedex.pokedexName;
    // Finds a directory's id from its index. The path must be in the tree, as a miss would give an
    // id one past the last directory.
    const auto idOf = [&](std::string_view path) {
        const auto found = std::find_if(
            tree.begin(), tree.end(), [&](const TreeDirectory& node) { return node.path == path; });
        return static_cast<std::uint16_t>(RootId + (found - tree.begin()));
    };

    // The FNT: a main table of 8 bytes per directory, then the sub-tables.
    std::vector<std::uint8_t> fnt(8 * tree.size(), 0);
    // Ids 0 to 2 belong to the overlays, which have no name in the FNT, so named files start at 3.
    std::uint16_t nextFile = OverlayCount;
    for (std::size_t index = 0; index < tree.size(); ++index) {
        const TreeDirectory& node = tree[index];
        const auto subTable = static_cast<std::uint32_t>(fnt.size());
        // The root has no parent; its field holds the number of directories instead, as the format
        // wants.
        const std::uint16_t parent =
            index == 0 ? static_cast<std::uint16_t>(tree.size()) : idOf(parentOf(node.path));
        const std::uint16_t firstFile = nextFile;
        // A main table entry is the sub-table's offset (u32), the first file id (u16) and the
        // parent (u16), low byte first.
        for (int i = 0; i < 4; ++i) {
            fnt[8 * index + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(subTable >> (8 * i));
        }
        fnt[8 * index + 4] = static_cast<std::uint8_t>(firstFile & 0xFF);
        fnt[8 * index + 5] = static_cast<std::uint8_t>(firstFile >> 8);
        fnt[8 * index + 6] = static_cast<std::uint8_t>(parent & 0xFF);
        fnt[8 * index + 7] = static_cast<std::uint8_t>(parent >> 8);
        directories_.push_back(
            {node.path, static_cast<std::uint16_t>(RootId + index), subTable, 0});

        for (const TreeEntry& entry : node.entries) {
            const auto length = static_cast<std::uint8_t>(entry.name.size());
            // The top bit marks a directory, and only directories store an id after the name. A
            // file's id is implied: the directory's first file id plus the number of files listed
            // before it, which is why nextFile must count up in exactly this order.
            fnt.push_back(entry.directory ? static_cast<std::uint8_t>(0x80 | length) : length);
            fnt.insert(fnt.end(), entry.name.begin(), entry.name.end());
            if (entry.directory) {
                const std::uint16_t child = idOf(joined(node.path, entry.name));
                fnt.push_back(static_cast<std::uint8_t>(child & 0xFF));
                fnt.push_back(static_cast<std::uint8_t>(child >> 8));
            } else {
                files_.push_back({joined(node.path, entry.name), nextFile++});
            }
        }
        // A zero length byte closes the sub-table.
        fnt.push_back(0);
    }
    // Each directory's own entry in its parent's sub-table, found once all are written.
    for (const TreeDirectory& node : tree) {
        if (node.path.empty()) {
            continue;
        }
        const Directory& parent = directory(parentOf(node.path));
        const std::size_t slash = node.path.rfind('/');
        const std::string name(node.path.substr(slash == std::string_view::npos ? 0 : slash + 1));
        // Walks the parent's entries until the name matches, relying on each directory being
        // listed in its parent. With six directories the root's sub-table starts at 48, its first
        // entry "battle" has its name at 49 to 54, and so its id is at 55.
        std::uint32_t at = parent.subTable;
        while (true) {
            const std::uint8_t lengthByte = fnt.at(at);
            const std::uint32_t nameLength = lengthByte & 0x7Fu;
            const std::string entryName(fnt.begin() + at + 1, fnt.begin() + at + 1 + nameLength);
            if ((lengthByte & 0x80) != 0 && entryName == name) {
                directories_[static_cast<std::size_t>(idOf(node.path) - RootId)].entryIdAt =
                    at + 1 + nameLength;
                break;
            }
            // Steps over the length byte, the name and, for a directory, the two id bytes.
            at += 1 + nameLength + ((lengthByte & 0x80) != 0 ? 2 : 0);
        }
    }

    fntOffset_ = HeaderAreaLength;
    fntSize_ = static_cast<std::uint32_t>(fnt.size());
    bytes_.insert(bytes_.end(), fnt.begin(), fnt.end());
    fatOffset_ = aligned(bytes_.size());
    // One 8-byte entry per id, overlays included: the default image has 3 overlays and 9 named
    // files, so 96 bytes. The room has to exist before any file is placed, because setFatEntry
    // writes into it and does not grow the image.
    fatSize_ = 8u * nextFile;
    bytes_.resize(fatOffset_ + fatSize_, 0xFF);

    // The files in id order: overlays first, then the named files, each on a
    // boundary with 0xFF padding before it; Platinum's archive goes first of all.
    // The file after the Pokédex archive lies where the room asked for ends.
    bool afterPokedex = false;
    const auto place = [&](std::uint16_t id, const std::vector<std::uint8_t>& content) {
        std::uint32_t start = aligned(bytes_.size());
        // With room 0x10 after a Pokédex archive that ends at 0x8123, the next file starts at
        // 0x8133. Either way the start is not before the current end, so the resize below only
        // adds padding.
        if (afterPokedex && (pokedex.noRoomAfterPokedex || pokedex.roomAfterPokedex != 0)) {
            start = static_cast<std::uint32_t>(bytes_.size()) + pokedex.roomAfterPokedex;
        }
        bytes_.resize(start, 0xFF);
        bytes_.insert(bytes_.end(), content.begin(), content.end());
        setFatEntry(id, start, static_cast<std::uint32_t>(bytes_.size()));
    };
    // Placed ahead of the loop, which skips this path so that the archive is not stored twice.
    if (contents.platinum) {
        place(fileId(PlatinumPath), *contents.platinum);
    }
    for (std::uint16_t id = 0; id < nextFile; ++id) {
        // files_ was filled in id order, so the id less the overlays is its index. Overlays get an
        // empty path and fall through to the filler.
        const std::string_view path =
            id >= OverlayCount ? std::string_view(files_[id - OverlayCount].path) : std::string_view();
        std::vector<std::uint8_t> content;
        if (path == PlatinumPath) {
            continue;
        }
        if (!pokedex.pokedex.empty() && path == pokedexPath) {
            content = pokedex.pokedex;
        } else if (!pokedex.encdataEx.empty() && path == EncdataExPath) {
            content = pokedex.encdataEx;
        } else if (!pokedex.personal.empty() && path == pokedex.personalPath) {
            content = pokedex.personal;
        } else if (path == DiamondPath) {
            content = contents.diamond;
        } else if (path == PearlPath) {
            content = contents.pearl;
        } else {
            // Length and bytes both depend on the id, so that mixed-up files can be told apart:
            // file 5 has 0x40 + 40 = 104 bytes, starting 148, 155, 162.
            content.resize(id < OverlayCount ? 0x100u : 0x40u + 8u * (id % 16u));
            for (std::size_t i = 0; i < content.size(); ++i) {
                content[i] = static_cast<std::uint8_t>(id * 29 + i * 7 + 3);
            }
        }
        place(id, content);
        // Set after placing, so it holds for just the next file, which is zukan_data.narc from the
        // same directory.
        afterPokedex = !pokedex.pokedex.empty() && path == pokedexPath;
    }

    // The header: a title, the game code, where the FNT and the FAT lie, the
    // length used, the header's own length, the logo's checksum and the header's.
    const std::string_view title = "FERNWICKTEST";
    // The title's 12 bytes end right where the game code starts, at 0x0C.
    std::copy(title.begin(), title.end(), bytes_.begin());
    put(0x040, fntOffset_, 4);
    put(0x044, fntSize_, 4);
    put(0x048, fatOffset_, 4);
    put(0x04C, fatSize_, 4);
    put(0x080, static_cast<std::uint32_t>(bytes_.size()), 4);
    put(0x084, HeaderAreaLength, 4);
    put(0x15C, 0xCF56, 2);
    bytes_.at(0x014) = DefaultCapacity;
    // Has to come after the other header fields, since it also computes the checksum over them.
    setGameCode(gameCode);
    if (!pokedex.pokedex.empty()) {
        pokedexPath_ = pokedexPath;
    }
}

void FixtureRom::writeTo(const std::filesystem::path& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes_.data()),
              static_cast<std::streamsize>(bytes_.size()));
    // A failed open leaves the stream in a failed state too, so this one test covers opening and
    // writing.
    if (!out) {
        throw std::runtime_error("cannot write the fixture ROM " + path.string());
    }
}

std::string_view FixtureRom::pathOf(Archive archive) {
    switch (archive) {
    case Archive::Diamond:
        return DiamondPath;
    case Archive::Pearl:
        return PearlPath;
    case Archive::Platinum:
        return PlatinumPath;
    }
    return {};
}

// Throws std::out_of_range when the image lacks the archive, such as Platinum's in a Diamond
// image. The place is read from the FAT, so it follows a changed entry.
std::uint64_t FixtureRom::archiveStart(Archive archive) const {
    return fileStart(fileId(pathOf(archive)));
}

std::uint64_t FixtureRom::archiveLength(Archive archive) const {
    const std::uint16_t id = fileId(pathOf(archive));
    return fileEnd(id) - fileStart(id);
}

std::uint16_t FixtureRom::fileId(std::string_view path) const {
    const auto found = std::find_if(files_.begin(), files_.end(),
                                    [&](const File& file) { return file.path == path; });
    if (found == files_.end()) {
        throw std::out_of_range("the fixture ROM holds no file " + std::string(path));
    }
    return found->id;
}

// Gives the id from construction, even after setDirectoryEntryId has changed the one stored in the
// FNT.
std::uint16_t FixtureRom::directoryId(std::string_view path) const {
    return directory(path).id;
}

std::uint16_t FixtureRom::directoryCount() const noexcept {
    return static_cast<std::uint16_t>(directories_.size());
}

// Counts the overlays too: 12 for the default image.
std::uint16_t FixtureRom::fileCount() const noexcept {
    return static_cast<std::uint16_t>(fatSize_ / 8);
}

std::uint32_t FixtureRom::subTableOffset(std::string_view path) const {
    return directory(path).subTable;
}

std::uint32_t FixtureRom::fileStart(std::uint16_t id) const {
    const std::size_t at = fatOffset_ + 8u * id;
    // The top byte is made unsigned before the shift, as a shift by 24 could otherwise reach the
    // sign bit of int. at() throws only beyond the image, not beyond the FAT.
    return static_cast<std::uint32_t>(bytes_.at(at) | bytes_.at(at + 1) << 8 |
                                      bytes_.at(at + 2) << 16 |
                                      static_cast<std::uint32_t>(bytes_.at(at + 3)) << 24);
}

// The second half of the same FAT entry; the end is one past the file's last byte.
std::uint32_t FixtureRom::fileEnd(std::uint16_t id) const {
    const std::size_t at = fatOffset_ + 8u * id + 4;
    return static_cast<std::uint32_t>(bytes_.at(at) | bytes_.at(at + 1) << 8 |
                                      bytes_.at(at + 2) << 16 |
                                      static_cast<std::uint32_t>(bytes_.at(at + 3)) << 24);
}

void FixtureRom::setGameCode(std::string_view code) {
    // A shorter code is filled up with zeros, and characters after the fourth are ignored.
    for (std::size_t i = 0; i < 4; ++i) {
        bytes_.at(0x0C + i) = i < code.size() ? static_cast<std::uint8_t>(code[i]) : 0;
    }
    fixChecksum();
}

// Changes only the header: after a new value at 0x040, say, fntOffset() and the FNT knobs still
// point at the real table.
void FixtureRom::setHeader32(std::uint32_t offset, std::uint32_t value) {
    put(offset, value, 4);
    fixChecksum();
}

// Call this after the other header knobs, because each of them computes the checksum anew and
// would undo it.
void FixtureRom::setHeaderChecksum(std::uint16_t value) {
    put(0x15E, value, 2);
}

// Takes the values unchecked, so a test can store an end before the start or beyond the image. The
// FAT lies outside the range of the header checksum, which needs no update.
void FixtureRom::setFatEntry(std::uint16_t id, std::uint32_t start, std::uint32_t end) {
    put(fatOffset_ + 8u * id, start, 4);
    put(fatOffset_ + 8u * id + 4, end, 4);
}

void FixtureRom::setSubTableOffset(std::string_view path, std::uint32_t offset) {
    put(fntOffset_ + 8u * (directory(path).id - RootId), offset, 4);
}

void FixtureRom::setDirectoryEntryId(std::string_view path, std::uint16_t id) {
    const Directory& found = directory(path);
    // 0 can stand for "no entry" because offset 0 is in the main table, where no sub-table entry
    // lies.
    if (found.entryIdAt == 0) {
        throw std::out_of_range("the root directory has no entry in a sub-table");
    }
    put(fntOffset_ + found.entryIdAt, id, 2);
}

// The parent is at byte 6 of the directory's main table entry. For the root this overwrites the
// directory count.
void FixtureRom::setParent(std::string_view path, std::uint16_t parent) {
    put(fntOffset_ + 8u * (directory(path).id - RootId) + 6, parent, 2);
}

void FixtureRom::setFntByte(std::uint32_t offset, std::uint8_t value) {
    bytes_.at(fntOffset_ + offset) = value;
}

void FixtureRom::loopFnt(Loop loop) {
    switch (loop) {
    case Loop::ChildIsAncestor:
        // fielddata's sub-table now lists 0xF003, fielddata itself, under the name encountdata, so
        // a walk down from the root comes back to where it was.
        setDirectoryEntryId("fielddata/encountdata", directoryId("fielddata"));
        break;
    case Loop::ParentCycle:
        // One write closes the cycle, since encountdata already names fielddata as its parent; a
        // walk upwards from either no longer reaches the root.
        setParent("fielddata", directoryId("fielddata/encountdata"));
        break;
    }
}

void FixtureRom::setCapacity(std::uint8_t shift) {
    bytes_.at(0x014) = shift;
    fixChecksum();
}

std::string FixtureRom::pokedexPath() const {
    return pokedexPath_;
}

void FixtureRom::padTo(std::uint64_t length) {
    // A shorter length leaves the image as it is. The length stored at 0x080 and the FAT are not
    // changed, so the zeros belong to no file.
    if (length > bytes_.size()) {
        bytes_.resize(static_cast<std::size_t>(length), 0);
    }
}

// The reference stays valid because directories_ gets its last element during construction, before
// the first call here.
const FixtureRom::Directory& FixtureRom::directory(std::string_view path) const {
    const auto found = std::find_if(directories_.begin(), directories_.end(),
                                    [&](const Directory& entry) { return entry.path == path; });
    if (found == directories_.end()) {
        throw std::out_of_range("the fixture ROM holds no directory " + std::string(path));
    }
    return *found;
}

// Writes the low `width` bytes of the value, lowest first. at() throws std::out_of_range instead
// of letting the image grow.
void FixtureRom::put(std::uint64_t at, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) {
        bytes_.at(static_cast<std::size_t>(at) + static_cast<std::size_t>(i)) =
            static_cast<std::uint8_t>(value >> (8 * i));
    }
}

void FixtureRom::fixChecksum() {
    put(0x15E, headerChecksum(bytes_), 2);
}

} // namespace fernwick
