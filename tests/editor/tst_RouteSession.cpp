// Editing a route without the window: a load, a save through one opening of
// the file, the conflict question and its answers, revert, copy and paste, and
// the snapshot of unsaved edits, on fixture files through a file access that
// counts every call.
#include "editor/RouteSession.h"
#include "tests/editor/FormModel.h"
#include "tests/support/FixtureArchive.h"
#include "tests/support/FixturePokedex.h"
#include "tests/support/FixtureRom.h"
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

// Drives a RouteSession with a FormModel in place of the window and compares the boxes, the
// session's edit state and the bytes on the disk. init() prepares a fresh archive, form and
// session with the route loaded. A test then edits through type(), plays the other program with
// changeInPlace(), or does both, and calls the session operation it is about. The session works
// through files_, whose counters loadRoute() zeroes last, so they start with the test's own calls.
// A session needs use(), then load(), before its boxes can be edited, saved or reverted.
Q_DECLARE_METATYPE(fernwick::SaveQuestions::Answer)
Q_DECLARE_METATYPE(fernwick::RouteSession::Saved::Ended)

namespace {

using A = ControlArray;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr int Route = 140; // "Route 201"
// Start of the route's record: 1516 + 424 * 140 = 60876. It counts from the start of the archive,
// so inside a ROM the archive's own start has to be added.
constexpr ArchiveOffset Block = 1516 + 424 * Route;
constexpr ArchiveOffset WalkRate = Block;
// The surf rate lies 204 bytes into the record, at 60876 + 204 = 61080; the walking rate is the
// record's first byte.
constexpr ArchiveOffset SurfRate = Block + 204;
constexpr ControlRef WalkRateBox{A::txtEncRateWalk, 0};
constexpr ControlRef SurfRateBox{A::txtEncRateSurf, 0};
constexpr ControlRef WalkLevelBox{A::txtLevelAll, 0};

// Writes one byte where the file is, as another program editing it does.
void changeInPlace(const fs::path& path, ArchiveOffset at, std::uint8_t value) {
    // Opening for both reading and writing neither truncates the file nor creates a missing one,
    // so the bytes around the changed one stay as they were.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(at);
    file.put(static_cast<char>(value));
    // A failure here is recorded for the running test, but QVERIFY returns from this helper alone;
    // the calling test goes on.
    QVERIFY(file.good());
}

// Answers the conflict question as told, and keeps what it was asked.
class Answers final : public SaveQuestions {
public:
    explicit Answers(Answer answer) : answer_(answer) {}
    Answer onConflict(const RouteConflict& conflict) override {
        ++asked;
        // A copy, so the test can look at the fields after save() has returned and the conflict is
        // gone.
        fields = conflict.fields();
        return answer_;
    }
    int asked = 0;
    std::vector<RouteConflict::Field> fields;

private:
    Answer answer_;
};

} // namespace

// Qt Test runs all the slots on one object, so the members outlive a single test and init() has to
// renew them. session_ is declared after files_ and is therefore destroyed before the file access
// it works through.
class tst_RouteSession : public QObject {
    Q_OBJECT

private slots:
    void init();
    void load_showsTheRouteWithoutEdits();
    void use_fileWhoseModeForbidsWritingIsReadOnly();
    void save_writesTheEditedFieldThroughOneOpening();
    void save_conflictIsAskedOnce_data();
    void save_conflictIsAskedOnce();
    void save_refusedKeepsTheEdits();
    void revert_showsTheFileAndEndsTheEdits();
    void copyThenPaste_givesTheEditsBackThroughTheSessionsFiles();
    void paste_refusedTextChangesNoBox();
    void unsaved_keepsOnlyTheChangedBox();
    void save_rebuildsTheRomsPokedexInTheSameOpening();

private:
    [[nodiscard]] fs::path path(const char* name = "d_enc_data.narc") const {
        return dir_.filePath(QString::fromLatin1(name)).toStdString();
    }
    // Route 201 of the archive loaded into a session over the counting access.
    void loadRoute(const fs::path& file) {
        // A new session each time, so no edit or opened file is carried over from the previous
        // one. The counts are reset last because opening and loading go through files_ too and
        // would otherwise be added to those of the tested call.
        session_ = std::make_unique<RouteSession>(files_);
        session_->use(session_->open(file));
        session_->load(form_, Route);
        files_.resetCounts();
    }
    // A value typed into a box, as the window reports it to the session.
    void type(ControlRef box, const std::string& text) {
        // The text must be in the form before the session hears of it, because boxChanged() is
        // handed the form along with the box. boxEdited() comes first and names only the box; a
        // test that sets the text alone would skip both reports.
        form_.setText(box, text);
        session_->boxEdited(box);
        session_->boxChanged(form_, box);
    }

