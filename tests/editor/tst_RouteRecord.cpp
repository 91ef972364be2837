/*
 * Checks how a route's record travels from the archive to the form's boxes and back, byte for
 * byte. A typical test writes a fixture archive to a temporary folder, opens it, loads one route
 * into a FormModel, edits boxes, saves, and compares the whole file on disk with bytes it worked
 * out itself. Opening has to come first, because loads and saves are given what the opening found
 * and refuse a file that no longer matches it. The tests share one folder and one opened-file
 * member, so each writes its own archive before using them and restores any permissions it took
 * away. Failed writes are scripted through a file access handed to the record.
 */
#include "editor/RouteRecord.h"
#include "tests/editor/FormModel.h"
#include "data/files/WriteJournal.h"
#include "tests/support/FixtureArchive.h"
#include "tests/support/FixtureJournal.h"
#include "tests/support/ScriptedFileAccess.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

using namespace fernwick;

// QTest keeps the columns of a data table as QVariants, so a type used in addColumn and QFETCH has
// to be declared to Qt's meta type system.
Q_DECLARE_METATYPE(ControlRef)
Q_DECLARE_METATYPE(ScriptedFileAccess::Failure)

namespace {

using A = ControlArray;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Where a route's block starts, counted here on its own rather than taken from
// the route table: the blocks lie back to back from byte 1516.
ArchiveOffset blockOf(int route) {
    // Route 1 starts at 1516 + 424 = 1940 and ends before 2364; route 182, the last, starts at
    // 78684. Several expected messages below spell these numbers out.
    return 1516 + 424 * route;
}

// The rate arrays are used with a single box each, so the index may be left out for them.
ControlRef box(ControlArray array, int index = 0) {
    return {array, index};
}

// An archive whose every route loads and saves back unchanged: all levels 0 to
// 100; species a mix of named numbers and the filler words.
FixtureArchive roundTripArchive() {
    return FixtureArchive::withSavableValues(0);
}

template <typename Action>
std::optional<RouteError> routeErrorOf(Action&& action) {
    // Only a RouteError becomes a result. Another kind of exception passes through and fails the
    // test, so it can't be mistaken for the refusal a test expects.
    try {
        action();
    } catch (const RouteError& error) {
        return error;
    }
    return std::nullopt;
}

// Gives names such as "txtLevelAll(3)", the form in which the read order is written out below.
QString arrayName(ControlRef control) {
    return QString::fromUtf8(controlArrayName(control.array)) + u'(' + QString::number(control.index) + u')';
}

} // namespace

// QTest runs all slots and all their data rows on one object, in the order of declaration. The
// folder and the opened file therefore outlive each row, and whatever a test leaves beside the
// archive is still there for the next one.
class tst_RouteRecord : public QObject {
    Q_OBJECT

private slots:
    void load_showsStoredValue_data();
    void load_showsStoredValue();
    void load_setsBoxesInReadOrder();
    void saveWithoutEdits_leavesEveryRouteByteIdentical();
    void save_keepsStoredValuesTheUserDidNotChange();
    void save_changesExactlyTheEditedBytes_data();
    void save_changesExactlyTheEditedBytes();

    void load_refusesMissingArchive();
    void load_refusesFileThatChangedLength_data();
    void load_refusesFileThatChangedLength();
    void save_refusesDeletedArchive();
    void save_refusesReadOnlyArchive();
    void save_refusesArchiveTooShort();
    void save_refusesBadBox_data();
    void save_refusesBadBox();
    void save_refusesChangedLevels_data();
    void save_refusesChangedLevels();
    void hasEdits_comparesWithTheFile();
    void canWrite_onlyOpens();
    void save_listsEveryProblem();
    void save_failedWrite_data();
    void save_failedWrite();
    void loadAndSave_areOneTransactionEach();
    void save_keepsUntouchedBytesAsTheFileHasThemNow();
    void save_refusesReplacedFile();
    void save_refusedUnlessARouteIsLoaded();
    void open_finishesACutWriteOrSaysWhatStandsInItsWay_data();
    void open_finishesACutWriteOrSaysWhatStandsInItsWay();

private:
    // The file name is also part of the journal messages expected at the end of this file, so the
    // two have to change together.
    [[nodiscard]] fs::path archivePath() const { return dir_.filePath("d_enc_data.narc").toStdString(); }
    [[nodiscard]] QString pathText() const { return QString::fromStdString(archivePath().string()); }
    // Reads the file afresh at each call, so a comparison sees what is on the disk and not what
    // the fixture or the record holds in memory.
    [[nodiscard]] Bytes onDisk() const { return FixtureArchive::readFile(archivePath()); }
    // Opens the archive as the window's Open does, and keeps what it found for
    // the loads and saves that follow.
    OpenedArchive& opened() {
        // The opening goes through a temporary record with the default file access, so it doesn't
        // count in a test's ScriptedFileAccess. The reference returned is to the shared member: a
        // later call replaces what an earlier one returned, and a test that needs its own takes a
        // copy.
        file_ = RouteRecord().open(archivePath());
        return file_;
    }

    QTemporaryDir dir_;
    OpenedArchive file_;
};

