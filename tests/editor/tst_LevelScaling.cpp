// Levels of many routes scaled at once: the factor read exactly and rounded half
// up, the bounds 1 and 100 and each water slot's order kept and reported, and
// nothing outside the chosen routes, kinds and filled slots touched.
#include "editor/LevelScaling.h"
#include "tests/editor/RecordValues.h"

#include <QTest>

using namespace fernwick;
using namespace fernwick::RecordValues;

namespace {

// An empty list still takes in the walking slots, which walkingLevel relies on when it passes no
// names.
EncounterKinds::Choice kinds(std::vector<std::string> names) {
    return EncounterKinds::choose(names, true);
}

// The first character picks the parser and is cut off before parsing, so "x1.5" reaches factor as
// "1.5" and "+-5" reaches amount as "-5".
LevelScaling::Scale scaleOf(const QString& text) {
    const std::string given = text.mid(1).toStdString();
    const std::optional<LevelScaling::Scale> scale =
        text.startsWith('x') ? LevelScaling::factor(given) : LevelScaling::amount(given);
    if (!scale) {
        // qFatal ends the program, so a mistyped scale in the test data cannot pass for a result
        // and the empty optional is not dereferenced below.
        qFatal("the test's scale %s is refused", qPrintable(text));
    }
    return *scale;
}

} // namespace

// The tests build records in memory, let LevelScaling::scale work out a BulkEdit, and then look at
// its check (the changes), its notes (what the bounds or the order altered) and the records with
// the check applied.
class tst_LevelScaling : public QObject {
    Q_OBJECT

private slots:
    void walkingLevel_data();
    void walkingLevel();
    void refusedScales_data();
    void refusedScales();
    void waterLevelsStayInOrder();
    void onlyChosenRoutesKindsAndFilledSlots();
};

void tst_LevelScaling::walkingLevel_data() {
    QTest::addColumn<quint32>("level");
    QTest::addColumn<QString>("scale"); // x: a factor, +: an amount
    QTest::addColumn<quint32>("expected");
    QTest::addColumn<bool>("noted");
    // 3 * 1.5 is 4.5, and the half goes up to 5.
    QTest::newRow("half rounds up") << 3u << "x1.5" << 5u << false;
    QTest::newRow("whole result") << 2u << "x1.5" << 3u << false;
    QTest::newRow("below half rounds down") << 7u << "x1.2" << 8u << false; // 8.4
    QTest::newRow("exactly, not in binary")
        << 10u << "x1.15" << 12u << false; // 11.5, which 1.15 as a double misses
    // 80 * 1.5 is 120, so the bound decides the level and a note is due. The next row also ends at
    // 100, but by its own result, and has no note.
    QTest::newRow("capped at 100") << 80u << "x1.5" << 100u << true;
    QTest::newRow("100 stays") << 100u << "x1" << 100u << false;
    // 1 * 0.25 rounds to 0, which the lower bound raises to 1.
    QTest::newRow("kept at 1") << 1u << "x0.25" << 1u << true;
    QTest::newRow("added") << 5u << "+10" << 15u << false;
    QTest::newRow("added past 100") << 95u << "+10" << 100u << true;
    QTest::newRow("taken below 1") << 4u << "+-5" << 1u << true;
    // A factor of 1 still brings a stored level within the bounds, and says so in a note.
    QTest::newRow("stored above 100") << 150u << "x1" << 100u << true;
}

void tst_LevelScaling::walkingLevel() {
    QFETCH(quint32, level);
    QFETCH(QString, scale);
    QFETCH(quint32, expected);
    QFETCH(bool, noted);
    std::vector<RecordBytes> records = emptyRecords();
    put32(records[140], landLevel(4), level);
    // The slot needs a species: one holding species 0 counts as empty and its level would be left
    // alone.
    put32(records[140], landSpecies(4), 396);
    const int rows[] = {140};
    const BulkEdit edit = LevelScaling::scale(records, rows, kinds({}), scaleOf(scale));
    // The new level is read from the records with the check applied, so a wrong row or field in
    // the change would show here as well as a wrong number.
    QCOMPARE(get32(applied(records, edit.check)[140], landLevel(4)), expected);
    QCOMPARE(edit.notes.size(), noted ? 1u : 0u);
    if (noted) {
        // Slots are counted from 0 in the code and from 1 in the notes, so index 4 reads as slot
        // 5.
        QVERIFY2(edit.notes.front().starts_with("row 140 Route 201: walking slot 5: "),
                 edit.notes.front().c_str());
    }
}