    QTemporaryDir dir_;
    // The bytes the tests expect on the disk. Changing it does nothing to the file until writeTo()
    // is called, so after a refused save the file can be compared with it directly.
    FixtureArchive archive_;
    ScriptedFileAccess files_;
    FormModel form_;
    std::unique_ptr<RouteSession> session_;
};

// Every test starts from an archive that has lain on the disk for an hour, so
// that another program's change has a modification time of its own.
void tst_RouteSession::init() {
    archive_ = FixtureArchive::withSavableValues(1);
    archive_.setByte(WalkRate, 20);
    archive_.setByte(SurfRate, 0);
    archive_.writeTo(path());
    // Has to follow writeTo(), which sets a new modification time, and precede loadRoute(), so
    // that the session opens the file with the older time.
    fs::last_write_time(path(), fs::last_write_time(path()) - std::chrono::hours(1));
    form_ = FormModel();
    files_.resetCounts();
    loadRoute(path());
}

void tst_RouteSession::load_showsTheRouteWithoutEdits() {
    QCOMPARE(session_->loadedRow(), Route);
    QVERIFY(session_->hasFile());
    QVERIFY(!session_->readOnly());
    QCOMPARE(form_.text(WalkRateBox), std::string("20"));
    QVERIFY(!session_->hasEdits(form_));
    // With no edits there is nothing to keep, and unsaved() returns an empty optional rather than
    // a snapshot without fields.
    QVERIFY(!session_->unsaved(form_, "d_enc_data.narc", "Route 201"));
}