void tst_RouteRecord::load_showsStoredValue_data() {
    QTest::addColumn<int>("relativeOffset");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("stored");
    QTest::addColumn<ControlRef>("control");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("selected");

    // A selected value of -1 means that no row of the species list is chosen, as for a number
    // without a name. Number boxes leave it at -1 too, and the test doesn't look at it for them.
    const auto row = [](const char* name, int offset, int width, int stored, ControlRef control, const char* shown,
                        int selected = -1) {
        QTest::newRow(name) << offset << width << stored << control << QString::fromUtf8(shown) << selected;
    };
    row("walking rate", 0, 1, 25, box(A::txtEncRateWalk), "25");
    row("surf rate 0", 204, 1, 0, box(A::txtEncRateSurf), "0");
    row("old rod rate", 292, 1, 7, box(A::txtEncRateOR), "7");
    row("good rod rate", 336, 1, 200, box(A::txtEncRateGR), "200");
    row("super rod rate 255", 380, 1, 255, box(A::txtEncRateSR), "255");
    // Walking slots are 8 bytes each, with the level at 4 + 8 * slot and the species 4 bytes
    // further: slot 11 has its level at 92 and its species at 96.
    row("walking level, slot 0", 4, 2, 5, box(A::txtLevelAll, 0), "5");
    row("walking level 150 shows as stored", 92, 2, 150, box(A::txtLevelAll, 11), "150");
    // 256 is stored as the bytes 00 01, so a load that read only the first byte would show 0.
    row("walking level 256, all in the high byte", 52, 2, 256, box(A::txtLevelAll, 6), "256");
    // A water slot stores its highest level first and its lowest in the next byte. Offsets run
    // from the frame's rate: old rod slot index 3 is at 292 + 4 + 8 * 3 = 320.
    row("surf maximum level", 208, 1, 20, box(A::txtLevelMaxSurf, 0), "20");
    row("surf minimum level", 209, 1, 10, box(A::txtLevelMinSurf, 0), "10");
    row("old rod slot 4 maximum, first byte", 320, 1, 20, box(A::txtLevelMaxOR, 3), "20");
    row("old rod slot 4 minimum, second byte", 321, 1, 10, box(A::txtLevelMinOR, 3), "10");
    row("good rod level 200 shows as stored", 348, 1, 200, box(A::txtLevelMaxGR, 1), "200");
    row("super rod level 0 shows 0", 417, 1, 0, box(A::txtLevelMinSR, 4), "0");
    row("walking species, slot 0", 8, 2, 16, box(A::cboPokeAll, 0), "Pidgey", 16);
    row("walking species, slot 11", 96, 2, 493, box(A::cboPokeAll, 11), "Arceus", 493);
    row("swarm species 0", 100, 2, 0, box(A::cboPokeTime, 0), "??????????", 0);
    row("night species", 120, 2, 122, box(A::cboPokeTime, 5), "Mr. Mime", 122);
    row("radar species", 136, 2, 233, box(A::cboPokePR, 3), "Porygon2", 233);
    row("cartridge species 512", 200, 2, 512, box(A::cboPokeDongle, 9), "#512");
    row("cartridge species 65535", 164, 2, 65535, box(A::cboPokeDongle, 0), "#65535");
    // 493 is the last number with a name, so 494 is the first that has to be shown as a number.
    row("surf species", 228, 2, 494, box(A::cboPokeSurf, 2), "#494");
    row("super rod species, last word of the block", 420, 2, 474, box(A::cboPokeSR, 4), "Porygon-Z", 474);
    // The game reads the whole 32-bit word: a high half that is not 0 names no species.
    row("walking species 0x1018C, a high half of 1", 8, 4, 0x1018C, box(A::cboPokeAll, 0), "#65932");
    // The column is an int, so this word travels as a negative number; the test casts it back to
    // 32 unsigned bits before storing it. Shown unsigned it is 4294901776.
    row("radar species 0xFFFF0010", 132, 4, static_cast<int>(0xFFFF0010U), box(A::cboPokePR, 2), "#4294901776");
}

void tst_RouteRecord::load_showsStoredValue() {
    QFETCH(int, relativeOffset);
    QFETCH(int, width);
    QFETCH(int, stored);
    QFETCH(ControlRef, control);
    QFETCH(QString, shown);
    QFETCH(int, selected);

    constexpr int Route = 140; // "Route 201"
    FixtureArchive archive;
    const ArchiveOffset at = blockOf(Route) + relativeOffset;
    if (FieldRules::isNumberBox(control.array) == false) {
        // A species is stored as the game reads it, a 32-bit word.
        const auto word = static_cast<std::uint32_t>(stored);
        archive.setWord(at, static_cast<std::uint16_t>(word & 0xFFFF));
        archive.setWord(at + 2, static_cast<std::uint16_t>(word >> 16));
    } else if (width == 2) {
        archive.setWord(at, static_cast<std::uint16_t>(stored));
    } else {
        archive.setByte(at, static_cast<std::uint8_t>(stored));
    }
    archive.writeTo(archivePath());

    FormModel form;
    RouteRecord record;
    record.load(form, opened(), blockOf(Route));

    QVERIFY(record.isLoaded());
    if (FieldRules::isNumberBox(control.array)) {
        QCOMPARE(QString::fromStdString(form.text(control)), shown);
    } else {
        // For a species both the text and the chosen row count: "#512" has to appear with no row
        // selected, or the box would show one species and hold another.
        QCOMPARE(QString::fromStdString(form.speciesText(control)), shown);
        QCOMPARE(form.selectedSpecies(control), selected);
    }
    // A load must leave the file as it was, even when the route holds values that no box could
    // save.
    QCOMPARE(onDisk(), archive.bytes());
}

void tst_RouteRecord::load_setsBoxesInReadOrder() {
    // The order is spelled out in full: 5 rates, 24 walking boxes, 6 timed, 4 radar and 10
    // cartridge species, and 60 water boxes, 109 in all. QCOMPARE on the lists also catches a box
    // that is set twice or left out.
    QStringList expected = {"txtEncRateWalk(0)", "txtEncRateSurf(0)", "txtEncRateOR(0)", "txtEncRateGR(0)",
                            "txtEncRateSR(0)"};
    for (int i = 0; i < 12; ++i) {
        expected << QString("cboPokeAll(%1)").arg(i) << QString("txtLevelAll(%1)").arg(i);
    }
    for (int i = 0; i < 6; ++i) {
        expected << QString("cboPokeTime(%1)").arg(i);
    }
    for (int i = 0; i < 4; ++i) {
        expected << QString("cboPokePR(%1)").arg(i);
    }
    for (int i = 0; i < 10; ++i) {
        expected << QString("cboPokeDongle(%1)").arg(i);
    }
    // The slot is the outer loop and the frame the inner one, so slot 0 of all four frames comes
    // before slot 1 of the first. The lowest level is set before the highest, although the file
    // stores them the other way round.
    for (int i = 0; i < 5; ++i) {
        for (const char* frame : {"Surf", "OR", "GR", "SR"}) {
            expected << QString("cboPoke%1(%2)").arg(frame).arg(i) << QString("txtLevelMin%1(%2)").arg(frame).arg(i)
                     << QString("txtLevelMax%1(%2)").arg(frame).arg(i);
        }
    }

    roundTripArchive().writeTo(archivePath());
    FormModel form;
    RouteRecord record;
    record.load(form, opened(), blockOf(0));

    QStringList order;
    for (const ControlRef control : form.setOrder()) {
        order << arrayName(control);
    }
    QCOMPARE(order, expected);
}

void tst_RouteRecord::saveWithoutEdits_leavesEveryRouteByteIdentical() {
    const FixtureArchive archive = roundTripArchive();
    archive.writeTo(archivePath());

    // One form and one record for all routes, as the window keeps its boxes.
    FormModel form;
    // Reusing both objects means that a box not set by a load would still hold the previous
    // route's value, and the save would carry that into the wrong block.
    RouteRecord record;
    for (int route = 0; route < FixtureArchive::RecordCount; ++route) {
        record.load(form, opened(), blockOf(route));
        record.save(form, file_);
        // The file is compared whole after every route, so the message names the first route that
        // changed it, and a write outside the route's own block is caught as well.
        QVERIFY2(onDisk() == archive.bytes(), qPrintable(QString("route %1 changed the file").arg(route)));
    }
}

