// Writes the seed corpora of the fuzz targets, built by the fixture builder:
// good ROMs of both games and bare archives, and a few broken ones, each of
// which leads the fuzzer to a different refusal.
//   fuzz_seeds <folder>   writes <folder>/fuzz_NdsRom/*, <folder>/fuzz_NdsRomReplace/*,
//                         <folder>/fuzz_Narc/*, a large patch in <folder>/fuzz_Patch/
//                         and journals in <folder>/fuzz_Journal/
#include "data/files/FileAccess.h"
#include "data/files/JournalFormat.h"
#include "data/formats/NarcMembers.h"
#include "tests/support/FixtureArchive.h"
#include "tests/support/FixtureRom.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace fernwick;
namespace fs = std::filesystem;

void write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    FixtureArchive image;
    image.bytes() = bytes;
    image.writeTo(path);
}

void writeRomSeeds(const fs::path& folder) {
    fs::create_directories(folder);
    write(folder / "diamond.nds", FixtureRom("ADAE").bytes());
    write(folder / "pearl.nds", FixtureRom("APAJ").bytes());
    write(folder / "many-files.nds",
          FixtureRom("ADAE", FixtureArchive().bytes(), FixtureArchive().bytes(), 40).bytes());
    write(folder / "platinum.nds", FixtureRom::platinum().bytes());
    write(folder / "other-game.nds", FixtureRom("IPKE").bytes());

    FixtureRom loop;
    loop.loopFnt(FixtureRom::Loop::ChildIsAncestor);
    write(folder / "fnt-loop.nds", loop.bytes());

    FixtureRom parents("APAE");
    parents.loopFnt(FixtureRom::Loop::ParentCycle);
    write(folder / "parent-loop.nds", parents.bytes());

    FixtureRom pastTheEnd;
    const std::uint16_t id = pastTheEnd.fileId(FixtureRom::DiamondPath);
    pastTheEnd.setFatEntry(id, pastTheEnd.fileStart(id),
                           static_cast<std::uint32_t>(pastTheEnd.bytes().size() + 1));
    write(folder / "fat-past-end.nds", pastTheEnd.bytes());
}

// Inputs of fuzz_NdsRomReplace: a file id and a length (u16 each), then the
// image. A Pokédex archive of 1000 bytes with its neighbour right behind it,
// given as many bytes, a few more (it moves) and fewer; a file of length 0
// where another starts; a file that runs into the next.
void writeReplaceSeeds(const fs::path& folder) {
    fs::create_directories(folder);
    const auto input = [](std::uint16_t id, std::uint16_t length, const FixtureRom& rom) {
        std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8),
                                        static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8)};
        bytes.insert(bytes.end(), rom.bytes().begin(), rom.bytes().end());
        return bytes;
    };
    FixturePokedexFiles files;
    files.pokedex.assign(1000, 0x5A);
    files.encdataEx.assign(64, 0xA5);
    files.noRoomAfterPokedex = true;
    const FixtureRom rom("ADAE", FixtureArchive().bytes(), FixtureArchive().bytes(), 0, files);
    const std::uint16_t pokedex = rom.fileId("application/zukanlist/zkn_data/zukan_enc_diamond.narc");
    write(folder / "in-place.bin", input(pokedex, 1000, rom));
    write(folder / "shorter.bin", input(pokedex, 600, rom));
    write(folder / "moved.bin", input(pokedex, 1300, rom));
    FixtureRom empty = rom;
    const std::uint16_t title = empty.fileId("title.dat");
    const std::uint16_t personal = empty.fileId("poketool/personal.narc");
    empty.setFatEntry(title, empty.fileStart(personal), empty.fileStart(personal));
    write(folder / "empty-where-another-starts.bin", input(title, 40, empty));
    FixtureRom overlap = rom;
    overlap.setFatEntry(personal, overlap.fileStart(personal), overlap.fileStart(static_cast<std::uint16_t>(personal + 1)) + 155);
    write(folder / "overlap.bin", input(personal, 100, overlap));
}

void writeArchiveSeeds(const fs::path& folder) {
    fs::create_directories(folder);
    const FixtureArchive archive;
    write(folder / "d_enc_data.narc", archive.bytes());

    FixtureArchive twelve;
    twelve.setWord(24, 12);
    write(folder / "twelve-members.narc", twelve.bytes());

    FixtureArchive shortMember;
    shortMember.setWord(32 + 8 * 5, 424 * 5 + 400);
    write(folder / "short-member.narc", shortMember.bytes());

    // Only the header and the allocation table, cut where the members begin.
    write(folder / "cut.narc",
          std::vector<std::uint8_t>(archive.bytes().begin(), archive.bytes().begin() + 1516));
}