void tst_RouteSession::use_fileWhoseModeForbidsWritingIsReadOnly() {
    fs::permissions(path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // A second session is needed: init() opened session_ while the file could still be written.
    // Read-only concerns saving alone, so the route still loads, and close() clears the flag
    // together with the file and the loaded route.
    RouteSession session(files_);
    session.use(session.open(path()));
    QVERIFY(session.readOnly());
    session.load(form_, Route);
    QCOMPARE(form_.text(WalkRateBox), std::string("20"));
    session.close();
    QVERIFY(!session.hasFile());
    QVERIFY(!session.readOnly());
    QVERIFY(!session.isLoaded());
}

void tst_RouteSession::save_writesTheEditedFieldThroughOneOpening() {
    type(WalkRateBox, "53");
    QVERIFY(session_->hasEdits(form_));
    // takeEdit() hands out the mark left by type() and clears it. The unsaved edit itself is
    // separate and remains, as the save below still finds 53 to write.
    QVERIFY(session_->takeEdit(WalkRateBox));
    QVERIFY(!session_->takeEdit(WalkRateBox)); // the rules run once per edit

    // Cancel makes an unexpected question visible twice: asked would be 1 and the save would end
    // as Cancelled.
    Answers never(SaveQuestions::Answer::Cancel);
    const RouteSession::Saved saved = session_->save(form_, never, SaveTransaction::Pokedex::Leave);

    QCOMPARE(saved.ended, RouteSession::Saved::Ended::Saved);
    QCOMPARE(never.asked, 0);
    QVERIFY(saved.outcome.wrote);
    QCOMPARE(saved.outcome.writtenText(), std::string("1 byte written"));
    // One opening serves both the check against the file and the write. The rate goes from 20 to
    // 53 in a single byte, hence one write and one flush.
    QCOMPARE(files_.counts().opens, 1);
    QCOMPARE(files_.counts().writes, 1);
    QCOMPARE(files_.counts().flushes, 1);
    Bytes expected = archive_.bytes();
    expected[WalkRate] = 53;
    QCOMPARE(FixtureArchive::readFile(path()), expected);
    QVERIFY(!session_->hasEdits(form_));

    // Nothing left to write: the next save writes nothing and says so.
    const RouteSession::Saved again = session_->save(form_, never, SaveTransaction::Pokedex::Leave);
    QVERIFY(!again.outcome.wrote);
    QCOMPARE(again.outcome.writtenText(), std::string("nothing had changed, no byte written"));
}

void tst_RouteSession::save_conflictIsAskedOnce_data() {
    // A column's type must be known to Qt's metatype system, which is what the Q_DECLARE_METATYPE
    // lines above are for.
    QTest::addColumn<SaveQuestions::Answer>("answer");
    QTest::addColumn<RouteSession::Saved::Ended>("ended");
    // The walking rate on the disk after the save: 53 is the user's value, 77 the other program's.
    QTest::addColumn<int>("inFile");
    QTest::addColumn<bool>("editsKept");
    QTest::newRow("overwrite") << SaveQuestions::Answer::Overwrite
                               << RouteSession::Saved::Ended::Saved << 53 << false;
    // Reload leaves the edits in place just as Cancel does: save() only reports the answer, and
    // the caller has to revert.
    QTest::newRow("reload") << SaveQuestions::Answer::Reload << RouteSession::Saved::Ended::Reload
                            << 77 << true;
    QTest::newRow("cancel") << SaveQuestions::Answer::Cancel
                            << RouteSession::Saved::Ended::Cancelled << 77 << true;
}

void tst_RouteSession::save_conflictIsAskedOnce() {
    QFETCH(SaveQuestions::Answer, answer);
    QFETCH(RouteSession::Saved::Ended, ended);
    QFETCH(int, inFile);
    QFETCH(bool, editsKept);
    // Made after the load, so three values meet: 20 was loaded, 77 is in the file and 53 is in the
    // box. Writing 77 before the load would make it the loaded value, and there would be no
    // conflict.
    changeInPlace(path(), WalkRate, 77);
    type(WalkRateBox, "53");

    Answers answers(answer);
    const RouteSession::Saved saved =
        session_->save(form_, answers, SaveTransaction::Pokedex::Leave);

    QCOMPARE(saved.ended, ended);
    QCOMPARE(answers.asked, 1);
    QCOMPARE(answers.fields.size(), std::size_t{1});
    QCOMPARE(answers.fields[0].inFile, std::string("77"));
    QCOMPARE(answers.fields[0].inBox, std::string("53"));
    QCOMPARE(int(FixtureArchive::readFile(path())[WalkRate]), inFile);
    QCOMPARE(session_->hasEdits(form_), editsKept);
    // The second half of a reload. revert() reads the file again, so the box shows 77, not the 20
    // it was first loaded with.
    if (ended == RouteSession::Saved::Ended::Reload) {
        session_->revert(form_);
        QCOMPARE(form_.text(WalkRateBox), std::string("77"));
        QVERIFY(!session_->hasEdits(form_));
    }
}

void tst_RouteSession::save_refusedKeepsTheEdits() {
    type(WalkLevelBox, "0");
    Answers never(SaveQuestions::Answer::Cancel);
    // A value that may not be saved is thrown as a RouteError and does not come back as a Saved
    // result. Level 0 is such a value; the file keeps its old bytes, the edit stays, and
    // problemOf() gives the reason for that box.
    QVERIFY_THROWS_EXCEPTION(RouteError,
                             (void)session_->save(form_, never, SaveTransaction::Pokedex::Leave));
    QCOMPARE(FixtureArchive::readFile(path()), archive_.bytes());
    QVERIFY(session_->hasEdits(form_));
    QVERIFY(session_->problemOf(form_, WalkLevelBox).find("the level is 0") != std::string::npos);
}

void tst_RouteSession::revert_showsTheFileAndEndsTheEdits() {
    type(WalkRateBox, "53");
    // Changed behind the session's back to show that revert() reads the file and does not put back
    // remembered values: the surf rate was loaded as 0 and must now show 9.
    changeInPlace(path(), SurfRate, 9);
    session_->revert(form_);
    QCOMPARE(session_->loadedRow(), Route);
    QCOMPARE(form_.text(WalkRateBox), std::string("20"));
    QCOMPARE(form_.text(SurfRateBox), std::string("9"));
    QVERIFY(!session_->hasEdits(form_));
    // The mark for the box rules has to go with the edit, or the rules would run for a value that
    // is no longer there.
    QVERIFY(!session_->takeEdit(WalkRateBox));
    QCOMPARE(FixtureArchive::readFile(path())[WalkRate], std::uint8_t{20});
}

void tst_RouteSession::copyThenPaste_givesTheEditsBackThroughTheSessionsFiles() {
    // A record whose every value is one an import takes: the filler is not.
    for (ArchiveOffset offset = 0; offset < 424; ++offset)
        archive_.setByte(Block + offset, 0);
    // Set after the zeroing, which covers this byte too. The surf rate stays 0, so both edits
    // below differ from what is loaded.
    archive_.setField(Route, WalkRateBox, 20);
    archive_.writeTo(path());
    loadRoute(path());
    type(WalkRateBox, "53");
    type(SurfRateBox, "7");
    // The text is taken from the boxes, not the file, which still holds 20 for the walking rate.
    const std::string copied = session_->copyText(form_);
    QVERIFY2(copied.find("53") != std::string::npos, copied.c_str());
    session_->revert(form_);
    QVERIFY(!session_->hasEdits(form_));
    // Drops what the revert did, so that the single opening counted below belongs to the paste.
    files_.resetCounts();

    const RouteClipboard::Pasted pasted = session_->paste(form_, copied);

    QVERIFY2(pasted.mistakes.empty(),
             pasted.mistakes.empty() ? "" : pasted.mistakes.front().c_str());
    // The two values that differ from the reverted boxes: 20 becomes 53 and 0 becomes 7.
    QCOMPARE(pasted.values, 2);
    QCOMPARE(files_.counts().opens, 1); // the check read the file through the session's access
    QCOMPARE(form_.text(WalkRateBox), std::string("53"));
    QCOMPARE(form_.text(SurfRateBox), std::string("7"));
    QVERIFY(session_->hasEdits(form_));
    QCOMPARE(FixtureArchive::readFile(path()), archive_.bytes()); // a paste writes nothing
}

void tst_RouteSession::paste_refusedTextChangesNoBox() {
    // JSON cut off before its value. The paste reports this in mistakes instead of throwing, and
    // leaves the form as it was.
    const RouteClipboard::Pasted pasted = session_->paste(form_, "{\"walking\": ");
    QVERIFY(!pasted.mistakes.empty());
    QCOMPARE(form_.text(WalkRateBox), std::string("20"));
    QVERIFY(!session_->hasEdits(form_));
}

void tst_RouteSession::unsaved_keepsOnlyTheChangedBox() {
    type(WalkRateBox, "53");
    const std::optional<UnsavedRoute> kept =
        session_->unsaved(form_, "d_enc_data.narc", "Route 201");
    QVERIFY(kept);
    QCOMPARE(kept->row, Route);
    QCOMPARE(kept->fields.size(), std::size_t{1});
    QCOMPARE(kept->fields[0].box, WalkRateBox);
    // The value at the load, not the edited 53. A later restore needs it to tell whether the file
    // has changed since.
    QCOMPARE(kept->fields[0].loaded, std::int64_t{20});

    // Given back in a new session over the file as it is: the edit is unsaved again.
    RouteSession next(files_);
    // An empty form, and the file still holds 20, so the 53 checked below can come only from
    // restore(). It must follow load(), which fills the boxes from the file.
    FormModel form;
    next.use(next.openFor(*kept, path()));
    next.load(form, kept->row);
    (void)next.restore(form, *kept);
    QCOMPARE(form.text(WalkRateBox), std::string("53"));
    QVERIFY(next.hasEdits(form));
}

void tst_RouteSession::save_rebuildsTheRomsPokedexInTheSameOpening() {
    const FixtureRom rom = FixturePokedex::diamondRom(archive_.bytes());
    rom.writeTo(path("diamond.nds"));
    // Replaces the session init() made on the bare archive; from here on the session's file is the
    // ROM.
    loadRoute(path("diamond.nds"));
    type(WalkRateBox, "44");

    Answers never(SaveQuestions::Answer::Cancel);
    const RouteSession::Saved saved =
        session_->save(form_, never, SaveTransaction::Pokedex::Rebuild);

    QCOMPARE(saved.ended, RouteSession::Saved::Ended::Saved);
    QVERIFY(saved.outcome.pokedex);
    // Only a rate was changed, so the rebuild runs and reports Unchanged. The result is still
    // present in the outcome, which shows that the rebuild was not skipped.
    QCOMPARE(saved.outcome.pokedex->outcome, PokedexRebuild::Outcome::Unchanged);
    QCOMPARE(files_.counts().opens, 1);
    QCOMPARE(files_.counts().flushes, 1);
    const Bytes onDisk = FixtureArchive::readFile(path("diamond.nds"));
    // WalkRate counts from the start of the archive, so the archive's place in the ROM is added to
    // find the byte.
    QCOMPARE(onDisk[rom.archiveStart(FixtureRom::Archive::Diamond) + WalkRate], std::uint8_t{44});
}

// Runs with a QCoreApplication and no display, which is enough because FormModel stands in for the
// window's boxes.
QTEST_GUILESS_MAIN(tst_RouteSession)
#include "tst_RouteSession.moc"
