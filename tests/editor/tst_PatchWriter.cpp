// The write of a checked patch as one transaction: the bytes of every field the
// patch gives, in all its routes, and no byte between them, with one write of
// several pieces and one flush; the values the file holds already written again;
// and, when the write fails, which routes the file holds new and which old.
#include "editor/PatchWriter.h"
#include "data/files/MemoryFile.h"
#include "data/formats/RecordRange.h"
#include "data/record/RouteTextFields.h"
#include "editor/PatchChecker.h"
#include "tests/cli/RecordPlaces.h"
#include "tests/data/CaughtArchiveError.h"
#include "tests/data/CountingFile.h"
#include "tests/support/FixtureArchive.h"
#include "tests/support/ScriptedFileAccess.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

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

// The first byte and the length of each piece of a write.
using Pieces = QList<QPair<int, int>>;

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
    void writesTheGivenFieldsWithOneWriteAndOneFlush();
    void piecesAreRunsOfTheGivenFields_data();
    void piecesAreRunsOfTheGivenFields();
    void everyFieldOfEveryRouteLeavesTheUncoveredBytes();
    void valuesTheFileHoldsAreWrittenAgain();
    void patchWithoutFieldsWritesNothing();
    void refusesFileWhoseLengthChanged();
    void failedWriteTellsWhatTheFileHolds_data();
    void failedWriteTellsWhatTheFileHolds();
};

void tst_PatchWriter::writesTheGivenFieldsWithOneWriteAndOneFlush() {
    MemoryFile file(plainArchive());
    const Checked checked = checkedAgainst(file, "archive", TwoRoutes);
    QCOMPARE(checked.check.routes.size(), std::size_t{2});
    CountingFile counting(file);

    PatchWriter::write(counting, checked.found, checked.records, checked.check);

    // Route 201's land_rate and grass species 12 and Route 208's surf_rate, each
    // a piece of its own: the bytes between are not written.
    QCOMPARE(counting.together.size(), std::size_t{1});
    const std::vector<CountingFile::Call>& pieces = counting.together[0];
    QCOMPARE(pieces.size(), std::size_t{3});
    const std::size_t starts[] = {at(140, LandRate), at(140, landSpecies(11)), at(149, Surf)};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        QCOMPARE(pieces[i].offset, std::uint64_t{starts[i]});
        QCOMPARE(pieces[i].length, std::uint64_t{4});
    }
    QVERIFY(counting.writes.empty());
    QCOMPARE(counting.flushes, 1);
    QVERIFY(counting.reads.empty());
    QVERIFY(file.bytes() == patchedArchive());
}

void tst_PatchWriter::piecesAreRunsOfTheGivenFields_data() {
    QTest::addColumn<QString>("patch");
    QTest::addColumn<Pieces>("expected"); // first byte and length of each piece

    const auto piece = [](int row, int offset, int length) {
        return QPair<int, int>(static_cast<int>(at(row, offset)), length);
    };
    QTest::newRow("two fields side by side are one piece")
        << R"({"routes": [{"row": 140, "land_rate": 45, "land_encounters": [{"level": 3}, null, null, null, null,
            null, null, null, null, null, null, null]}]})"
        << Pieces{piece(140, LandRate, 8)};
    // A water slot's levels are one byte each, then two bytes no field covers.
    QTest::newRow("a water slot's levels, not the bytes after them")
        << R"({"routes": [{"row": 140, "surf_encounters": [{"level_min": 20, "level_max": 30, "species": 72},
            null, null, null, null]}]})"
        << Pieces{piece(140, waterMax(Surf, 0), 2), piece(140, waterSpecies(Surf, 0), 4)};
    QTest::newRow("the end of one record and the start of the next are one piece")
        << R"({"routes": [{"row": 141, "land_rate": 45}, {"row": 140, "super_rod_encounters": [null, null, null,
            null, {"species": 130}]}]})"
        << Pieces{piece(140, waterSpecies(SuperRod, 4), 8)};
    QTest::newRow("the order of the file, whatever the patch's")
        << R"({"routes": [{"row": 149, "surf_rate": 7}, {"row": 140, "old_rod_rate": 3, "land_rate": 45}]})"
        << Pieces{piece(140, LandRate, 4), piece(140, OldRod, 4), piece(149, Surf, 4)};
}

