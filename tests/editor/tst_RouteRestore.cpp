// Edits kept aside when the program was ended, given back over the file as it
// is at the next start: the user's field takes the user's value again, as an
// unsaved edit; where another program changed the same field meanwhile, the
// next save asks (RouteConflict) rather than writing over it unasked; a file of
// another kind or game is refused.
#include "editor/RouteRecord.h"
#include "editor/RouteRestore.h"
#include "editor/UnsavedRoute.h"
#include "tests/editor/FormModel.h"
#include "tests/support/FixtureArchive.h"

#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <optional>
#include <string>

using namespace fernwick;

namespace {

using A = ControlArray;
constexpr int Route = 140; // "Route 201"
constexpr ArchiveOffset Block = 1516 + 424 * Route;

// One box the user changed, the value its text stands for, and the value
// another program may write into the same field.
struct Edit {
    ControlRef box;
    UnsavedRoute::Box edited;
    std::uint16_t value;
    std::uint16_t other;
};

const Edit Edits[] = {
    {{A::txtEncRateWalk, 0}, {"53", -1}, 53, 77},
    {{A::txtLevelAll, 3}, {"42", -1}, 42, 9},
    {{A::cboPokeGR, 1}, {"Zubat", 41}, 41, 16},
};

enum class Outside { Untouched, AnotherValue, TheUsersValue };

} // namespace

Q_DECLARE_METATYPE(Outside)

class tst_RouteRestore : public QObject {
    Q_OBJECT

private slots:
    void editComesBackOverTheFileAsItIsNow_data();
    void editComesBackOverTheFileAsItIsNow();
    void refusal_data();
    void refusal();
};

void tst_RouteRestore::editComesBackOverTheFileAsItIsNow_data() {
    QTest::addColumn<int>("edit"); // in Edits
    QTest::addColumn<Outside>("outside");
    const char* names[] = {"a rate", "a level", "a species"};
    for (int edit = 0; edit < 3; ++edit) {
        QTest::addRow("%s, the file untouched", names[edit]) << edit << Outside::Untouched;
        QTest::addRow("%s, another value written meanwhile", names[edit]) << edit << Outside::AnotherValue;
        QTest::addRow("%s, the user's value written meanwhile", names[edit]) << edit << Outside::TheUsersValue;
    }
}

void tst_RouteRestore::editComesBackOverTheFileAsItIsNow() {
    QFETCH(int, edit);
    QFETCH(Outside, outside);
    const Edit& made = Edits[edit];
    QTemporaryDir dir;
    const std::filesystem::path path = dir.filePath(QStringLiteral("d_enc_data.narc")).toStdString();
    FixtureArchive archive = FixtureArchive::withSavableValues(1);
    const std::uint16_t loaded = 100; // a species word with its high half 0
    archive.setField(Route, made.box, loaded);
    archive.writeTo(path);

    // The run that was ended.
    UnsavedRoute kept;
    {
        RouteRecord record;
        OpenedArchive file = record.open(path);
        FormModel form;
        record.load(form, file, Block);
        UnsavedRoute::show(form, {made.box, 0, made.edited});
        kept.capture(form, record);
    }
    QCOMPARE(kept.fields.size(), std::size_t{1});
    QVERIFY(kept.fields.front().box == made.box);
    QCOMPARE(kept.fields.front().loaded, std::int64_t{loaded});

    // Meanwhile another program writes a field beside it, and maybe this one.
    const ControlRef beside{A::txtEncRateSurf, 0};
    archive.setField(Route, beside, 44);
    if (outside != Outside::Untouched)
        archive.setField(Route, made.box, outside == Outside::AnotherValue ? made.other : made.value);
    archive.writeTo(path);

    RouteRecord record;
    OpenedArchive file = record.open(path);
    FormModel form;
    record.load(form, file, Block);
    const RouteRestore::Outcome outcome = RouteRestore::apply(kept, record, form);

    QCOMPARE(form.text(beside), std::string("44"));
    const std::string shown =
        infoOf(made.box.array).box == BoxKind::Species ? form.speciesText(made.box) : form.text(made.box);
    QCOMPARE(shown, made.edited.text);
    QCOMPARE(record.hasEdits(form), outside != Outside::TheUsersValue);
    QCOMPARE(outcome.restored, outside == Outside::TheUsersValue ? 0 : 1);
    QCOMPARE(outcome.alreadyInFile, outside == Outside::TheUsersValue ? 1 : 0);
    QCOMPARE(outcome.bothChanged.size(), std::size_t{outside == Outside::AnotherValue ? 1U : 0U});
    QCOMPARE(outcome.notes().empty(), outside == Outside::Untouched);

    std::optional<RouteConflict> conflict;
    try {
        record.save(form, file);
    } catch (const RouteConflict& refused) {
        conflict = refused;
    }
    QCOMPARE(conflict.has_value(), outside == Outside::AnotherValue);
    if (conflict) {
        QCOMPARE(conflict->fields().size(), std::size_t{1});
        QCOMPARE(conflict->fields().front().inFile, outcome.bothChanged.front().inFile);
        QCOMPARE(FixtureArchive::readFile(path), archive.bytes());
        record.save(form, file, RouteRecord::OnConflict::Overwrite);
    }
    FixtureArchive expected = archive;
    expected.setField(Route, made.box, made.value);
    QCOMPARE(FixtureArchive::readFile(path), expected.bytes());
    QVERIFY(!record.hasEdits(form));
}

void tst_RouteRestore::refusal_data() {
    QTest::addColumn<int>("kind"); // EncounterFile::Kind of the file now
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("game"); // DsGame, -1 for a bare archive whose name says none
    QTest::addColumn<QString>("refused"); // empty when it is taken
    using Kind = EncounterFile::Kind;
    // The edits were made to a Diamond ROM, ADAE.
    QTest::newRow("the same ROM") << int(Kind::Rom) << "ADAE" << int(DsGame::Diamond) << "";
    QTest::newRow("a Pearl ROM") << int(Kind::Rom) << "APAE" << int(DsGame::Pearl)
                                 << "\u201Cx.nds\u201D is now a ROM of Pearl (APAE); the changes were made to a ROM "
                                    "of Diamond (ADAE).";
    QTest::newRow("Diamond of another land") << int(Kind::Rom) << "ADAJ" << int(DsGame::Diamond)
                                             << "\u201Cx.nds\u201D is now a ROM of Diamond (ADAJ); the changes were "
                                                "made to a ROM of Diamond (ADAE).";
    QTest::newRow("a bare archive") << int(Kind::Archive) << "" << -1
                                    << "\u201Cx.nds\u201D is now an encounter archive; the changes were made to a "
                                       "ROM of Diamond (ADAE).";
}

void tst_RouteRestore::refusal() {
    QFETCH(int, kind);
    QFETCH(QString, code);
    QFETCH(int, game);
    QFETCH(QString, refused);
    UnsavedRoute route;
    route.kind = EncounterFile::Kind::Rom;
    route.gameCode = "ADAE";
    route.game = DsGame::Diamond;
    EncounterFile found;
    found.path = "x.nds";
    found.kind = static_cast<EncounterFile::Kind>(kind);
    found.gameCode = code.toStdString();
    if (game >= 0)
        found.game = static_cast<DsGame>(game);
    QCOMPARE(QString::fromStdString(RouteRestore::refusal(route, found)), refused);
}

QTEST_GUILESS_MAIN(tst_RouteRestore)
#include "tst_RouteRestore.moc"
