/*
 * Reads the twelve members of encdata_ex.narc into species values and turns edited values back
 * into small byte writes. The archive is located in a bare file or a ROM and its bytes go to
 * parse, which checks the member count and lengths before decode indexes into them. The resulting
 * object keeps the archive's bytes, where they start in the file and the bounds of the members.
 * Edits are found by encoding two sets of values over those kept bytes and comparing the results,
 * and a preview patches a copy and parses it again. Reading and encoding share the member numbers
 * and the honey tree choice, so the two must change together.
 */
#include "data/formats/ExtraEncounters.h"

#include "data/files/ArchiveError.h"
#include "data/files/LittleEndian.h"
#include "data/formats/NarcArchive.h"
#include "data/formats/NarcMembers.h"
#include "data/formats/NdsRom.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace fernwick {

namespace {

// The members, in the file's order.
constexpr std::size_t FeebasMember = 0;
constexpr std::size_t TilesMember = 1;
constexpr std::size_t DiamondHoneyMember = 2; // common; uncommon and rare follow
constexpr std::size_t PearlHoneyMember = 5;
constexpr std::size_t TrophyGardenMember = 8;
// In the file the list for after the National Dex comes ahead of the one for before it.
constexpr std::size_t MarshAfterMember = 9;
constexpr std::size_t MarshBeforeMember = 10;
constexpr std::size_t CoordinatesMember = 11;

// Six honey species fill 4 * 6 = 24 bytes, the garden's 16 fill 64 and a marsh list's 32 fill 128.
// The array sizes in ExtraEncounters and MemberLengths have to agree, because readSpecies and
// writeSpecies do not compare them.
constexpr std::size_t SpeciesWidth = 4;
constexpr std::size_t CoordinateCount = 36;

// The length each member has; the tiles' member (0 here) has its own rule.
constexpr std::array<std::size_t, ExtraEncountersFile::MemberCount> MemberLengths = {
    SpeciesWidth, 0, 24, 24, 24, 24, 24, 24, 64, 128, 128, 4 * CoordinateCount};

// The members that hold the honey trees a game reads (and, for Platinum, the
// copy it keeps the same).
std::vector<std::size_t> honeyMembers(DsGame game) {
    switch (game) {
    case DsGame::Diamond:
        return {DiamondHoneyMember};
    case DsGame::Pearl:
        return {PearlHoneyMember};
    case DsGame::Platinum:
        // Leaves for the return below, which names both groups: decode takes only the front one,
        // while encode writes the two.
        break;
    }
    return {DiamondHoneyMember, PearlHoneyMember};
}

// N alone decides how much is read, so the member must hold at least 4 * N bytes; parse has
// settled that before decode runs.
template <std::size_t N>
void readSpecies(std::array<ExtraEncounters::Species, N>& out, const std::vector<std::uint8_t>& member) {
    for (std::size_t i = 0; i < N; ++i) {
        out[i] = LittleEndian::read32(member, SpeciesWidth * i);
    }
}

// Overwrites bytes in place and does not grow the member; encode resizes it beforehand.
template <std::size_t N>
void writeSpecies(std::vector<std::uint8_t>& member, const std::array<ExtraEncounters::Species, N>& values) {
    for (std::size_t i = 0; i < N; ++i) {
        LittleEndian::write(member, SpeciesWidth * i, SpeciesWidth, values[i]);
    }
}

// Why the Feebas tiles' member has not the shape the game reads, or empty.
std::string tilesProblem(const std::vector<std::uint8_t>& member) {
    if (member.size() < 4) {
        return "member 1 (the Feebas tiles) is " + std::to_string(member.size()) +
               " bytes long, too short for its count of map dimensions";
    }
    // Kept in 64 bits so that the sum below cannot wrap: a count of 0x40000000 gives a head of
    // 4294967300 bytes, which is refused, where 32 bits would give 4.
    const std::uint64_t dimensions = LittleEndian::read32(member, 0);
    const std::uint64_t head = 4 + 4 * dimensions;
    // The first test must come first, as the unsigned subtraction would wrap if head were the
    // larger. With 2 dimensions head is 12, so 20 bytes hold four tile numbers and 21 bytes are
    // refused. A list without tiles passes.
    if (head > member.size() || (member.size() - head) % 2 != 0) {
        return "member 1 (the Feebas tiles) is " + std::to_string(member.size()) + " bytes long, which " +
               std::to_string(dimensions) + " map dimensions and whole 2-byte tile numbers cannot fill";
    }
    return {};
}

std::string lowered(std::string_view text) {
    std::string result(text);
    // tolower is defined only for EOF and values an unsigned char can hold, so the bytes of a
    // UTF-8 name must not reach it as negative chars.
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

ExtraEncounters decode(const std::vector<std::vector<std::uint8_t>>& members, DsGame game) {
    ExtraEncounters values;
    values.feebas = LittleEndian::read32(members[FeebasMember], 0);
    // Gives 2 for Diamond and Platinum and 5 for Pearl; Platinum's copy in 5 to 7 is not looked at
    // here.
    const std::size_t honey = honeyMembers(game).front();
    readSpecies(values.honeyCommon, members[honey]);
    readSpecies(values.honeyUncommon, members[honey + 1]);
    readSpecies(values.honeyRare, members[honey + 2]);
    readSpecies(values.trophyGarden, members[TrophyGardenMember]);
    readSpecies(values.marshAfter, members[MarshAfterMember]);
    readSpecies(values.marshBefore, members[MarshBeforeMember]);
    values.feebasTiles = members[TilesMember];
    values.binocularCoordinates = members[CoordinatesMember];
    return values;
}

} // namespace

ExtraEncounters::FeebasTiles ExtraEncounters::tiles() const {
    FeebasTiles found;
    // feebasTiles is a public field that can be filled without parse, so its shape is tested
    // again; a bad one gives two empty lists instead of a read past the end.
    if (!tilesProblem(feebasTiles).empty()) {
        return found;
    }
    const std::size_t dimensions = LittleEndian::read32(feebasTiles, 0);
    for (std::size_t i = 0; i < dimensions; ++i) {
        found.mapDimensions.push_back(LittleEndian::read32(feebasTiles, 4 + 4 * i));
    }
    for (std::size_t at = 4 + 4 * dimensions; at + 2 <= feebasTiles.size(); at += 2) {
        found.tiles.push_back(LittleEndian::read16(feebasTiles, at));
    }
    return found;
}

std::vector<ExtraEncounters::Coordinate> ExtraEncounters::binocularCoords() const {
    std::vector<Coordinate> found;
    // The bound leaves out a last group shorter than 4 bytes; the 144 bytes parse accepts give 36
    // pairs.
    for (std::size_t at = 0; at + 4 <= binocularCoordinates.size(); at += 4) {
        found.push_back({LittleEndian::read16(binocularCoordinates, at),
                         LittleEndian::read16(binocularCoordinates, at + 2)});
    }
    return found;
}

PokedexAreas::ExtraSpecies ExtraEncounters::pokedexSpecies() const {
    PokedexAreas::ExtraSpecies shown;
    shown.feebas = feebas;
    shown.honeyTrees.assign(honeyCommon.begin(), honeyCommon.end());
    shown.honeyTrees.insert(shown.honeyTrees.end(), honeyUncommon.begin(), honeyUncommon.end());
    shown.trophyGarden.assign(trophyGarden.begin(), trophyGarden.end());
    shown.greatMarsh.assign(marshBefore.begin(), marshBefore.end());
    shown.greatMarshNational.assign(marshAfter.begin(), marshAfter.end());
    return shown;
}

std::vector<SpanWrite> ExtraEncountersFile::spans(std::span<const Piece> pieces) {
    std::vector<SpanWrite> spans;
    spans.reserve(pieces.size());
    for (const Piece& piece : pieces) {
        spans.push_back({piece.offset, piece.bytes});
    }
    return spans;
}

bool ExtraEncountersFile::isFileName(std::string_view fileName) {
    // Works only while FileName itself is written in lower case.
    return lowered(fileName) == FileName;
}

ExtraEncountersFile ExtraEncountersFile::parse(std::span<const std::uint8_t> bytes, std::uint64_t start,
                                               DsGame game, const std::filesystem::path& path,
                                               std::string_view subject) {
    const NarcMembers narc = NarcMembers::parse(bytes, path, subject);
    // Always throws, so the code after a call can count on the condition just tested.
    const auto refuse = [&](const std::string& what) {
        throw ArchiveError(path, std::string(subject) + " is not the extra encounters' file of " +
                                     std::string(GameTable::displayName(game)) + ": " + what + ".");
    };
    if (narc.members.size() != MemberCount) {
        refuse("it holds " + std::to_string(narc.members.size()) + " members, not " +
               std::to_string(MemberCount));
    }
    for (std::size_t i = 0; i < MemberCount; ++i) {
        // The tiles' entry in MemberLengths is 0 and would refuse a real list, hence the separate
        // branch.
        if (i == TilesMember) {
            if (const std::string problem = tilesProblem(narc.members[i]); !problem.empty()) {
                refuse(problem);
            }
        } else if (narc.members[i].size() != MemberLengths[i]) {
            refuse("member " + std::to_string(i) + " is " + std::to_string(narc.members[i].size()) +
                   " bytes long, not " + std::to_string(MemberLengths[i]));
        }
    }

    ExtraEncountersFile found;
    found.path_ = path;
    found.game_ = game;
    found.start_ = start;
    // The size in the archive's header, not the length of the input, decides what is kept: bytes
    // after it are dropped, and length() reports the stated size.
    const std::uint64_t stated = LittleEndian::read32(bytes, NarcHeader::FileSize.offset);
    found.bytes_.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(stated));
    // Where each member starts: GMIF's data follows the header, BTAF and BTNF.
    const std::uint64_t allocation = NarcHeader::Length;
    // A BTAF of twelve members takes 12 + 8 * 12 = 108 bytes, which puts the BTNF at 16 + 108 =
    // 124. If that is 16 bytes long, GMIF starts at 140 and its data at 148.
    const std::uint64_t names = allocation + LittleEndian::read32(bytes, allocation + 4);
    const std::uint64_t data = names + LittleEndian::read32(bytes, names + 4) + NarcSection::HeadLength;
    for (std::size_t i = 0; i < MemberCount; ++i) {
        // For member 2 the start is read at 16 + 12 + 16 = 44 and the end at 48. Both are stored
        // relative to the archive's first byte; changes and holds add start_ to get file offsets.
        found.memberStart_[i] = data + LittleEndian::read32(bytes, allocation + 12 + 8 * i);
        found.memberEnd_[i] = data + LittleEndian::read32(bytes, allocation + 16 + 8 * i);
    }
    found.values_ = decode(narc.members, game);
    return found;
}