void tst_PatchWriter::piecesAreRunsOfTheGivenFields() {
    QFETCH(QString, patch);
    QFETCH(Pieces, expected);
    MemoryFile file(plainArchive());
    const QByteArray text = patch.toUtf8();
    const Checked checked = checkedAgainst(file, "archive", text.constData());
    const std::vector<RecordBytes> patched = PatchWriter::patchedRecords(checked.records, checked.check);

    const std::vector<SpanWrite> pieces = PatchWriter::pieces(checked.found, patched, checked.check);

    Pieces found;
    for (const SpanWrite& piece : pieces) {
        found.append({static_cast<int>(piece.offset), static_cast<int>(piece.bytes.size())});
    }
    QCOMPARE(found, expected);
    // Each piece holds the bytes of the patched records at its place.
    Bytes whole = plainArchive();
    for (std::size_t row = 0; row < patched.size(); ++row) {
        const auto start = static_cast<std::ptrdiff_t>(at(static_cast<int>(row), 0));
        std::copy(patched[row].begin(), patched[row].end(), whole.begin() + start);
    }
    for (const SpanWrite& piece : pieces) {
        const auto start = static_cast<std::ptrdiff_t>(piece.offset);
        QVERIFY(std::equal(piece.bytes.begin(), piece.bytes.end(), whole.begin() + start));
    }
}

// A patch of every field of every route, as an export imported back gives: the
// pieces hold every byte a field covers and none of the 84 of each record that
// none does (the 44 after the surf section, the two after each water slot's
// levels). Those breaks make 21 pieces a record; the end of one record and the
// start of the next are one.
void tst_PatchWriter::everyFieldOfEveryRouteLeavesTheUncoveredBytes() {
    MemoryFile file(plainArchive());
    const Checked checked = checkedAgainst(file, "archive", R"({"routes": []})");
    PatchCheck every;
    for (int row = 0; row < FixtureArchive::RecordCount; ++row) {
        for (int field = 0; field < RouteTextFields::FieldCount; ++field) {
            every.given.push_back({row, field});
        }
    }
    const std::vector<RecordBytes> patched = PatchWriter::patchedRecords(checked.records, every);

    const std::vector<SpanWrite> pieces = PatchWriter::pieces(checked.found, patched, every);

    QCOMPARE(pieces.size(), std::size_t{21 * FixtureArchive::RecordCount + 1});
    std::vector<bool> written(FixtureArchive::FileLength, false);
    for (const SpanWrite& piece : pieces) {
        for (std::size_t i = 0; i < piece.bytes.size(); ++i) {
            QVERIFY(!written.at(piece.offset + i)); // no byte twice
            written.at(piece.offset + i) = true;
        }
    }
    std::size_t count = 0;
    for (int row = 0; row < FixtureArchive::RecordCount; ++row) {
        for (int offset = 0; offset < 424; ++offset) {
            count += written[at(row, offset)] ? 1 : 0;
        }
        QVERIFY(!written[at(row, 248)] && !written[at(row, 291)]);
        QVERIFY(!written[at(row, waterMin(SuperRod, 4) + 1)] && !written[at(row, waterMin(SuperRod, 4) + 2)]);
        QVERIFY(written[at(row, waterMin(SuperRod, 4))] && written[at(row, waterSpecies(SuperRod, 4))]);
    }
    QCOMPARE(count, std::size_t{(424 - RouteTextFields::UncoveredByteCount) * FixtureArchive::RecordCount});
    QVERIFY(std::none_of(written.begin(), written.begin() + 1516, [](bool byte) { return byte; }));
}

void tst_PatchWriter::valuesTheFileHoldsAreWrittenAgain() {
    // After a failed flush the page cache may hold what the disk does not: a
    // patch run again writes and flushes its values though they read back equal.
    MemoryFile file(patchedArchive());
    const Checked checked = checkedAgainst(file, "archive", TwoRoutes);
    QVERIFY(checked.check.routes.empty());
    CountingFile counting(file);

    PatchWriter::write(counting, checked.found, checked.records, checked.check);

    QCOMPARE(counting.together.size(), std::size_t{1});
    QCOMPARE(counting.together[0].size(), std::size_t{3});
    QCOMPARE(counting.together[0][0].offset, std::uint64_t{at(140, LandRate)});
    QCOMPARE(counting.flushes, 1);
    QVERIFY(file.bytes() == patchedArchive());
}

void tst_PatchWriter::patchWithoutFieldsWritesNothing() {
    MemoryFile file(plainArchive());
    const Checked checked = checkedAgainst(file, "archive", R"({"routes": [{"row": 140}]})");
    CountingFile counting(file);

    PatchWriter::write(counting, checked.found, checked.records, checked.check);

    QVERIFY(counting.together.empty());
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
    QVERIFY(counting.together.empty());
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
    // The first half of the pieces' bytes holds Route 201's changes, not Route 208's.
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