// A value no box can hold as the game reads it (a level above 100, a species
// number with no name, a species word with a high half) is written only when
// the user changes its box; a save of another edit leaves it as stored.
void tst_RouteRecord::save_keepsStoredValuesTheUserDidNotChange() {
    constexpr int Route = 5;
    FixtureArchive archive = roundTripArchive();
    archive.setWord(blockOf(Route) + 20, 150);            // txtLevelAll(2)
    archive.setField(Route, box(A::cboPokeDongle, 3), 512); // no name
    archive.setWord(blockOf(Route) + 8, 0x018C);           // cboPokeAll(0): Starly's number...
    archive.setWord(blockOf(Route) + 10, 0x0001);          // ...under a high half of 1
    archive.writeTo(archivePath());

    FormModel form;
    RouteRecord record;
    // All three odd values are shown as they are stored and none counts as an edit. The last one
    // reads 0x1018C, which is 65932, and not Starly.
    record.load(form, opened(), blockOf(Route));
    QCOMPARE(form.text(box(A::txtLevelAll, 2)), "150");
    QCOMPARE(form.speciesText(box(A::cboPokeDongle, 3)), "#512");
    QCOMPARE(form.selectedSpecies(box(A::cboPokeDongle, 3)), -1);
    QCOMPARE(form.speciesText(box(A::cboPokeAll, 0)), "#65932");
    QCOMPARE(form.selectedSpecies(box(A::cboPokeAll, 0)), -1);
    QVERIFY(!record.hasEdits(form));

    form.setText(box(A::txtEncRateWalk), "9");
    record.save(form, file_);
    // One changed byte is expected. If the save wrote every box anew, the level 150 or the two
    // unnamed species would either change here or make the save fail.
    Bytes expected = archive.bytes();
    expected[static_cast<std::size_t>(blockOf(Route))] = 9;
    QCOMPARE(onDisk(), expected);

    // Changed by the user, each is written whole: the level as typed, the
    // species as a word of the game with its high half 0.
    form.setText(box(A::txtLevelAll, 2), "99");
    form.species(box(A::cboPokeAll, 0)).pick(396);
    // A second save without a new load: it has to work from what the first save left in the file.
    record.save(form, file_);
    // Two single bytes are enough. Both 150 and 99 fit the low byte of the level, and 396 already
    // stands in the species' low half, so only the 1 in its high half turns to 0. The unnamed 512
    // stays, because its box wasn't touched.
    expected[static_cast<std::size_t>(blockOf(Route) + 20)] = 99;
    expected[static_cast<std::size_t>(blockOf(Route) + 10)] = 0;
    QCOMPARE(onDisk(), expected);
}

void tst_RouteRecord::save_changesExactlyTheEditedBytes_data() {
    QTest::addColumn<ControlRef>("control");
    QTest::addColumn<QString>("edit"); // a box text, or the species row picked
    QTest::addColumn<int>("relativeOffset");
    QTest::addColumn<QByteArray>("written");

    // The bytes are given with their length because many contain 0, at which a QByteArray made
    // from a plain C string would end.
    const auto row = [](const char* name, ControlRef control, const char* edit, int offset, QByteArray written) {
        QTest::newRow(name) << control << QString(edit) << offset << written;
    };
    row("walking rate", box(A::txtEncRateWalk), "7", 0, QByteArray("\x07", 1));
    row("old rod rate emptied just before the save", box(A::txtEncRateOR), "", 292, QByteArray("\x00", 1));
    // A rate is one byte, so a number above 255 is held at 255 instead of wrapping: 256 would
    // otherwise be stored as 0.
    row("super rod rate 256 saves 255", box(A::txtEncRateSR), "256", 380, QByteArray("\xFF", 1));
    row("walking level", box(A::txtLevelAll, 3), "42", 28, QByteArray("\x2A\x00", 2));
    row("old rod minimum", box(A::txtLevelMinOR, 3), "12", 321, QByteArray("\x0C", 1));
    row("super rod maximum", box(A::txtLevelMaxSR, 4), "99", 416, QByteArray("\x63", 1));
    // A species is written as the whole 32-bit word the game reads.
    row("walking species", box(A::cboPokeAll, 11), "493", 96, QByteArray("\xED\x01\x00\x00", 4));
    row("swarm species", box(A::cboPokeTime, 1), "1", 104, QByteArray("\x01\x00\x00\x00", 4));
    row("radar species 0", box(A::cboPokePR, 0), "0", 124, QByteArray("\x00\x00\x00\x00", 4));
    row("cartridge species", box(A::cboPokeDongle, 4), "387", 180, QByteArray("\x83\x01\x00\x00", 4));
    row("a name over an unnamed number", box(A::cboPokeDongle, 9), "25", 200, QByteArray("\x19\x00\x00\x00", 4));
    row("surf species", box(A::cboPokeSurf, 2), "16", 228, QByteArray("\x10\x00\x00\x00", 4));
    row("good rod species", box(A::cboPokeGR, 0), "129", 344, QByteArray("\x81\x00\x00\x00", 4));
    row("super rod species, last word of the archive's last block", box(A::cboPokeSR, 4), "100", 420,
        QByteArray("\x64\x00\x00\x00", 4));
}

void tst_RouteRecord::save_changesExactlyTheEditedBytes() {
    QFETCH(ControlRef, control);
    QFETCH(QString, edit);
    QFETCH(int, relativeOffset);
    QFETCH(QByteArray, written);

    constexpr int Route = 182; // the last block, ending 3 bytes before the end of the file
    FixtureArchive archive = roundTripArchive();
    archive.setWord(blockOf(Route) + 200, 512); // cboPokeDongle(9): no name, kept unless edited
    archive.writeTo(archivePath());

    FormModel form;
    RouteRecord record;
    record.load(form, opened(), blockOf(Route));
    if (FieldRules::isNumberBox(control.array)) {
        form.setText(control, edit.toStdString());
    } else {
        // The species list is ordered by number, so picking row 493 chooses species 493.
        form.species(control).pick(edit.toInt());
    }
    record.save(form, file_);

    // Starting from the original bytes and replacing only the row's own makes any other changed
    // byte in the file a failure.
    Bytes expected = archive.bytes();
    for (qsizetype i = 0; i < written.size(); ++i) {
        // char may be signed, so the cast to an unsigned byte keeps FF as 255 rather than -1.
        expected[static_cast<std::size_t>(blockOf(Route) + relativeOffset + i)] = static_cast<std::uint8_t>(written[i]);
    }
    QCOMPARE(onDisk(), expected);
}

