// An import next to another writer of the same file: a write that lands between
// the import's read of the records and its own write keeps every field the patch
// does not give, also one between two fields it does; and the window's save after
// an import keeps the import's fields.
#include "cli/ImportCommand.h"
#include "data/files/FileAccess.h"
#include "data/game/RouteTable.h"
#include "editor/RouteRecord.h"
#include "tests/cli/RecordPlaces.h"
#include "tests/editor/FormModel.h"
#include "tests/support/FixtureArchive.h"
#include "tests/support/ScriptedFileAccess.h"

#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <filesystem>

using namespace fernwick;
using namespace fernwick::RecordPlaces;

namespace {

using A = ControlArray;
constexpr int Row = 140; // Route 201

// The land rate and the surf rate of Route 201: the walking levels lie between them.
constexpr const char* RatesPatch = R"({"routes": [{"row": 140, "land_rate": 45, "surf_rate": 7}]})";

Bytes plainArchive() {
    Bytes bytes = FixtureArchive().bytes();
    putPlainRoute(bytes, Row);
    return bytes;
}

// Another program's write into the file where it is: the land rate and the first
// walking level of Route 201.
void otherProgramWrites(const std::filesystem::path& path) {
    const std::unique_ptr<OpenFile> file = FileAccess::system().open(path, FileAccess::Mode::ReadWrite);
    const std::uint8_t rate[] = {77, 0, 0, 0};
    const std::uint8_t level[] = {9, 0, 0, 0};
    file->writeAt(at(Row, LandRate), rate);
    file->writeAt(at(Row, landLevel(0)), level);
    file->flush();
}

// The window saving the same two fields of the route it loaded before the import.
class Window {
public:
    explicit Window(const std::filesystem::path& path) : file_(record_.open(path)) {
        record_.load(form_, file_, RouteTable::blockOffset(Row));
    }
    SaveOutcome save(const char* landRate, const char* firstLevel) {
        form_.setText({A::txtEncRateWalk, 0}, landRate);
        form_.setText({A::txtLevelAll, 0}, firstLevel);
        return record_.save(form_, file_);
    }
    [[nodiscard]] const FormModel& form() const { return form_; }

private:
    RouteRecord record_;
    OpenedArchive file_;
    FormModel form_;
};

} // namespace

class tst_ImportMerge : public QObject {
    Q_OBJECT

private slots:
    void init();
    void writeBetweenReadAndWriteKeepsFieldsNotGiven_data();
    void writeBetweenReadAndWriteKeepsFieldsNotGiven();
    void windowSaveAfterImportKeepsTheImportsField();

private:
    [[nodiscard]] std::filesystem::path path() const { return dir_.filePath("d_enc_data.narc").toStdString(); }

    QTemporaryDir dir_;
};

// The file lies an hour old on the disk, so that every write of a test gives it
// a modification time of its own, which the window's save checks.
void tst_ImportMerge::init() {
    writeFile(path(), plainArchive());
    std::filesystem::last_write_time(path(), std::filesystem::last_write_time(path()) - std::chrono::hours(1));
}

void tst_ImportMerge::writeBetweenReadAndWriteKeepsFieldsNotGiven_data() {
    QTest::addColumn<bool>("window"); // the window's save, or another program's write
    QTest::newRow("another program") << false;
    QTest::newRow("the window's save") << true;
}

void tst_ImportMerge::writeBetweenReadAndWriteKeepsFieldsNotGiven() {
    QFETCH(bool, window);
    std::optional<Window> other;
    if (window) {
        other.emplace(path());
    }
    ScriptedFileAccess files;
    bool wrote = false;
    files.beforeNextWrite([&] {
        if (other) {
            QVERIFY(other->save("77", "9").wrote);
        } else {
            otherProgramWrites(path());
        }
        wrote = true;
    });

    const ImportOutcome outcome = importPatch(files, path(), RatesPatch, false);

    QVERIFY(outcome.saved.wrote);
    QVERIFY(wrote);
    // The import read the records before the other write: it saw the land rate at 30.
    QCOMPARE(outcome.check.routes.size(), std::size_t{1});
    QCOMPARE(outcome.check.routes[0].changes[0].before, 30u);
    const Bytes now = FixtureArchive::readFile(path());
    QCOMPARE(get32(now, Row, landLevel(0)), 9u); // the other writer's, kept
    QCOMPARE(get32(now, Row, LandRate), 45u);    // both gave it: the later write holds
    QCOMPARE(get32(now, Row, Surf), 7u);
    Bytes expected = plainArchive();
    put32(expected, Row, LandRate, 45);
    put32(expected, Row, landLevel(0), 9);
    put32(expected, Row, Surf, 7);
    QVERIFY(now == expected);
}

// The window loaded the route before the import; its save afterwards writes the
// user's field and keeps the import's, which its box then shows.
void tst_ImportMerge::windowSaveAfterImportKeepsTheImportsField() {
    Window window(path());
    const ImportOutcome outcome = importPatch(FileAccess::system(), path(), RatesPatch, false);
    QVERIFY(outcome.saved.wrote);

    const SaveOutcome saved = window.save("30", "9");

    QVERIFY(saved.wrote);
    const Bytes now = FixtureArchive::readFile(path());
    QCOMPARE(get32(now, Row, LandRate), 45u);
    QCOMPARE(get32(now, Row, Surf), 7u);
    QCOMPARE(get32(now, Row, landLevel(0)), 9u);
    QCOMPARE(saved.keptFromFile.size(), std::size_t{2});
    QCOMPARE(window.form().text({A::txtEncRateWalk, 0}), std::string("45"));
    QCOMPARE(window.form().text({A::txtEncRateSurf, 0}), std::string("7"));
}

QTEST_GUILESS_MAIN(tst_ImportMerge)
#include "tst_ImportMerge.moc"
