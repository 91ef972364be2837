// The write of a checked patch: each changed route with one write of its changed
// range, one flush for all; nothing at all when the file or a record changed since
// the check; and whether a failed write may have left the file partly written.
#include "cli/PatchChecker.h"
#include "cli/PatchWriter.h"
#include "data/MemoryFile.h"
#include "tests/cli/RecordPlaces.h"
#include "tests/data/CaughtArchiveError.h"
#include "tests/data/CountingFile.h"
#include "tests/support/FixtureArchive.h"
#include "tests/support/ScriptedFileAccess.h"

#include <QTemporaryDir>
#include <QTest>

using namespace fernwick;
using namespace fernwick::RecordPlaces;

Q_DECLARE_METATYPE(ScriptedFileAccess::Failure)

namespace {

// Changes land_rate and the species of grass slot 12 of Route 201 (row 140): bytes
// 0 to 3 and 96 to 99 of its record; and the surf rate of Route 208 (row 149).
constexpr const char* TwoRoutes = R"({"routes": [
    {"row": 140, "land_rate": 45, "land_encounters": [null, null, null, null, null, null, null, null, null, null,
        null, {"species": "Starly"}]},
    {"row": 149, "surf_rate": 7}]})";

Bytes plainArchive() {
    Bytes bytes = FixtureArchive().bytes();
    putPlainRoute(bytes, 140);
    putPlainRoute(bytes, 149);
    return bytes;
}

PatchCheck checkedAgainst(MemoryFile& file, const EncounterFile& found) {
    PatchCheck check = PatchChecker::check(TwoRoutes, file, found);
    if (!check.mistakes.empty() || check.routes.size() != 2) {
        qFatal("the patch of the writer's tests should change two routes");
    }
    return check;
}

} // namespace

class tst_PatchWriter : public QObject {
    Q_OBJECT

private slots:
    void writesEachRouteOnceAndFlushesOnce();
    void refusesRecordChangedSinceTheCheck();
    void refusesFileWhoseHeaderChanged();
    void failedWriteTellsWhetherTheFileMayHaveChanged_data();
    void failedWriteTellsWhetherTheFileMayHaveChanged();
};

void tst_PatchWriter::writesEachRouteOnceAndFlushesOnce() {
    MemoryFile file(plainArchive());
    const EncounterFile found = EncounterFile::identify(file, "archive");
    const PatchCheck check = checkedAgainst(file, found);
    CountingFile counting(file);

    PatchWriter::write(counting, found, check.routes);

    QCOMPARE(counting.writes.size(), std::size_t{2});
    QCOMPARE(counting.writes[0].offset, std::uint64_t{at(140, 0)});
    // From land_rate to the low byte of slot 12's species, the last that changes (399 to 396).
    QCOMPARE(counting.writes[0].length, std::uint64_t{97});
    QCOMPARE(counting.writes[1].offset, std::uint64_t{at(149, Surf)});
    QCOMPARE(counting.writes[1].length, std::uint64_t{1}); // 10 to 7: only the low byte differs
    QCOMPARE(counting.flushes, 1);

    Bytes expected = plainArchive();
    put32(expected, 140, LandRate, 45);
    put32(expected, 140, landSpecies(11), 396);
    put32(expected, 149, Surf, 7);
    QVERIFY(file.bytes() == expected);
}

void tst_PatchWriter::refusesRecordChangedSinceTheCheck() {
    MemoryFile file(plainArchive());
    const EncounterFile found = EncounterFile::identify(file, "archive");
    const PatchCheck check = checkedAgainst(file, found);
    // Another program changes an unused byte of the second route after the check.
    const std::uint8_t changed[] = {0x99};
    file.writeAt(at(149, 250), changed);
    const Bytes before = file.bytes();
    CountingFile counting(file);

    const std::optional<ArchiveError> error = archiveErrorOf([&] { PatchWriter::write(counting, found, check.routes); });

    QVERIFY(error);
    QVERIFY2(error->reason().find("row 149 Route 208 was changed by another program") != std::string::npos,
             error->what());
    QVERIFY(!error->mayHaveWritten());
    QVERIFY(counting.writes.empty());
    QVERIFY(file.bytes() == before);
}

void tst_PatchWriter::refusesFileWhoseHeaderChanged() {
    MemoryFile file(plainArchive());
    const EncounterFile found = EncounterFile::identify(file, "archive");
    const PatchCheck check = checkedAgainst(file, found);
    // The allocation table now ends the first member one byte earlier.
    Bytes replaced = plainArchive();
    replaced.at(16 + 16) ^= 0x01;
    MemoryFile other(replaced);
    CountingFile counting(other);

    const std::optional<ArchiveError> error = archiveErrorOf([&] { PatchWriter::write(counting, found, check.routes); });

    QVERIFY(error);
    QVERIFY(counting.writes.empty());
    QVERIFY(other.bytes() == replaced);
}

void tst_PatchWriter::failedWriteTellsWhetherTheFileMayHaveChanged_data() {
    QTest::addColumn<ScriptedFileAccess::Failure>("failure");
    QTest::addColumn<bool>("mayHaveWritten");
    QTest::addColumn<bool>("unchanged");
    QTest::newRow("the first write refused") << ScriptedFileAccess::Failure::WriteRefused << false << true;
    QTest::newRow("a short write") << ScriptedFileAccess::Failure::ShortWrite << true << false;
    QTest::newRow("the flush fails") << ScriptedFileAccess::Failure::FlushFails << true << false;
}

void tst_PatchWriter::failedWriteTellsWhetherTheFileMayHaveChanged() {
    QFETCH(ScriptedFileAccess::Failure, failure);
    QFETCH(bool, mayHaveWritten);
    QFETCH(bool, unchanged);

    QTemporaryDir dir;
    const std::filesystem::path path = dir.filePath("archive.narc").toStdString();
    writeFile(path, plainArchive());
    MemoryFile file(plainArchive());
    EncounterFile found = EncounterFile::identify(file, path);
    const PatchCheck check = checkedAgainst(file, found);

    ScriptedFileAccess files;
    files.fail(failure);
    const std::optional<ArchiveError> error = archiveErrorOf([&] { PatchWriter::write(files, found, check.routes); });

    QVERIFY(error);
    QCOMPARE(error->mayHaveWritten(), mayHaveWritten);
    QCOMPARE(FixtureArchive::readFile(path) == plainArchive(), unchanged);
}

QTEST_GUILESS_MAIN(tst_PatchWriter)
#include "tst_PatchWriter.moc"