std::optional<ExtraEncountersFile> ExtraEncountersFile::find(OpenFile& file, const EncounterFile& found) {
    // The game is required because it picks the honey tree members in decode.
    if (found.kind != EncounterFile::Kind::Rom || !found.game) {
        return std::nullopt;
    }
    const NdsRom rom = NdsRom::read(file, found.path);
    const std::optional<std::uint16_t> id = rom.findFile(file, RomPath);
    if (!id) {
        return std::nullopt;
    }
    const FileRange range = rom.fileTable(file).file(*id);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(range.length()));
    file.readAt(range.start, bytes);
    // Passing range.start makes the pieces from changes carry offsets in the ROM, not in the
    // archive.
    return parse(bytes, range.start, *found.game, found.path, "its " + std::string(RomPath));
}

ExtraEncountersFile ExtraEncountersFile::read(OpenFile& file, const std::filesystem::path& path,
                                              std::optional<DsGame> game) {
    const std::uint64_t length = file.size();
    if (length == 0) {
        throw ArchiveError(path, "it is empty (0 bytes).");
    }
    // Enough to tell a NARC from anything else; the minimum keeps the read inside a file shorter
    // than a ROM header.
    std::vector<std::uint8_t> head(static_cast<std::size_t>(std::min<std::uint64_t>(length, NdsHeader::Length)));
    file.readAt(0, head);
    if (NarcArchive::recognises(head)) {
        // A path's native characters may be wide, so the name goes through UTF-8 and its bytes are
        // viewed as char.
        const std::u8string name = path.filename().u8string();
        if (!isFileName(std::string_view(reinterpret_cast<const char*>(name.data()), name.size()))) {
            throw ArchiveError(path, "it is a NARC archive, but not one named encdata_ex.narc, the name the "
                                     "extra encounters' file has; nothing was read as one.");
        }
        // The caller's game counts only for a bare archive; a ROM's own game is used even when the
        // caller gives another.
        if (!game) {
            throw ArchiveError(path, "an encdata_ex.narc does not say its game; give Diamond, Pearl or "
                                     "Platinum to read it.");
        }
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
        file.readAt(0, bytes);
        return parse(bytes, 0, *game, path, "it");
    }
    const EncounterFile found = EncounterFile::identify(file, path);
    std::optional<ExtraEncountersFile> extra = find(file, found);
    if (!extra) {
        throw ArchiveError(path, "it is a DS ROM, but it holds no " + std::string(RomPath) + ".");
    }
    return std::move(*extra);
}