void tst_LevelScaling::refusedScales_data() {
    QTest::addColumn<QString>("scale");
    // The factors refused here are zero, negative, lacking digits on one side of the point,
    // written with a comma, given to seven decimals, or no number at all. The amounts lie more
    // than 100 from zero, have a fraction, or are empty.
    for (const char* text : {"x0", "x0.0", "x-1", "x1.", "x.5", "x1,5", "x1.1234567", "xabc", "x",
                             "+101", "+-101", "+1.5", "+"}) {
        QTest::newRow(text) << text;
    }
}

void tst_LevelScaling::refusedScales() {
    QFETCH(QString, scale);
    const std::string given = scale.mid(1).toStdString();
    QVERIFY(!(scale.startsWith('x') ? LevelScaling::factor(given) : LevelScaling::amount(given)));
}

void tst_LevelScaling::waterLevelsStayInOrder() {
    std::vector<RecordBytes> records = emptyRecords();
    RecordBytes& record = records[10];
    // Slot 1: 70 to 90 both pass 100; slot 2: stored out of order, 40 to 20.
    record[static_cast<std::size_t>(waterMin(Surf, 0))] = 70;
    // Doubled, the levels are 140 and 180. Both come down to 100, and a minimum equal to its
    // maximum is in order, so this slot gets two notes but no swap.
    record[static_cast<std::size_t>(waterMax(Surf, 0))] = 90;
    put32(record, waterSpecies(Surf, 0), 72);
    // Doubled, 40 and 20 become 80 and 40, still the wrong way round, so they change places: the
    // minimum ends at 40 and the maximum at 80.
    record[static_cast<std::size_t>(waterMin(Surf, 1))] = 40;
    record[static_cast<std::size_t>(waterMax(Surf, 1))] = 20;
    put32(record, waterSpecies(Surf, 1), 72);
    const int rows[] = {10};
    const BulkEdit edit = LevelScaling::scale(records, rows, kinds({"surf"}), scaleOf("x2"));
    const RecordBytes after = applied(records, edit.check)[10];
    QCOMPARE(after[static_cast<std::size_t>(waterMin(Surf, 0))], 100);
    QCOMPARE(after[static_cast<std::size_t>(waterMax(Surf, 0))], 100);
    QCOMPARE(after[static_cast<std::size_t>(waterMin(Surf, 1))], 40);
    QCOMPARE(after[static_cast<std::size_t>(waterMax(Surf, 1))], 80);
    QCOMPARE(edit.notes.size(), 3u); // two levels kept at 100, one slot put in order
    // The note on the order comes after those on the bounds, as slot 2 follows slot 1.
    QVERIFY(edit.notes[2].find("swapped") != std::string::npos);
}

void tst_LevelScaling::onlyChosenRoutesKindsAndFilledSlots() {
    std::vector<RecordBytes> records = emptyRecords();
    // Both rows get the same contents, so the choice of rows is all that can keep row 4 out of the
    // result.
    for (const int row : {3, 4}) {
        for (int slot = 0; slot < 12; ++slot) {
            put32(records[static_cast<std::size_t>(row)], landLevel(slot), 10);
            put32(records[static_cast<std::size_t>(row)], landSpecies(slot), slot == 7 ? 0 : 25);
        }
        // The old rod slot has a species and a level that +1 could raise; it stays out because
        // walking is the one kind chosen.
        records[static_cast<std::size_t>(row)][static_cast<std::size_t>(waterMin(OldRod, 0))] = 10;
        records[static_cast<std::size_t>(row)][static_cast<std::size_t>(waterMax(OldRod, 0))] = 10;
        put32(records[static_cast<std::size_t>(row)], waterSpecies(OldRod, 0), 129);
    }
    const int rows[] = {3};
    const BulkEdit edit = LevelScaling::scale(records, rows, kinds({"walking"}), scaleOf("+1"));
    QCOMPARE(edit.check.routes.size(), 1u);
    QCOMPARE(edit.check.routes.front().row, 3);
    // Eleven slots: slot 8 holds species 0, nothing is met there.
    QCOMPARE(edit.check.changeCount(), 11u);
    // Each scaled level is listed as given besides being a change, so the two counts agree here.
    QCOMPARE(edit.check.given.size(), 11u);
    for (const FieldChange& change : edit.check.routes.front().changes) {
        // A change names its field by its index in the table of fields; at() throws if that index
        // is out of range.
        const TextField& field =
            RouteTextFields::fields().at(static_cast<std::size_t>(change.field));
        QCOMPARE(QString::fromUtf8(field.key.data(), static_cast<int>(field.key.size())),
                 QString("land_encounters"));
        QCOMPARE(QString::fromUtf8(field.member.data(), static_cast<int>(field.member.size())),
                 QString("level"));
        // The entry is counted from 0, so 7 is the empty slot 8.
        QVERIFY(field.entry != 7);
        QCOMPARE(change.after, 11u);
    }
}

QTEST_GUILESS_MAIN(tst_LevelScaling)
#include "tst_LevelScaling.moc"