void tst_RouteRecord::load_refusesMissingArchive() {
    FixtureArchive().writeTo(archivePath());
    // The archive is opened while it still exists, so the refusal has to come from the load and
    // not from the opening.
    OpenedArchive file = opened();
    fs::remove(archivePath());

    FormModel form;
    RouteRecord record;
    const std::optional<RouteError> error = routeErrorOf([&] { record.load(form, file, blockOf(0)); });

    QVERIFY(error);
    const QString message = QString::fromUtf8(error->what());
    QVERIFY2(message.contains(u"\u201CCanalave City\u201D"), qPrintable(message));
    QVERIFY2(message.contains(pathText()), qPrintable(message));
    // A load never writes: it says that nothing was changed.
    QVERIFY2(message.endsWith(u"Nothing was changed."), qPrintable(message));
    QVERIFY(!error->archiveMayHaveChanged());
    QVERIFY(!record.isLoaded());
    // The error has to come before the first box is set; otherwise the form would show a mix of
    // two routes.
    QVERIFY(form.setOrder().empty());
    QVERIFY(!fs::exists(archivePath()));
}

void tst_RouteRecord::load_refusesFileThatChangedLength_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("reason");

    // Route 1's block covers bytes 1940 to 2363.
    QTest::newRow("ends inside the block") << 2000 << "the file is 2000 bytes long, but this route needs 2364.";
    QTest::newRow("one byte short") << 2363 << "the file is 2363 bytes long, but this route needs 2364.";
    QTest::newRow("ends with the block")
        << 2364 << "the file is 2364 bytes long now, not 79108 as when it was opened; open it again to edit it.";
    QTest::newRow("grew")
        << 80000 << "the file is 80000 bytes long now, not 79108 as when it was opened; open it again to edit it.";
}

// A file that shrank or grew since it was opened is not read: its record may lie
// elsewhere now, or not at all.
void tst_RouteRecord::load_refusesFileThatChangedLength() {
    QFETCH(int, length);
    QFETCH(QString, reason);

    FixtureArchive().writeTo(archivePath());
    OpenedArchive file = opened();
    // The size changes after the opening, so what the opening found still says 79108 bytes. A file
    // that grows this way is filled up with zeros.
    fs::resize_file(archivePath(), static_cast<std::uintmax_t>(length));
    const Bytes before = onDisk();

    FormModel form;
    RouteRecord record;
    const std::optional<RouteError> error = routeErrorOf([&] { record.load(form, file, blockOf(1)); });

    QVERIFY(error);
    QVERIFY(!record.isLoaded());
    // The whole warning, word for word.
    QCOMPARE(QString::fromUtf8(error->what()),
             QString::fromUtf16(u"Could not read the route \u201CEterna City\u201D (record at byte 1940) from the "
                                u"archive \u201C") +
                 pathText() + QString::fromUtf16(u"\u201D: ") + reason + QStringLiteral("\nNothing was changed."));
    QVERIFY2(form.setOrder().empty(), "a box was set from a file that changed");
    QCOMPARE(onDisk(), before);
}

void tst_RouteRecord::save_refusesDeletedArchive() {
    roundTripArchive().writeTo(archivePath());
    FormModel form;
    RouteRecord record;
    record.load(form, opened(), blockOf(3));
    fs::remove(archivePath());

    // No box was edited, yet the save has to fail: it opens the file even when there is nothing to
    // write.
    const std::optional<RouteError> error = routeErrorOf([&] { record.save(form, file_); });

    QVERIFY(error);
    const QString message = QString::fromUtf8(error->what());
    QVERIFY2(message.contains(u"\u201CSunyshore City\u201D"), qPrintable(message));
    QVERIFY2(message.contains(pathText()), qPrintable(message));
    QVERIFY2(message.endsWith(u"Nothing was written."), qPrintable(message));
    QVERIFY(!error->archiveMayHaveChanged());
    // Opening a missing file for writing can create it, and an empty archive in place of a deleted
    // one would be worse than the error.
    QVERIFY2(!fs::exists(archivePath()), "the save created a new archive");
}