std::vector<std::vector<std::uint8_t>> ExtraEncountersFile::encode(const ExtraEncounters& values, DsGame game,
                                                                    std::vector<std::vector<std::uint8_t>> base) {
    // An empty or short base is filled with zeros and a long one is cut, so an empty base still
    // gives twelve members, with zeros in the other game's honey trees.
    base.resize(MemberCount);
    for (std::size_t i = 0; i < MemberCount; ++i) {
        if (i != TilesMember) {
            base[i].resize(MemberLengths[i], 0);
        }
    }
    LittleEndian::write(base[FeebasMember], 0, SpeciesWidth, values.feebas);
    for (const std::size_t honey : honeyMembers(game)) {
        writeSpecies(base[honey], values.honeyCommon);
        writeSpecies(base[honey + 1], values.honeyUncommon);
        writeSpecies(base[honey + 2], values.honeyRare);
    }
    writeSpecies(base[TrophyGardenMember], values.trophyGarden);
    writeSpecies(base[MarshAfterMember], values.marshAfter);
    writeSpecies(base[MarshBeforeMember], values.marshBefore);
    // These two replace whatever base held, at the length they have in values.
    base[TilesMember] = values.feebasTiles;
    base[CoordinatesMember] = values.binocularCoordinates;
    return base;
}

