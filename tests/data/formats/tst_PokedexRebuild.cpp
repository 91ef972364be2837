// The Pokédex rebuilt inside a ROM: a Pokédex that matches its encounters is
// left byte for byte; a species put on a route appears in its lists and every
// other list is what the rules give; a rebuild that does not fit moves to the
// end and the ROM still opens; one past the capacity is refused with nothing
// written; files with nothing to rebuild say why.
#include "data/files/ArchiveError.h"
#include "data/files/MemoryFile.h"
#include "data/formats/PokedexRebuild.h"
#include "data/formats/SaveTransaction.h"
#include "tests/data/CaughtArchiveError.h"
#include "tests/support/FixturePokedex.h"

#include <QTest>

namespace fernwick {

namespace {

using C = PokedexCategory;
constexpr int Route201 = 140; // field area 12
constexpr std::uint32_t Route201Area = 12;
constexpr int Pikachu = 25;
const std::filesystem::path Path = "roms/diamond.nds";

// Puts a species in walking slot 0 of Route 201, as a save of the window writes it.
void putPikachu(MemoryFile& file, const EncounterFile& found) {
    const std::uint64_t at = found.recordOffset(1516 + 424 * Route201) + 8;
    const std::array<std::uint8_t, 2> word{Pikachu, 0};
    file.writeAt(at, word);
}

std::vector<std::uint8_t> encountersOf(const MemoryFile& file, const EncounterFile& found) {
    const auto start = static_cast<std::ptrdiff_t>(found.archiveStart);
    return {file.bytes().begin() + start, file.bytes().begin() + start + static_cast<std::ptrdiff_t>(found.archiveLength)};
}

// The Pokédex rebuilt alone, as "pokedex --fix" does: a transaction with no record.
PokedexRebuild::Result rebuild(OpenFile& file, const EncounterFile& found) {
    return SaveTransaction::commit(file, found, {}, SaveTransaction::Pokedex::Rebuild).value();
}

} // namespace

class tst_PokedexRebuild : public QObject {
    Q_OBJECT

private slots:
    void aMatchingPokedexIsLeftAlone();
    void aSpeciesPutOnARouteAppearsInItsLists_data();
    void aSpeciesPutOnARouteAppearsInItsLists();
    void aRebuildPastTheCapacityIsRefused();
    void filesWithNothingToRebuildSayWhy();
};

void tst_PokedexRebuild::aMatchingPokedexIsLeftAlone() {
    const FixtureRom fixture = FixturePokedex::diamondRom(FixtureArchive().bytes());
    MemoryFile file(fixture.bytes(), Path);
    const EncounterFile found = EncounterFile::identify(file, Path);
    QCOMPARE(PokedexRebuild::read(file, found).outcome, PokedexRebuild::Outcome::Unchanged);
    const PokedexRebuild::Result result = rebuild(file, found);
    QCOMPARE(result.outcome, PokedexRebuild::Outcome::Unchanged);
    QVERIFY(!result.placement);
    QVERIFY(file.bytes() == fixture.bytes());
    QCOMPARE(PokedexRebuild::message(result), std::string());
}

void tst_PokedexRebuild::aSpeciesPutOnARouteAppearsInItsLists_data() {
    QTest::addColumn<bool>("noRoom");
    QTest::addColumn<bool>("moved");
    // The fixture's lists leave a few hundred bytes to the next boundary: one
    // more area fits; with the next file right behind it does not.
    QTest::newRow("room after the archive") << false << false;
    QTest::newRow("next file right behind") << true << true;
}

void tst_PokedexRebuild::aSpeciesPutOnARouteAppearsInItsLists() {
    QFETCH(bool, noRoom);
    QFETCH(bool, moved);
    FixturePokedexFiles files;
    files.noRoomAfterPokedex = noRoom;
    const FixtureRom fixture = FixturePokedex::diamondRom(FixtureArchive().bytes(), files);
    MemoryFile file(fixture.bytes(), Path);
    const EncounterFile found = EncounterFile::identify(file, Path);
    putPikachu(file, found);
    const std::vector<std::uint8_t> edited = file.bytes();

    const PokedexRebuild::Result result = rebuild(file, found);
    QCOMPARE(result.outcome, PokedexRebuild::Outcome::Updated);
    QVERIFY(result.placement);
    QCOMPARE(result.placement->moved, moved);
    const std::string message = PokedexRebuild::message(result);
    QVERIFY2(message.starts_with("Pok\u00e9dex areas updated: +Pikachu (Route 201)"), message.c_str());

    // The ROM opens again, its header checksum right, and its Pokédex is what
    // the rules give for the encounters as they are now.
    const EncounterFile reopened = EncounterFile::identify(file, Path);
    const PokedexRebuild::State state = PokedexRebuild::read(file, reopened);
    QCOMPARE(state.outcome, PokedexRebuild::Outcome::Unchanged);
    QCOMPARE(state.held, FixturePokedex::listsFor(encountersOf(file, reopened)));
    for (const C time : {C::FieldMorning, C::FieldDay, C::FieldNight}) {
        const auto& list = state.held.of(time, Pikachu);
        QVERIFY(std::find(list.begin(), list.end(), Route201Area) != list.end());
    }
    QCOMPARE(state.archive->narc().members[0], FixturePokedex::mapMembers()[0]);

    // Every byte outside the Pokédex's file, its FAT entry and the header is as before.
    const std::uint16_t id = fixture.fileId(fixture.pokedexPath());
    std::vector<std::uint8_t> now = file.bytes();
    QCOMPARE(now.size() > edited.size(), moved);
    now.resize(edited.size());
    std::vector<std::uint8_t> expected = edited;
    const auto blank = [&](std::uint64_t start, std::uint64_t end) {
        std::fill(now.begin() + static_cast<std::ptrdiff_t>(start), now.begin() + static_cast<std::ptrdiff_t>(end), 0);
        std::fill(expected.begin() + static_cast<std::ptrdiff_t>(start),
                  expected.begin() + static_cast<std::ptrdiff_t>(end), 0);
    };
    blank(0x80, 0x84);
    blank(0x15E, 0x160);
    blank(fixture.fatOffset() + 8u * id, fixture.fatOffset() + 8u * id + 8);
    if (!moved) {
        blank(fixture.fileStart(id), fixture.fileStart(fixture.fileId(fixture.pokedexPath()) + 1));
    }
    QVERIFY(now == expected);

    // A second rebuild finds nothing to do.
    const std::vector<std::uint8_t> once = file.bytes();
    QCOMPARE(rebuild(file, reopened).outcome, PokedexRebuild::Outcome::Unchanged);
    QVERIFY(file.bytes() == once);
}

void tst_PokedexRebuild::aRebuildPastTheCapacityIsRefused() {
    FixturePokedexFiles files;
    files.noRoomAfterPokedex = true;
    FixtureRom fixture = FixturePokedex::diamondRom(FixtureArchive().bytes(), files);
    fixture.setCapacity(1); // 256 KiB; the fixture's Pokédex archive alone is bigger than what is left
    QVERIFY(fixture.bytes().size() < 256 * 1024);
    MemoryFile file(fixture.bytes(), Path);
    const EncounterFile found = EncounterFile::identify(file, Path);
    putPikachu(file, found);
    const std::vector<std::uint8_t> edited = file.bytes();
    const auto error = archiveErrorOf([&] { (void)rebuild(file, found); });
    QVERIFY(error);
    QVERIFY(!error->mayHaveWritten());
    QVERIFY2(QString::fromStdString(error->reason()).contains("capacity of 262144 bytes leaves"),
             error->reason().c_str());
    QVERIFY(file.bytes() == edited);
}

void tst_PokedexRebuild::filesWithNothingToRebuildSayWhy() {
    MemoryFile bare(FixtureArchive().bytes(), "d_enc_data.narc");
    const PokedexRebuild::Result archive = rebuild(bare, EncounterFile::identify(bare, "d_enc_data.narc"));
    QCOMPARE(archive.outcome, PokedexRebuild::Outcome::BareArchive);
    QCOMPARE(QString::fromStdString(PokedexRebuild::message(archive)),
             QStringLiteral("Pokédex areas: a bare encounter archive holds no Pokédex; nothing to rebuild."));

    const FixtureRom plain;
    MemoryFile rom(plain.bytes(), Path);
    const PokedexRebuild::Result none = rebuild(rom, EncounterFile::identify(rom, Path));
    QCOMPARE(none.outcome, PokedexRebuild::Outcome::NoPokedex);
    QCOMPARE(QString::fromStdString(PokedexRebuild::message(none)),
             QStringLiteral("Pokédex areas: this ROM holds no application/zukanlist/zkn_data/"
                            "zukan_enc_diamond.narc; nothing to rebuild."));
    QVERIFY(rom.bytes() == plain.bytes());

}

} // namespace fernwick

QTEST_GUILESS_MAIN(fernwick::tst_PokedexRebuild)
#include "tst_PokedexRebuild.moc"