void tst_RouteRecord::save_refusesReadOnlyArchive() {
    const FixtureArchive archive = roundTripArchive();
    archive.writeTo(archivePath());
    FormModel form;
    RouteRecord record;
    record.load(form, opened(), blockOf(4));
    form.setText(box(A::txtEncRateWalk), "9");

    fs::permissions(archivePath(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Root may write a file whose mode forbids it, so the test first tries. QSKIP returns at once,
    // which is why the write permission is given back before it.
    QFile probe(pathText());
    if (probe.open(QIODevice::ReadWrite)) {
        probe.close();
        fs::permissions(archivePath(), fs::perms::owner_write, fs::perm_options::add);
        QSKIP("Running with rights that ignore a read-only file (root): it can still be written, so the refusal "
              "cannot be shown here.");
    }

    const std::optional<RouteError> error = routeErrorOf([&] { record.save(form, file_); });
    // The permission comes back before any check, because a failed QVERIFY returns from the test
    // and would leave a read-only archive that the next test couldn't replace.
    fs::permissions(archivePath(), fs::perms::owner_write, fs::perm_options::add);

    QVERIFY(error);
    const QString message = QString::fromUtf8(error->what());
    QVERIFY2(message.contains(QString::fromUtf8("\u201CPok\u00E9mon League\u201D")), qPrintable(message));
    QVERIFY2(message.contains(pathText()), qPrintable(message));
    QVERIFY2(message.endsWith(u"Nothing was written."), qPrintable(message));
    QVERIFY(!error->archiveMayHaveChanged());
    QCOMPARE(onDisk(), archive.bytes());
}

void tst_RouteRecord::save_refusesArchiveTooShort() {
    roundTripArchive().writeTo(archivePath());
    FormModel form;
    RouteRecord record;
    record.load(form, opened(), blockOf(1));
    // A real edit is pending, so the comparison at the end shows that nothing of it reached the
    // shortened file.
    form.setText(box(A::txtEncRateWalk), "9");
    fs::resize_file(archivePath(), 2363);
    const Bytes before = onDisk();

    const std::optional<RouteError> error = routeErrorOf([&] { record.save(form, file_); });

    QVERIFY(error);
    const QString message = QString::fromUtf8(error->what());
    QVERIFY2(message.contains(u"2363") && message.contains(u"2364"), qPrintable(message));
    QVERIFY2(message.endsWith(u"Nothing was written."), qPrintable(message));
    QVERIFY(!error->archiveMayHaveChanged());
    QCOMPARE(onDisk(), before);
}

void tst_RouteRecord::save_refusesBadBox_data() {
    QTest::addColumn<ControlRef>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem");

    const auto row = [](const char* name, ControlRef control, const char* text, const char* problem) {
        QTest::newRow(name) << control << QString::fromUtf8(text) << QString::fromUtf8(problem);
    };
    // Every species frame, named as the user sees it.
    const std::pair<ControlRef, const char*> captions[] = {
        {box(A::cboPokeSurf, 2), "SURF, slot 3"},
        {box(A::cboPokeOR, 0), "OLD ROD, slot 1"},
        {box(A::cboPokeGR, 1), "GOOD ROD, slot 2"},
        {box(A::cboPokeSR, 4), "SUPER ROD, slot 5"},
        {box(A::cboPokeAll, 11), "WALK [ALL TIME], slot 12"},
        {box(A::cboPokeTime, 0), "WALK [SWARM], slot 1"},
        {box(A::cboPokeTime, 3), "WALK [DAY], slot 2"},
        {box(A::cboPokeTime, 4), "WALK [NIGHT], slot 1"},
        {box(A::cboPokePR, 1), "WALK [POK\u00E9RADAR], slot 2"},
        {box(A::cboPokeDongle, 0), "WALK [DONGLE], RUBY, slot 1"},
        {box(A::cboPokeDongle, 3), "WALK [DONGLE], SAPPHIRE, slot 2"},
        {box(A::cboPokeDongle, 9), "WALK [DONGLE], LEAF GREEN, slot 2"},
    };
    // The captions count slots from 1 while the boxes count from 0. The timed boxes and the
    // cartridge boxes come in pairs: index 3 of the timed ones is the second of DAY, and index 9
    // of the cartridge ones is the second of LEAF GREEN.
    for (const auto& [control, caption] : captions) {
        // The joined string is a temporary that lives until the call ends, which is long enough
        // because the helper copies the text into a QString.
        row(caption, control, "Pidg",
            (std::string(caption) + ": \u201CPidg\u201D is not a species name.").c_str());
    }
    row("empty species box", box(A::cboPokeSurf, 0), "", "SURF, slot 1: no species is chosen.");
    // The box is loaded with the unnamed 512. Left alone it would be kept, but typing another
    // unnamed number is an edit, and an edit needs a name.
    row("unnamed number edited", box(A::cboPokeDongle, 5), "#513",
        "WALK [DONGLE], EMERALD, slot 2: \u201C#513\u201D is not a species name.");
    row("rate that is no number", box(A::txtEncRateGR), "abc",
        "ENCOUNTER RATE, Good Rod: \u201Cabc\u201D is not a rate from 0 to 255.");
}

void tst_RouteRecord::save_refusesBadBox() {
    QFETCH(ControlRef, control);
    QFETCH(QString, text);
    QFETCH(QString, problem);

    constexpr int Route = 30; // "Solaceon Ruins", one of eighteen of that name
    FixtureArchive archive = roundTripArchive();
    // 184 is 164 + 4 * 5, the word of the sixth cartridge box, which the row with the unnamed
    // number edits.
    archive.setWord(blockOf(Route) + 184, 512); // cboPokeDongle(5)
    archive.writeTo(archivePath());
    FormModel form;
    RouteRecord record;
    record.load(form, opened(), blockOf(Route));
    form.setText(box(A::txtEncRateWalk), "9"); // an edit that must not reach the file
    if (FieldRules::isNumberBox(control.array)) {
        form.setText(control, text.toStdString());
    } else {
        form.species(control).setText(text.toStdString());
    }

    const std::optional<RouteError> error = routeErrorOf([&] { record.save(form, file_); });

    QVERIFY(error);
    const QString message = QString::fromUtf8(error->what());
    QVERIFY2(message.contains(problem), qPrintable(message));
    // The name alone doesn't tell the eighteen rooms apart, so the message adds the room and the
    // byte where the record starts: 1516 + 424 * 30 = 14236.
    QVERIFY2(message.contains(u"\u201CSolaceon Ruins [B1F Room 1]\u201D (record at byte 14236)"), qPrintable(message));
    QVERIFY2(message.endsWith(u"Nothing was written."), qPrintable(message));
    QVERIFY(!error->archiveMayHaveChanged());
    // One bad box stops the whole save: the walking rate was a good edit and still must not be
    // written.
    QCOMPARE(onDisk(), archive.bytes());
}

void tst_RouteRecord::save_refusesChangedLevels_data() {
    QTest::addColumn<QString>("edits"); // "array index text" separated by ';', set as the program sets them
    QTest::addColumn<QString>("problem"); // empty: the save goes through

    // In route 40 of the fixture slot 2 of the surf frame holds the levels 39
    // and 40, slot 2 of the good rod 45 and 46.
    QTest::newRow("walking level emptied") << "txtLevelAll 0 " << "WALK [ALL TIME], slot 1: the level is empty";
    QTest::newRow("surf level 0") << "txtLevelMinSurf 1 0" << "SURF, slot 2: the lowest level is 0";
    QTest::newRow("surf minimum above its maximum")
        << "txtLevelMinSurf 1 60" << "SURF, slot 2: the lowest level 60 is above the highest, 40.";
    QTest::newRow("good rod maximum below its minimum")
        << "txtLevelMaxGR 1 3" << "GOOD ROD, slot 2: the lowest level 45 is above the highest, 3.";
    // Between the two edits only the highest level has moved. The save judges the pair as it
    // stands at the end, 60 to 61.
    QTest::newRow("both ends moved, in order") << "txtLevelMaxSurf 1 61;txtLevelMinSurf 1 60" << "";
    // The box ends at the 39 the file holds, so the value passed through on the way must not count
    // as a change.
    QTest::newRow("a level put back as it was") << "txtLevelMinSurf 1 7;txtLevelMinSurf 1 39" << "";
}

// Levels the focus-lost rules would have mended, had the focus left their box:
// a save refuses them when the user changed them, with the slot named, and
// writes nothing.
void tst_RouteRecord::save_refusesChangedLevels() {
    QFETCH(QString, edits);
    QFETCH(QString, problem);
    constexpr int Route = 40;
    const FixtureArchive archive = roundTripArchive();
    archive.writeTo(archivePath());
    // The expected messages quote 40 and 45 from the fixture, so these checks report a changed
    // fixture directly instead of through a puzzling message.
    QCOMPARE(int(archive.field(Route, box(A::txtLevelMinSurf, 1))), 39);
    QCOMPARE(int(archive.field(Route, box(A::txtLevelMaxSurf, 1))), 40);
    QCOMPARE(int(archive.field(Route, box(A::txtLevelMinGR, 1))), 45);
    QCOMPARE(int(archive.field(Route, box(A::txtLevelMaxGR, 1))), 46);
    FormModel form;
    RouteRecord record;
    record.load(form, opened(), blockOf(Route));
    // Edits are applied from left to right, and each array name is looked up in the table of
    // control arrays. The found flag turns a misspelt name into a failure; otherwise the row would
    // run with no edit at all.
    for (const QString& edit : edits.split(u';')) {
        const QStringList parts = edit.split(u' ');
        bool found = false;
        for (const ControlArrayInfo& info : ControlArrays::Table) {
            if (QString::fromUtf8(info.name) == parts[0]) {
                form.setText(box(info.array, parts[1].toInt()), parts[2].toStdString());
                found = true;
            }
        }
        QVERIFY2(found, qPrintable(parts[0]));
    }

    const std::optional<RouteError> error = routeErrorOf([&] { record.save(form, file_); });

    if (problem.isEmpty()) {
        // The message is read only if there is an error, because an empty optional has none to
        // give.
        QVERIFY2(!error, error ? error->what() : "");
        QVERIFY(!record.hasEdits(form));
        return;
    }
    QVERIFY(error);
    const QString message = QString::fromUtf8(error->what());
    QVERIFY2(message.contains(problem), qPrintable(message));
    QVERIFY2(message.endsWith(u"Nothing was written."), qPrintable(message));
    QVERIFY(!error->archiveMayHaveChanged());
    QCOMPARE(onDisk(), archive.bytes());
    // A refused save keeps the user's changes marked as edits, so they can be mended and saved
    // again.
    QVERIFY(record.hasEdits(form));
}

// What the window's modified mark shows: a box that would save another value
// than the file holds, or text that cannot be saved; a save makes the boxes'
// values the file's.
void tst_RouteRecord::hasEdits_comparesWithTheFile() {
    constexpr int Route = 12;
    FixtureArchive archive = roundTripArchive();
    archive.setField(Route, box(A::txtLevelAll, 4), 150); // shown and kept as 100
    archive.writeTo(archivePath());
    FormModel form;
    RouteRecord record;
    // Before the first load there is nothing to compare with, and that counts as no edits.
    QVERIFY(!record.hasEdits(form));
    record.load(form, opened(), blockOf(Route));
    QVERIFY(!record.hasEdits(form));

    const ControlRef rate = box(A::txtEncRateGR);
    const std::string storedRate = form.text(rate);
    // The fixture's rate isn't known here, so the new value is chosen to differ from it whatever
    // it is.
    form.setText(rate, storedRate == "7" ? "8" : "7");
    QVERIFY(record.hasEdits(form));
    form.setText(rate, "00" + storedRate);
    QVERIFY2(!record.hasEdits(form), "the same number written otherwise is no edit");
    form.setText(rate, storedRate);
    QVERIFY(!record.hasEdits(form));

    const ControlRef species = box(A::cboPokeSR, 3);
    const std::string storedSpecies = form.speciesText(species);
    // Text that names no species has no value to compare, yet it has to count as an edit, or the
    // user wouldn't learn that it can't be saved.
    form.species(species).setText("Pidg");
    QVERIFY(record.hasEdits(form));
    form.species(species).setText(storedSpecies);
    QVERIFY(!record.hasEdits(form));

    form.setText(box(A::txtLevelMinOR, 0), "1");
    QVERIFY(record.hasEdits(form));
    record.save(form, file_);
    QVERIFY(!record.hasEdits(form));
    // The first old rod slot starts 4 bytes after the rate at 292 and holds the highest level
    // first, so its lowest level is at 292 + 4 + 1 = 297.
    QCOMPARE(int(onDisk().at(static_cast<std::size_t>(blockOf(Route) + 297))), 1); // txtLevelMinOR(0)
}

void tst_RouteRecord::canWrite_onlyOpens() {
    const FixtureArchive archive = roundTripArchive();
    archive.writeTo(archivePath());
    const RouteRecord record;
    QVERIFY(record.canWrite(archivePath()));
    QCOMPARE(onDisk(), archive.bytes());

    const fs::path missing = archivePath().string() + ".missing";
    QVERIFY(!record.canWrite(missing));
    QVERIFY2(!fs::exists(missing), "asking created the file");

    // Read-only by its mode under any user: root, whom the system lets write
    // it, included.
    fs::permissions(archivePath(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The answer is kept in a variable so that the permission is restored before the check, which
    // may leave the test.
    const bool writable = record.canWrite(archivePath());
    fs::permissions(archivePath(), fs::perms::owner_write, fs::perm_options::add);
    QVERIFY(!writable);
    QCOMPARE(onDisk(), archive.bytes());
    // One write bit, the group's, is enough: whether this user may use it is the system's to say.
    fs::permissions(archivePath(), fs::perms::owner_read | fs::perms::group_read | fs::perms::group_write);
    const bool groupWritable = record.canWrite(archivePath());
    const bool systemLets = QFile(pathText()).open(QIODevice::ReadWrite);
    fs::permissions(archivePath(), fs::perms::owner_write, fs::perm_options::add);
    QCOMPARE(groupWritable, systemLets);
}

void tst_RouteRecord::save_listsEveryProblem() {
    const FixtureArchive archive = roundTripArchive();
    archive.writeTo(archivePath());
    FormModel form;
    RouteRecord record;
    record.load(form, opened(), blockOf(7));
    // Three bad boxes from different frames and, where the mode is obeyed, a read-only file: the
    // save has to gather all of them instead of stopping at the first.
    form.species(box(A::cboPokeSurf, 2)).setText("Pidg");
    form.species(box(A::cboPokeDongle, 0)).setText("");
    form.setText(box(A::txtEncRateWalk), "x");
    fs::permissions(archivePath(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // True only if the system really refuses to open the file for writing. Under root it doesn't,
    // and then the line about the archive isn't asked for.
    const bool readOnly = !QFile(pathText()).open(QIODevice::ReadWrite);

    const std::optional<RouteError> error = routeErrorOf([&] { record.save(form, file_); });
    fs::permissions(archivePath(), fs::perms::owner_write, fs::perm_options::add);

    QVERIFY(error);
    const QStringList lines = QString::fromUtf8(error->what()).split(u'\n');
    // Matches the start of a line, so each problem has to stand on a line of its own, beginning
    // with the name of its box.
    const auto has = [&](const QString& start) {
        return std::any_of(lines.begin(), lines.end(), [&](const QString& line) { return line.startsWith(start); });
    };
    QVERIFY2(has(QStringLiteral("ENCOUNTER RATE, Walk: ")), qPrintable(lines.join(u'\n')));
    QVERIFY2(has(QStringLiteral("WALK [DONGLE], RUBY, slot 1: ")), qPrintable(lines.join(u'\n')));
    QVERIFY2(has(QStringLiteral("SURF, slot 3: ")), qPrintable(lines.join(u'\n')));
    if (readOnly) {
        QVERIFY2(has(QStringLiteral("The archive: ")), qPrintable(lines.join(u'\n')));
    }
    QCOMPARE(lines.last(), u"Nothing was written.");
    QCOMPARE(onDisk(), archive.bytes());
}

void tst_RouteRecord::save_failedWrite_data() {
    QTest::addColumn<ScriptedFileAccess::Failure>("failure");
    QTest::addColumn<bool>("mayHaveChanged");
    QTest::addColumn<QString>("ending");

    // Only the refusal before the first byte may claim that nothing was written. After a short
    // write or a failed flush some bytes may have reached the file, so the flag and the ending
    // both have to say so.
    QTest::newRow("refused before its first byte")
        << ScriptedFileAccess::Failure::WriteRefused << false << "no space is left on the device.\nNothing was written.";
    QTest::newRow("short write") << ScriptedFileAccess::Failure::ShortWrite << true
                                 << "could be written. The route may be partly written.";
    QTest::newRow("flush fails") << ScriptedFileAccess::Failure::FlushFails << true
                                 << "input/output error. The route may be partly written.";
}

// A write that fails says so, and says that nothing was written only when that is
// true.
void tst_RouteRecord::save_failedWrite() {
    QFETCH(ScriptedFileAccess::Failure, failure);
    QFETCH(bool, mayHaveChanged);
    QFETCH(QString, ending);

    constexpr int Route = 2; // "Pastoria City"
    const FixtureArchive archive = roundTripArchive();
    archive.writeTo(archivePath());
    ScriptedFileAccess files;
    FormModel form;
    RouteRecord record(files);
    record.load(form, opened(), blockOf(Route));
    form.setText(box(A::txtEncRateWalk), "9");
    // Together with the rate, this edit makes the changes lie at both ends of the block, so a
    // short write can hold one and miss the other.
    form.species(box(A::cboPokeSR, 4)).pick(2);
    // The failure is set after the load, so the only operation it can meet is the save.
    files.fail(failure);

    const std::optional<RouteError> error = routeErrorOf([&] { record.save(form, file_); });

    QVERIFY(error);
    QCOMPARE(error->archiveMayHaveChanged(), mayHaveChanged);
    const QString message = QString::fromUtf8(error->what());
    QVERIFY2(message.contains(u"\u201CPastoria City\u201D"), qPrintable(message));
    QVERIFY2(message.contains(pathText()), qPrintable(message));
    QVERIFY2(message.endsWith(ending), qPrintable(message));
    // In the other two cases what the file holds depends on how far the write got, so only the
    // refused write has bytes to compare.
    if (!mayHaveChanged) {
        QCOMPARE(onDisk(), archive.bytes());
    }
}

// A load is one opening and one read; a save one opening, one write of the
// changed bytes and one flush; a save that changes nothing writes nothing.
void tst_RouteRecord::loadAndSave_areOneTransactionEach() {
    constexpr int Route = 9;
    FixtureArchive archive = roundTripArchive();
    archive.setField(Route, box(A::cboPokeSR, 4), 16); // Pidgey, 10 00 00 00
    archive.writeTo(archivePath());
    ScriptedFileAccess files;
    FormModel form;
    RouteRecord record(files);
    // Done through a separate record, so the counts below start at 0 and belong to the load alone.
    OpenedArchive& file = opened();

    record.load(form, file, blockOf(Route));
    QCOMPARE(files.counts().opens, 1);
    QCOMPARE(files.counts().reads, 1);
    QCOMPARE(files.counts().writes, 0);

    files.resetCounts();
    record.save(form, file);
    // The save still opens the file to compare with it, but with no difference there is neither a
    // write nor a flush.
    QCOMPARE(files.counts().opens, 1);
    QCOMPARE(files.counts().writes, 0);
    QCOMPARE(files.counts().flushes, 0);
    QCOMPARE(onDisk(), archive.bytes());

    // The walking rate at byte 0 and the last super rod species at 420-423: the
    // one write spans from the first changed byte to the last.
    files.resetCounts();
    form.setText(box(A::txtEncRateWalk), "9");
    form.species(box(A::cboPokeSR, 4)).pick(493); // ED 01
    record.save(form, file);
    QCOMPARE(files.counts().opens, 1);
    QCOMPARE(files.counts().writes, 1);
    QCOMPARE(files.counts().flushes, 1);
    // 424 bytes are 0 to 423. The species counts as its whole four-byte word, although its upper
    // two bytes are 0 before and after the edit.
    QCOMPARE(files.counts().bytesWritten, std::uint64_t{424});
    Bytes expected = archive.bytes();
    expected[static_cast<std::size_t>(blockOf(Route))] = 9;
    expected[static_cast<std::size_t>(blockOf(Route) + 420)] = 0xED;
    expected[static_cast<std::size_t>(blockOf(Route) + 421)] = 0x01;
    QCOMPARE(onDisk(), expected);
}

// The bytes no field covers come from the file as it is at the save, not from
// the time of the load.
void tst_RouteRecord::save_keepsUntouchedBytesAsTheFileHasThemNow() {
    constexpr int Route = 11;
    FixtureArchive archive = roundTripArchive();
    archive.writeTo(archivePath());
    FormModel form;
    RouteRecord record;
    record.load(form, opened(), blockOf(Route));

    // Another program changes the unused bytes 248 to 291 and a form byte, 140.
    for (ArchiveOffset at = 248; at < 292; ++at) {
        archive.setByte(blockOf(Route) + at, 0xA5);
    }
    archive.setByte(blockOf(Route) + 140, 0x5A);
    // The file is rewritten after the load with the same length and the same beginning, so the
    // save has to accept it and build on its new bytes.
    archive.writeTo(archivePath());
    form.setText(box(A::txtEncRateSurf), "77");
    record.save(form, file_);

    // The expected bytes come from the second version of the fixture. A save that wrote back the
    // block it had loaded would undo the A5 and 5A bytes and fail here.
    Bytes expected = archive.bytes();
    expected[static_cast<std::size_t>(blockOf(Route) + 204)] = 77;
    QCOMPARE(onDisk(), expected);
}

// A file replaced by another one of the same length is refused whole.
void tst_RouteRecord::save_refusesReplacedFile() {
    constexpr int Route = 12;
    roundTripArchive().writeTo(archivePath());
    // An archive that has lain on the disk: the copy below gets a newer time.
    fs::last_write_time(archivePath(), fs::last_write_time(archivePath()) - std::chrono::hours(1));
    FormModel form;
    RouteRecord record;
    record.load(form, opened(), blockOf(Route));
    form.setText(box(A::txtEncRateWalk), "9");

    // Same length, but its first byte tells another file.
    FixtureArchive other = roundTripArchive();
    other.setByte(0, 'X');
    other.writeTo(archivePath());

    const std::optional<RouteError> error = routeErrorOf([&] { record.save(form, file_); });

    QVERIFY(error);
    QVERIFY(!error->archiveMayHaveChanged());
    const QString message = QString::fromUtf8(error->what());
    QVERIFY2(message.contains(u"The archive: "), qPrintable(message));
    QVERIFY2(message.endsWith(u"Nothing was written."), qPrintable(message));
    // The other file has to stay as it is: the offsets are known for the file that was opened, so
    // writing to this one could damage it.
    QCOMPARE(onDisk(), other.bytes());
}

void tst_RouteRecord::save_refusedUnlessARouteIsLoaded() {
    const FixtureArchive archive = roundTripArchive();
    archive.writeTo(archivePath());
    FormModel form;
    RouteRecord record;
    // This record has loaded nothing, so the save must be refused whatever the shared opened file
    // holds from an earlier test.
    QVERIFY(routeErrorOf([&] { record.save(form, file_); }));
    QCOMPARE(onDisk(), archive.bytes());

    // After a good load of route A, a load of route B that failed leaves nothing
    // to save either, even once the file is back: A's values must never land at
    // B's offset.
    OpenedArchive& file = opened();
    record.load(form, file, blockOf(0));
    form.setText(box(A::txtEncRateWalk), "9");
    const fs::path elsewhere = archivePath().string() + ".moved";
    // Moving the file away makes the second load fail, and moving it back means that the save
    // can't fail merely because the file is missing.
    fs::rename(archivePath(), elsewhere);
    QVERIFY(routeErrorOf([&] { record.load(form, file, blockOf(1)); }));
    fs::rename(elsewhere, archivePath());

    // The form still shows the first route with its edit, and the archive is in place again. Only
    // the record's knowledge that its last load failed prevents the write.
    const std::optional<RouteError> error = routeErrorOf([&] { record.save(form, file); });
    QVERIFY(error);
    QVERIFY2(QString::fromUtf8(error->what()).endsWith(u"Nothing was written."), error->what());
    QCOMPARE(onDisk(), archive.bytes());
}


void tst_RouteRecord::open_finishesACutWriteOrSaysWhatStandsInItsWay_data() {
    QTest::addColumn<bool>("ownJournal"); // or one Fernwick never wrote
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("refusal"); // empty: the file opens, its write finished

    QTest::newRow("a write cut short") << true << false << QString();
    QTest::newRow("a write cut short, in a read-only file")
        << true << true
        << QStringLiteral("an earlier write of Fernwick was cut off; open the file for editing to finish it (its "
                          "journal is \u201Cd_enc_data.narc.fernwick-journal\u201D, beside it). It cannot be "
                          "finished here: the file and its folder need write permission for that.\nNothing was "
                          "changed.");
    QTest::newRow("a journal Fernwick never wrote")
        << false << false
        << QStringLiteral("the journal \u201Cd_enc_data.narc.fernwick-journal\u201D beside it is not a journal this "
                          "version of Fernwick can use (it does not start as a journal of Fernwick does), so it was "
                          "not used; remove it or move it away if the file is as it should be.\nNothing was "
                          "changed.");
}

void tst_RouteRecord::open_finishesACutWriteOrSaysWhatStandsInItsWay() {
    QFETCH(bool, ownJournal);
    QFETCH(bool, readOnly);
    QFETCH(QString, refusal);
    const FixtureArchive archive = roundTripArchive();
    archive.writeTo(archivePath());
    // 9000 bytes from 1516 on cover routes 0 to 20 whole, 21 * 424 = 8904 bytes, and the first 96
    // bytes of route 21.
    const Bytes records(9000, 0x01);
    const fs::path journal = WriteJournal::pathOf(archivePath());
    // A refused opening leaves its journal in the shared folder, so the previous row's has to go
    // before this one plants its own. The last row's stays there too: a test added after this one
    // has to remove it before opening the archive.
    fs::remove(journal);
    if (ownJournal) {
        FixtureJournal::plant(archivePath(), 1516, records);
    } else {
        // The fixture serves here only as a way to write bytes to a path: its contents are
        // replaced by eight bytes that don't begin as a journal should.
        FixtureArchive planted;
        planted.bytes() = Bytes(8, 0xEE);
        planted.writeTo(journal);
    }
    if (readOnly) {
        fs::permissions(archivePath(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        if (QFile(pathText()).open(QIODevice::ReadWrite)) {
            fs::permissions(archivePath(), fs::perms::owner_write, fs::perm_options::add);
            QSKIP("Running with rights that ignore a read-only file (root): it can still be written, so the "
                  "refusal cannot be shown here.");
        }
    }

    // The cast shows that the opened archive isn't wanted; only the refusal or the finished write
    // matters.
    const std::optional<RouteError> error = routeErrorOf([&] { static_cast<void>(RouteRecord().open(archivePath())); });
    fs::permissions(archivePath(), fs::perms::owner_write, fs::perm_options::add);

    if (refusal.isEmpty()) {
        QVERIFY2(!error, error ? error->what() : "");
        // The finished file is the archive with the journal's bytes laid over it from 1516 on, and
        // all else unchanged.
        Bytes finished = archive.bytes();
        std::copy(records.begin(), records.end(), finished.begin() + 1516);
        QCOMPARE(onDisk(), finished);
        // Once its write is finished the journal must be gone, or the next opening would find it
        // and take it for an unfinished write.
        QVERIFY(!fs::exists(journal));
        return;
    }
    QVERIFY(error);
    QCOMPARE(QString::fromUtf8(error->what()),
             QStringLiteral("Could not open \u201C") + pathText() + QStringLiteral("\u201D: ") + refusal);
    QCOMPARE(onDisk(), archive.bytes());
    // A refused opening keeps the journal, because it may be the only copy of the bytes still to
    // be written, or a file that belongs to someone else.
    QVERIFY(fs::exists(journal));
}

// This main sets up a QCoreApplication, so the tests run without a display; the form is a model,
// not a window.
QTEST_GUILESS_MAIN(tst_RouteRecord)
#include "tst_RouteRecord.moc"