std::vector<ExtraEncountersFile::Piece> ExtraEncountersFile::changes(const ExtraEncounters& before,
                                                                     const ExtraEncounters& after) const {
    // This also keeps the two encodings equal in length, since encode fixes the size of the other
    // members. The comparison below relies on that to use one index for both.
    if (after.feebasTiles != before.feebasTiles || after.binocularCoordinates != before.binocularCoordinates) {
        throw ArchiveError(path_, "the Feebas tiles and the binocular coordinates of its " + std::string(RomPath) +
                                      " are kept as they are and cannot be changed.");
    }
    const NarcMembers narc = NarcMembers::parse(bytes_, path_, "its " + std::string(RomPath));
    // Both sides start from the same members, so bytes the values do not cover, such as Pearl's
    // honey trees in a Diamond file, come out equal and give no piece. The comparison is with
    // before, not with the bytes in the file.
    const std::vector<std::vector<std::uint8_t>> was = encode(before, game_, narc.members);
    const std::vector<std::vector<std::uint8_t>> is = encode(after, game_, narc.members);
    std::vector<Piece> pieces;
    for (std::size_t member = 0; member < MemberCount; ++member) {
        const std::vector<std::uint8_t>& old = was[member];
        const std::vector<std::uint8_t>& now = is[member];
        for (std::size_t at = 0; at < now.size();) {
            if (old[at] == now[at]) {
                ++at;
                continue;
            }
            // Changing the garden's species at index 3 from 25 (19 00 00 00) to 280 (18 01 00 00)
            // gives one piece of two bytes, 12 bytes into the member. A run ends with its member
            // even if the next one differs at once, so a piece stays inside one member, as holds
            // demands.
            Piece piece{start_ + memberStart_[member] + at, {}};
            for (; at < now.size() && old[at] != now[at]; ++at) {
                piece.bytes.push_back(now[at]);
            }
            pieces.push_back(std::move(piece));
        }
    }
    return pieces;
}

bool ExtraEncountersFile::holds(std::span<const SpanWrite> pieces) const noexcept {
    return std::all_of(pieces.begin(), pieces.end(), [&](const SpanWrite& piece) {
        for (std::size_t i = 0; i < MemberCount; ++i) {
            if (i == TilesMember || i == CoordinatesMember) {
                continue;
            }
            const std::uint64_t first = start_ + memberStart_[i];
            const std::uint64_t end = start_ + memberEnd_[i];
            // Testing offset against end first keeps the subtraction from wrapping, and no sum is
            // formed that a huge offset could overflow. In a member from 1000 to 1024, 4 bytes at
            // 1020 fit and 5 do not. A piece running on into a neighbouring species member is
            // refused.
            if (piece.offset >= first && piece.offset <= end && piece.bytes.size() <= end - piece.offset) {
                return true;
            }
        }
        return false;
    });
}

ExtraEncountersFile ExtraEncountersFile::with(std::span<const SpanWrite> pending) const {
    std::vector<std::uint8_t> bytes = bytes_;
    for (const SpanWrite& piece : pending) {
        for (std::size_t i = 0; i < piece.bytes.size(); ++i) {
            const std::uint64_t at = piece.offset + i;
            // Tested byte by byte, so a piece across the archive's edge still applies its inner
            // part. Where pieces overlap, the later one wins.
            if (at >= start_ && at - start_ < bytes.size()) {
                bytes[static_cast<std::size_t>(at - start_)] = piece.bytes[i];
            }
        }
    }
    // Parsing again brings the values in line with the patched bytes, and throws if a piece has
    // broken the shape.
    return parse(bytes, start_, game_, path_, "its " + std::string(RomPath));
}

void ExtraEncountersFile::write(OpenFile& file, std::span<const Piece> pieces) {
    const std::vector<SpanWrite> writes = spans(pieces);
    // With nothing to write, the file is not flushed either.
    if (writes.empty()) {
        return;
    }
    if (writes.size() == 1) {
        file.writeAt(writes.front().offset, writes.front().bytes);
    } else {
        file.writeTogether(writes);
    }
    file.flush();
}

} // namespace fernwick
