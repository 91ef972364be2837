// A save next to another program's changes: the file changed between the load
// and the save, another record saving the same route, a file moved or copied
// over the open one, and a flush that failed.
#include "editor/RouteRecord.h"
#include "tests/editor/FormModel.h"
#include "tests/support/FixtureArchive.h"
#include "tests/support/ScriptedFileAccess.h"

#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

using namespace fernwick;

Q_DECLARE_METATYPE(fernwick::ScriptedFileAccess::Failure)

namespace {

using A = ControlArray;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr int Route = 140; // "Route 201"
constexpr ArchiveOffset Block = 1516 + 424 * Route;
constexpr ArchiveOffset WalkRate = Block;
constexpr ArchiveOffset SurfRate = Block + 204;
constexpr ArchiveOffset WalkLevel0 = Block + 4;

// Writes bytes into the file where it is, as another program editing it does:
// the same file (device and inode), a newer modification time.
void changeInPlace(const fs::path& path, ArchiveOffset at, std::vector<std::uint8_t> bytes) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(at);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    QVERIFY(file.good());
}

template <typename Action>
std::optional<RouteError> routeErrorOf(Action&& action) {
    try {
        action();
    } catch (const RouteError& error) {
        return error;
    }
    return std::nullopt;
}

} // namespace

class tst_SaveMerge : public QObject {
    Q_OBJECT

private slots:
    void init();
    void outsideChangeToAnotherField_isKeptAndShown();
    void outsideChangeToTheSameField_data();
    void outsideChangeToTheSameField();
    void twoRecordsOnOneFile_keepBothUsersFields();
    void replacedFile_isRefused_data();
    void replacedFile_isRefused();
    void failedFlush_leavesTheFieldsUnsavedUntilWrittenAndFlushed();
    void failedWrite_boxTypedBackIsWrittenBack_data();
    void failedWrite_boxTypedBackIsWrittenBack();
    void save_readsTheHeaderOnlyAfterAnotherProgramWrote();

private:
    [[nodiscard]] fs::path path(const char* name = "d_enc_data.narc") const {
        return dir_.filePath(QString::fromLatin1(name)).toStdString();
    }
    [[nodiscard]] Bytes onDisk() const { return FixtureArchive::readFile(path()); }

    // Route 201 loaded through a file access that counts and fails on request.
    struct Scripted {
        ScriptedFileAccess files;
        RouteRecord record{files};
        OpenedArchive file;
        FormModel form;
    };
    [[nodiscard]] std::unique_ptr<Scripted> loadScripted() const {
        auto loaded = std::make_unique<Scripted>();
        loaded->file = loaded->record.open(path());
        loaded->record.load(loaded->form, loaded->file, Block);
        return loaded;
    }

    QTemporaryDir dir_;
    FixtureArchive archive_;
};

// Every test starts from an archive that has lain on the disk for an hour, so
// that a change made during the test has a modification time of its own.
void tst_SaveMerge::init() {
    archive_ = FixtureArchive::withSavableValues(1);
    archive_.setByte(WalkRate, 20);
    archive_.setByte(SurfRate, 0);
    archive_.writeTo(path());
    fs::last_write_time(path(), fs::last_write_time(path()) - std::chrono::hours(1));
}

// The surf rate set by another program (an import) while the route is loaded
// survives a save of the walking rate, and the box shows it afterwards.
void tst_SaveMerge::outsideChangeToAnotherField_isKeptAndShown() {
    RouteRecord record;
    OpenedArchive file = record.open(path());
    FormModel form;
    record.load(form, file, Block);
    changeInPlace(path(), SurfRate, {77});

    form.setText({A::txtEncRateWalk, 0}, "53");
    const SaveOutcome outcome = record.save(form, file);

    Bytes expected = archive_.bytes();
    expected[WalkRate] = 53;
    expected[SurfRate] = 77;
    QCOMPARE(onDisk(), expected);
    QVERIFY(outcome.wrote);
    QCOMPARE(outcome.keptFromFile.size(), std::size_t{1});
    QCOMPARE(outcome.keptFromFile.front().array, A::txtEncRateSurf);
    QCOMPARE(form.text({A::txtEncRateSurf, 0}), std::string("77"));
    QVERIFY(!record.hasEdits(form));
    QCOMPARE(outcome.keptText(), std::string("Another program had changed 1 other value since the load; it was "
                                             "kept and is shown now: ENCOUNTER RATE, Surf."));
}

void tst_SaveMerge::outsideChangeToTheSameField_data() {
    QTest::addColumn<int>("outside");   // the walking rate another program wrote
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<bool>("conflict");
    QTest::newRow("another value, refused") << 77 << false << true;
    QTest::newRow("another value, overwritten") << 77 << true << false;
    QTest::newRow("the user's own value is no conflict") << 53 << false << false;
}

