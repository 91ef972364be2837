// The write of a checked patch as one transaction: every field the patch gives,
// in all its routes, with one write of the range from the first of their bytes to
// the last and one flush; the values the file holds already written again; and,
// when the write fails, which routes the file holds new and which old.
#include "cli/PatchWriter.h"
#include "data/files/MemoryFile.h"
#include "data/formats/RecordRange.h"
#include "editor/PatchChecker.h"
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
Q_DECLARE_METATYPE(PatchWriteError::Outcome)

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

Bytes patchedArchive() {
    Bytes expected = plainArchive();
    put32(expected, 140, LandRate, 45);
    put32(expected, 140, landSpecies(11), 396);
    put32(expected, 149, Surf, 7);
    return expected;
}

struct Checked {
    EncounterFile found;
    RecordRange::Records records;
    PatchCheck check;
};

Checked checkedAgainst(OpenFile& file, const std::filesystem::path& path, const char* patch) {
    Checked checked{EncounterFile::identify(file, path), {}, {}};
    checked.records = RecordRange::readAll(file, checked.found);
    checked.check = PatchChecker::check(patch, checked.records);
    if (!checked.check.mistakes.empty()) {
        qFatal("the patch of a writer's test should have no mistakes");
    }
    return checked;
}

std::optional<PatchWriteError> patchWriteErrorOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const PatchWriteError& error) {
        return error;
    }
    return std::nullopt;
}

} // namespace

class tst_PatchWriter : public QObject {
    Q_OBJECT

private slots:
    void writesEveryRouteWithOneWriteAndOneFlush();
    void valuesTheFileHoldsAreWrittenAgain();
    void patchWithoutFieldsWritesNothing();
    void refusesFileWhoseLengthChanged();
    void failedWriteTellsWhatTheFileHolds_data();
    void failedWriteTellsWhatTheFileHolds();
};

void tst_PatchWriter::writesEveryRouteWithOneWriteAndOneFlush() {
    MemoryFile file(plainArchive());
    const Checked checked = checkedAgainst(file, "archive", TwoRoutes);
    QCOMPARE(checked.check.routes.size(), std::size_t{2});
    CountingFile counting(file);

    PatchWriter::write(counting, checked.found, checked.records, checked.check);

    // From Route 201's land_rate to the last byte of Route 208's surf_rate; the
    // bytes between are those of the one read.
    QCOMPARE(counting.writes.size(), std::size_t{1});
    QCOMPARE(counting.writes[0].offset, std::uint64_t{at(140, LandRate)});
    QCOMPARE(counting.writes[0].length, std::uint64_t{at(149, Surf) + 4 - at(140, LandRate)});
    QCOMPARE(counting.flushes, 1);
    QVERIFY(counting.reads.empty());
    QVERIFY(file.bytes() == patchedArchive());
}

void tst_PatchWriter::valuesTheFileHoldsAreWrittenAgain() {
    // After a failed flush the page cache may hold what the disk does not: a
    // patch run again writes and flushes its values though they read back equal.
    MemoryFile file(patchedArchive());
    const Checked checked = checkedAgainst(file, "archive", TwoRoutes);
    QVERIFY(checked.check.routes.empty());
    CountingFile counting(file);

    PatchWriter::write(counting, checked.found, checked.records, checked.check);

    QCOMPARE(counting.writes.size(), std::size_t{1});
    QCOMPARE(counting.writes[0].offset, std::uint64_t{at(140, LandRate)});
    QCOMPARE(counting.flushes, 1);
    QVERIFY(file.bytes() == patchedArchive());
}

void tst_PatchWriter::patchWithoutFieldsWritesNothing() {
    MemoryFile file(plainArchive());
    const Checked checked = checkedAgainst(file, "archive", R"({"routes": [{"row": 140}]})");
    CountingFile counting(file);

    PatchWriter::write(counting, checked.found, checked.records, checked.check);

    QVERIFY(counting.writes.empty());
    QCOMPARE(counting.flushes, 0);
}

void tst_PatchWriter::refusesFileWhoseLengthChanged() {
    MemoryFile file(plainArchive());
    const Checked checked = checkedAgainst(file, "archive", TwoRoutes);
    Bytes longer = plainArchive();
    longer.push_back(0);
    MemoryFile other(longer);
    CountingFile counting(other);

    const std::optional<ArchiveError> error =
        archiveErrorOf([&] { PatchWriter::write(counting, checked.found, checked.records, checked.check); });

    QVERIFY(error);
    QVERIFY(!error->mayHaveWritten());
    QVERIFY(counting.writes.empty());
    QVERIFY(other.bytes() == longer);
}

void tst_PatchWriter::failedWriteTellsWhatTheFileHolds_data() {
    QTest::addColumn<ScriptedFileAccess::Failure>("failure");
    QTest::addColumn<PatchWriteError::Outcome>("outcome");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("unchanged");
    using Outcome = PatchWriteError::Outcome;
    QTest::newRow("the write refused") << ScriptedFileAccess::Failure::WriteRefused << Outcome::NothingWritten
                                       << "nothing was written" << true;
    // The first half of the range holds Route 201's changes, not Route 208's.
    QTest::newRow("a short write") << ScriptedFileAccess::Failure::ShortWrite << Outcome::PartlyWritten
                                   << "the file is partly written: the changes to row 140 Route 201 were written; "
                                      "the changes to row 149 Route 208 were not written"
                                   << false;
    QTest::newRow("the flush fails") << ScriptedFileAccess::Failure::FlushFails << Outcome::NotFlushed
                                     << "every change was written, but the disk may not hold them all" << false;
}

void tst_PatchWriter::failedWriteTellsWhatTheFileHolds() {
    QFETCH(ScriptedFileAccess::Failure, failure);
    QFETCH(PatchWriteError::Outcome, outcome);
    QFETCH(QString, written);
    QFETCH(bool, unchanged);

    QTemporaryDir dir;
    const std::filesystem::path path = dir.filePath("archive.narc").toStdString();
    writeFile(path, plainArchive());
    ScriptedFileAccess files;
    files.fail(failure);
    const std::unique_ptr<OpenFile> file = files.open(path, FileAccess::Mode::ReadWrite);
    const Checked checked = checkedAgainst(*file, path, TwoRoutes);

    const std::optional<PatchWriteError> error =
        patchWriteErrorOf([&] { PatchWriter::write(*file, checked.found, checked.records, checked.check); });

    QVERIFY(error);
    QCOMPARE(error->outcome(), outcome);
    QCOMPARE(QString::fromStdString(error->written()), written);
    QCOMPARE(FixtureArchive::readFile(path) == plainArchive(), unchanged);
    if (failure == ScriptedFileAccess::Failure::FlushFails) {
        QVERIFY(FixtureArchive::readFile(path) == patchedArchive());
    }
}

QTEST_GUILESS_MAIN(tst_PatchWriter)
#include "tst_PatchWriter.moc"
