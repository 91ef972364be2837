// The extra encounters of an opened file read and saved: a save writes the
// bytes of the species the user changed and keeps another program's changes
// to the others, and refuses, with nothing written, a species both changed
// unless told to write over it; a file that holds none, or was replaced, is refused with
// nothing written.

#include "data/files/MemoryFile.h"
#include "editor/ExtraEncountersRecord.h"
#include "editor/RouteRecord.h"
#include "tests/support/FixtureArchive.h"
#include "tests/support/FixturePokedex.h"

#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

using namespace fernwick;

namespace {

namespace fs = std::filesystem;

ExtraEncounters extraIn(const std::vector<std::uint8_t>& bytes) {
    MemoryFile file(bytes, "game.nds");
    return ExtraEncountersFile::read(file, "game.nds", std::nullopt).values();
}

// The ROM's bytes with `values` written into its encdata_ex, as another program would.
std::vector<std::uint8_t> withExtra(std::vector<std::uint8_t> bytes, const ExtraEncounters& values) {
    MemoryFile file(bytes, "game.nds");
    const ExtraEncountersFile found = ExtraEncountersFile::read(file, "game.nds", std::nullopt);
    for (const ExtraEncountersFile::Piece& piece : found.changes(found.values(), values))
        std::copy(piece.bytes.begin(), piece.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(piece.offset));
    return bytes;
}

} // namespace

class tst_ExtraEncountersRecord : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    [[nodiscard]] fs::path path(const char* name) const { return fs::path(dir_.filePath(name).toStdString()); }

private slots:
    void anotherProgramsChangesAreKept();
    void refusals_data();
    void refusals();
};

void tst_ExtraEncountersRecord::anotherProgramsChangesAreKept() {
    const FixtureRom rom = FixturePokedex::gameRom(DsGame::Diamond);
    rom.writeTo(path("game.nds"));
    OpenedArchive file = RouteRecord().open(path("game.nds"));
    ExtraEncountersRecord record;
    const ExtraEncounters loaded = record.load(file);
    QVERIFY(loaded == FixturePokedex::extraValues(DsGame::Diamond));

    // Another program puts Pikachu first in the Trophy Garden, and Combee in
    // the honey trees' Common slot 2, which the user changes too.
    ExtraEncounters theirs = loaded;
    theirs.trophyGarden[0] = 25;
    theirs.honeyCommon[1] = 415;
    const std::vector<std::uint8_t> changed = withExtra(rom.bytes(), theirs);
    {
        const std::unique_ptr<OpenFile> opened = FileAccess::system().open(path("game.nds"), FileAccess::Mode::ReadWrite);
        opened->writeAt(0, changed);
        opened->flush();
    }
    ExtraEncounters mine = loaded;
    mine.honeyCommon[1] = 151;
    mine.marshAfter[31] = 1;
    // Both changed the Common slot 2: the save names it and writes nothing.
    try {
        (void)record.save(mine, file);
        QFAIL("the other program's Combee was written over without a question");
    } catch (const ExtraEncountersRecord::Conflict& conflict) {
        QCOMPARE(conflict.bothChanged().size(), std::size_t(1));
        const ExtraEncountersRecord::Conflict::Slot& slot = conflict.bothChanged().front();
        QVERIFY(slot.list == ExtraEncountersRecord::List::HoneyCommon);
        QCOMPARE(slot.slot, std::size_t(1));
        QCOMPARE(slot.inFile, 415u);
        QCOMPARE(slot.inValues, 151u);
        QVERIFY(!conflict.archiveMayHaveChanged());
        QVERIFY2(QString::fromUtf8(conflict.what()).endsWith("Nothing was written."), conflict.what());
    }
    QVERIFY(FixtureArchive::readFile(path("game.nds")) == changed);
    QVERIFY(record.stored() == loaded);
    // The same species in both is no conflict.
    ExtraEncounters same = loaded;
    same.trophyGarden[0] = 25;
    same.honeyCommon[1] = 151;
    try {
        (void)record.save(same, file);
        QFAIL("the save went on over a conflict");
    } catch (const ExtraEncountersRecord::Conflict& conflict) {
        QCOMPARE(conflict.bothChanged().size(), std::size_t(1)); // the Trophy Garden's Pikachu is agreed
    }

    const SaveOutcome outcome = record.save(mine, file, SaveTransaction::Pokedex::Leave,
                                            ExtraEncountersRecord::OnConflict::Overwrite);
    QVERIFY(outcome.wrote);
    ExtraEncounters expected = theirs;
    expected.honeyCommon[1] = 151;
    expected.marshAfter[31] = 1;
    const std::vector<std::uint8_t> saved = FixtureArchive::readFile(path("game.nds"));
    QVERIFY(extraIn(saved) == expected);
    QVERIFY(record.stored() == expected);
    // 415 to 151 changes two bytes, Wooper's 194 to 1 one.
    QCOMPARE(record.bytesLastWritten(), std::size_t(3));

    // The file as it is now is the one the next save expects.
    QVERIFY(!record.save(expected, file).wrote);
    QCOMPARE(record.bytesLastWritten(), std::size_t(0));
    QVERIFY(FixtureArchive::readFile(path("game.nds")) == saved);
}

void tst_ExtraEncountersRecord::refusals_data() {
    QTest::addColumn<bool>("bareRoutes");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a bare archive of routes") << true << "a bare archive of routes holds no extra encounters";
    QTest::newRow("a ROM replaced since it was opened") << false << "it was replaced since it was opened";
}

void tst_ExtraEncountersRecord::refusals() {
    QFETCH(bool, bareRoutes);
    QFETCH(QString, reason);
    const FixtureRom rom = FixturePokedex::gameRom(DsGame::Pearl);
    if (bareRoutes)
        FixtureArchive().writeTo(path("routes.narc"));
    else
        rom.writeTo(path("routes.narc"));
    OpenedArchive file = RouteRecord().open(path("routes.narc"));
    file.game = DsGame::Pearl;
    ExtraEncountersRecord record;
    if (!bareRoutes) {
        QVERIFY(record.load(file) == FixturePokedex::extraValues(DsGame::Pearl));
        // Another file at the path, made while the first still stands.
        rom.writeTo(path("copy.nds"));
        fs::rename(path("copy.nds"), path("routes.narc"));
    }
    const std::vector<std::uint8_t> before = FixtureArchive::readFile(path("routes.narc"));
    try {
        if (bareRoutes)
            (void)record.load(file);
        else
            record.save(ExtraEncounters{}, file);
        QFAIL("the file was taken");
    } catch (const RouteError& error) {
        const QString message = QString::fromUtf8(error.what());
        QVERIFY2(message.contains(reason), qPrintable(message));
        QVERIFY2(message.endsWith(bareRoutes ? "Nothing was changed." : "Nothing was written."), qPrintable(message));
        QVERIFY(!error.archiveMayHaveChanged());
    }
    QVERIFY(FixtureArchive::readFile(path("routes.narc")) == before);
}

QTEST_GUILESS_MAIN(tst_ExtraEncountersRecord)
#include "tst_ExtraEncountersRecord.moc"