void tst_SaveMerge::outsideChangeToTheSameField() {
    QFETCH(int, outside);
    QFETCH(bool, overwrite);
    QFETCH(bool, conflict);
    RouteRecord record;
    OpenedArchive file = record.open(path());
    FormModel form;
    record.load(form, file, Block);
    changeInPlace(path(), WalkRate, {static_cast<std::uint8_t>(outside)});
    changeInPlace(path(), WalkLevel0, {9, 0});
    const Bytes changed = onDisk();

    form.setText({A::txtEncRateWalk, 0}, "53");
    const auto onConflict = overwrite ? RouteRecord::OnConflict::Overwrite : RouteRecord::OnConflict::Refuse;
    std::optional<std::vector<RouteConflict::Field>> fields;
    try {
        record.save(form, file, onConflict);
    } catch (const RouteConflict& error) {
        fields = error.fields();
        QVERIFY(QByteArray(error.what()).endsWith("was changed by another program since it was loaded. Nothing was "
                                                   "written."));
        QCOMPARE(error.details(), std::string("ENCOUNTER RATE, Walk: 77 in the file, 53 here\n"));
    }

    QCOMPARE(fields.has_value(), conflict);
    Bytes expected = changed;
    if (conflict) {
        QCOMPARE(fields->size(), std::size_t{1});
        QCOMPARE(fields->front().box.array, A::txtEncRateWalk);
        QVERIFY(record.hasEdits(form));
    } else {
        // The user's rate goes in; the other program's level stays.
        expected[WalkRate] = 53;
        QCOMPARE(form.text({A::txtLevelAll, 0}), std::string("9"));
        QVERIFY(!record.hasEdits(form));
    }
    QCOMPARE(onDisk(), expected);
}

// Two windows on one file: each save writes its own user's field and keeps the
// other's.
void tst_SaveMerge::twoRecordsOnOneFile_keepBothUsersFields() {
    RouteRecord first;
    RouteRecord second;
    OpenedArchive firstFile = first.open(path());
    OpenedArchive secondFile = second.open(path());
    FormModel firstForm;
    FormModel secondForm;
    first.load(firstForm, firstFile, Block);
    second.load(secondForm, secondFile, Block);

    firstForm.setText({A::txtEncRateWalk, 0}, "53");
    first.save(firstForm, firstFile);
    secondForm.setText({A::txtLevelAll, 0}, "42");
    const SaveOutcome outcome = second.save(secondForm, secondFile);

    Bytes expected = archive_.bytes();
    expected[WalkRate] = 53;
    expected[WalkLevel0] = 42;
    expected[WalkLevel0 + 1] = 0;
    QCOMPARE(onDisk(), expected);
    QCOMPARE(secondForm.text({A::txtEncRateWalk, 0}), std::string("53"));
    QCOMPARE(outcome.keptFromFile.size(), std::size_t{1});

    // And back: the first window's next save keeps the second's level.
    firstForm.setText({A::txtEncRateSurf, 0}, "5");
    first.save(firstForm, firstFile);
    expected[SurfRate] = 5;
    QCOMPARE(onDisk(), expected);
    QCOMPARE(firstForm.text({A::txtLevelAll, 0}), std::string("42"));
}

void tst_SaveMerge::replacedFile_isRefused_data() {
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QString>("reason");
    // Every Diamond and Pearl archive has the same header; only which file it
    // is tells them apart.
    QTest::newRow("another archive moved over the open one")
        << true << QStringLiteral("it was replaced since it was opened; open it again.");
    QTest::newRow("random bytes copied over the open one")
        << false << QStringLiteral("it is neither an encounter archive (NARC) nor a DS ROM.");
}

void tst_SaveMerge::replacedFile_isRefused() {
    QFETCH(bool, moved);
    QFETCH(QString, reason);
    RouteRecord record;
    OpenedArchive file = record.open(path());
    FormModel form;
    record.load(form, file, Block);
    form.setText({A::txtEncRateWalk, 0}, "53");

    Bytes other;
    if (moved) {
        FixtureArchive pearl;
        pearl.setByte(WalkRate, 99);
        pearl.writeTo(path("p_enc_data.narc"));
        fs::rename(path("p_enc_data.narc"), path());
        other = pearl.bytes();
    } else {
        other.resize(archive_.bytes().size());
        for (std::size_t i = 0; i < other.size(); ++i)
            other[i] = static_cast<std::uint8_t>((i * 2654435761U) >> 13);
        changeInPlace(path(), 0, other);
    }

    for (const bool saving : {true, false}) {
        const std::optional<RouteError> error = routeErrorOf([&] {
            if (saving)
                record.save(form, file);
            else
                record.load(form, file, Block);
        });
        QVERIFY(error);
        QVERIFY2(QString::fromUtf8(error->what()).contains(reason), error->what());
        QVERIFY(!error->archiveMayHaveChanged());
        QCOMPARE(onDisk(), other);
    }
    // The load refused set no box: the user's rate is still there.
    QCOMPARE(form.text({A::txtEncRateWalk, 0}), std::string("53"));
}