// NARCs of a few members of uneven lengths, with and without names, for the
// reader of any NARC's members.
void writeMemberSeeds(const fs::path& folder) {
    fs::create_directories(folder);
    NarcMembers narc;
    narc.members = {{1, 2, 3}, {}, {4, 5, 6, 7, 8, 0, 0, 0, 0}, {9}};
    write(folder / "four.narc", narc.build());
    narc.nameSection = {'B', 'T', 'N', 'F', 16, 0, 0, 0, 4, 0, 0, 0, 0, 0, 1, 0};
    narc.members.assign(40, {12, 0, 0, 0, 13, 0, 0, 0, 0, 0, 0, 0});
    write(folder / "forty.narc", narc.build());
}

// A large patch, so that the fuzzer's inputs grow to sizes where a parse that is
// not linear in its text would show: many small route objects, some of them with
// a key given twice, and an object of many keys.
void writePatchSeeds(const fs::path& folder) {
    fs::create_directories(folder);
    std::string text = R"({"format": "fernwick-encounters", "version": 1, "source": {)";
    for (int key = 0; key < 2000; ++key) {
        text += (key > 0 ? ", " : "") + std::string("\"k") + std::to_string(key) + "\": " + std::to_string(key);
    }
    text += R"(}, "routes": [)";
    for (int route = 0; route < 4000; ++route) {
        const int row = route % 183;
        text += (route > 0 ? ", " : "") + std::string(R"({"row": )") + std::to_string(row) +
                (route % 7 == 0 ? R"(, "land_rate": 1, "land_rate": 2})" : R"(, "surf_rate": 5})");
    }
    text += "]}\n";
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    write(folder / "large-patch.json", bytes);
}

// Journals of writes over the fixture archive, each after a byte of flags and a
// byte of pages (fuzz_Journal.cpp): whole ones of one and of three pieces, for
// the file's own identity, cut short and written part of the way; a cut one;
// and one of the first version's.
void writeJournalSeeds(const fs::path& folder) {
    fs::create_directories(folder);
    const std::vector<std::uint8_t> file = FixtureArchive().bytes();
    const auto journalOf = [&](std::uint8_t flags, std::uint8_t pages, const std::vector<SpanWrite>& pieces) {
        std::vector<std::vector<std::uint8_t>> before;
        for (const SpanWrite& piece : pieces) {
            before.emplace_back(file.begin() + static_cast<std::ptrdiff_t>(piece.offset),
                                file.begin() + static_cast<std::ptrdiff_t>(piece.offset + piece.bytes.size()));
        }
        std::vector<std::uint8_t> bytes = {flags, pages};
        const std::vector<std::uint8_t> journal =
            JournalFormat::encode({true, 0, 0, file.size(), 0}, 0, pieces, before);
        bytes.insert(bytes.end(), journal.begin(), journal.end());
        return bytes;
    };
    const std::vector<std::uint8_t> records(424 * 183, 0x11);
    const std::vector<std::uint8_t> header(16, 0x22);
    const std::vector<std::uint8_t> record(424, 0x33);
    write(folder / "records.bin", journalOf(3, 0, {{1516, records}}));
    write(folder / "records-cut.bin", journalOf(7, 5, {{1516, records}}));
    write(folder / "three.bin", journalOf(3, 0, {{0, header}, {3900, record}, {70000, record}}));
    write(folder / "three-cut.bin", journalOf(7, 2, {{0, header}, {3900, record}, {70000, record}}));
    std::vector<std::uint8_t> cut = journalOf(1, 0, {{1516, records}});
    cut.resize(5000);
    write(folder / "cut.bin", cut);
    write(folder / "first-version.bin", {0, 0, 'F', 'W', 'J', '1', 0x04, 0x35, 1, 0, 0, 0, 0, 0});
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    try {
        const fs::path folder = argv[1];
        writeRomSeeds(folder / "fuzz_NdsRom");
        writeReplaceSeeds(folder / "fuzz_NdsRomReplace");
        writeArchiveSeeds(folder / "fuzz_Narc");
        writeMemberSeeds(folder / "fuzz_NarcMembers");
        writePatchSeeds(folder / "fuzz_Patch");
        writeJournalSeeds(folder / "fuzz_Journal");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