// A flush that fails may leave the bytes in memory and not on the disk: the
// page cache then reads back what the save wrote. The route stays unsaved, and
// the next save writes and flushes the same bytes again.
void tst_SaveMerge::failedFlush_leavesTheFieldsUnsavedUntilWrittenAndFlushed() {
    const std::unique_ptr<Scripted> loaded = loadScripted();
    auto& [files, record, file, form] = *loaded;
    form.setText({A::txtEncRateWalk, 0}, "53");

    files.fail(ScriptedFileAccess::Failure::FlushFails);
    const std::optional<RouteError> error = routeErrorOf([&] { record.save(form, file); });
    QVERIFY(error);
    QVERIFY(error->archiveMayHaveChanged());
    QVERIFY(QByteArray(error->what()).endsWith("The route may be partly written."));
    QCOMPARE(onDisk()[WalkRate], std::uint8_t{53});
    QVERIFY(record.hasEdits(form));
    QVERIFY(record.differs(form, {A::txtEncRateWalk, 0}));

    files.fail(ScriptedFileAccess::Failure::None);
    files.resetCounts();
    const SaveOutcome outcome = record.save(form, file);
    QVERIFY(outcome.wrote);
    QCOMPARE(files.counts().writes, 1);
    QCOMPARE(files.counts().flushes, 1);
    QCOMPARE(files.counts().bytesWritten, std::uint64_t{1});
    QVERIFY(!record.hasEdits(form));

    // Saved and flushed, the route is like any other: nothing more to write.
    files.resetCounts();
    record.save(form, file);
    QCOMPARE(files.counts().writes, 0);
}

void tst_SaveMerge::failedWrite_boxTypedBackIsWrittenBack_data() {
    QTest::addColumn<ScriptedFileAccess::Failure>("failure");
    // The first half of the span from the walking rate to the surf rate: the
    // walking rate reaches the file, the surf rate does not.
    QTest::newRow("a write that stored part") << ScriptedFileAccess::Failure::ShortWrite;
    // Both in the page cache, neither known to be on the disk.
    QTest::newRow("a flush that failed") << ScriptedFileAccess::Failure::FlushFails;
}

// After a write that may be partly done, the user types the boxes back to the
// values they were loaded with. The file may hold the user's earlier values,
// so the route still has edits, and the next save writes the boxes' values
// over whatever the file holds, without calling the window's own half-written
// bytes another program's change.
void tst_SaveMerge::failedWrite_boxTypedBackIsWrittenBack() {
    QFETCH(ScriptedFileAccess::Failure, failure);
    const std::unique_ptr<Scripted> loaded = loadScripted();
    auto& [files, record, file, form] = *loaded;
    form.setText({A::txtEncRateWalk, 0}, "53");
    form.setText({A::txtEncRateSurf, 0}, "5");

    files.fail(failure);
    const std::optional<RouteError> error = routeErrorOf([&] { record.save(form, file); });
    QVERIFY(error);
    QVERIFY(error->archiveMayHaveChanged());
    QCOMPARE(onDisk()[WalkRate], std::uint8_t{53});

    form.setText({A::txtEncRateWalk, 0}, "20");
    form.setText({A::txtEncRateSurf, 0}, "0");
    QVERIFY(record.hasEdits(form));
    QVERIFY(record.differs(form, {A::txtEncRateWalk, 0}));

    files.fail(ScriptedFileAccess::Failure::None);
    const SaveOutcome outcome = record.save(form, file);
    QVERIFY(outcome.wrote);
    QVERIFY(outcome.keptFromFile.empty());
    QCOMPARE(onDisk(), archive_.bytes());
    QCOMPARE(form.text({A::txtEncRateWalk, 0}), std::string("20"));
    QVERIFY(!record.hasEdits(form));
}

// The save checks the file with the status its opening takes anyway and the
// record it reads anyway; the header and member table are read again only
// when another program has written to the file since.
void tst_SaveMerge::save_readsTheHeaderOnlyAfterAnotherProgramWrote() {
    const std::unique_ptr<Scripted> loaded = loadScripted();
    auto& [files, record, file, form] = *loaded;

    for (const char* rate : {"53", "54"}) {
        form.setText({A::txtEncRateWalk, 0}, rate);
        files.resetCounts();
        record.save(form, file);
        QCOMPARE(files.counts().reads, 1);
        QCOMPARE(files.counts().writes, 1);
    }

    changeInPlace(path(), SurfRate, {77});
    files.resetCounts();
    record.save(form, file);
    QVERIFY2(files.counts().reads > 1, "the changed file's header was not read again");
    QCOMPARE(files.counts().writes, 0);

    files.resetCounts();
    record.load(form, file, Block);
    QCOMPARE(files.counts().reads, 1);
}

QTEST_GUILESS_MAIN(tst_SaveMerge)
#include "tst_SaveMerge.moc"
