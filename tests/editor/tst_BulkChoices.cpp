// What the edits of many routes choose: routes by row, range, name or all;
// kinds by name, with the replacements refused where levels are scaled; slots
// by kind and number; and the species put in place of another or into chosen
// slots, with no other field touched.
#include "editor/EncounterKinds.h"
#include "editor/RouteList.h"
#include "editor/SpeciesReplacement.h"
#include "tests/editor/RecordValues.h"

#include <QTest>
#include <set>

using namespace fernwick;
using namespace fernwick::RecordValues;

namespace {

// An empty text gives an empty list, not one empty part, and the rows for "nothing given" rely on
// that. Commas stay inside the parts for the choosers to handle.
std::vector<std::string> split(const QString& text) {
    std::vector<std::string> parts;
    for (const QString& part : text.split(' ', Qt::SkipEmptyParts)) {
        parts.push_back(part.toStdString());
    }
    return parts;
}

QList<int> listOf(const std::vector<int>& rows) {
    return QList<int>(rows.begin(), rows.end());
}

// "walking:1 surf:5", the chosen slots as the texts name them.
QString slotsText(const std::vector<EncounterKinds::KindSlot>& chosen) {
    QStringList texts;
    for (const EncounterKinds::KindSlot& slot : chosen) {
        texts << QString::fromUtf8(EncounterKinds::name(slot.kind).data()) + ":" +
                     QString::number(slot.number);
    }
    // The order of the chosen slots is kept, so comparing the texts checks it as well.
    return texts.join(' ');
}

} // namespace

// The three tests with data tables pass texts to a chooser and compare the choice or its problem.
// The others look up the fields behind the slots, or make an edit on records in memory, lay its
// changes over a copy and read the species back.
class tst_BulkChoices : public QObject {
    Q_OBJECT

private slots:
    void routes_data();
    void routes();
    void kinds_data();
    void kinds();
    void slotsByKindAndNumber_data();
    void slotsByKindAndNumber();
    void everySlotHasItsFields();
    void replaceTouchesOnlyThatSpeciesInChosenKinds();
    void fillPutsTheSpeciesInEveryChosenSlot();
};

void tst_BulkChoices::routes_data() {
    QTest::addColumn<QString>("texts"); // split at spaces
    QTest::addColumn<QList<int>>("rows");
    // A part of the expected message; empty means that no problem may be reported.
    QTest::addColumn<QString>("problem");
    QList<int> every;
    for (int row = 0; row < 183; ++row) {
        every << row;
    }
    QTest::newRow("none is every route") << "" << every << "";
    // One "all" outweighs a row named beside it.
    QTest::newRow("all") << "140 all" << every << "";
    QTest::newRow("rows, sorted, each once") << "150 140 150" << QList<int>{140, 150} << "";
    QTest::newRow("range") << "140-143 141" << QList<int>{140, 141, 142, 143} << "";
    // Names match whatever their case, and the rows come out ascending although 202 was named
    // first.
    QTest::newRow("id and map") << "route_202 ROUTE_201" << QList<int>{140, 141} << "";
    // Both ends of a range belong to it, and 182 is the last of the 183 rows.
    QTest::newRow("last row") << "180-182" << QList<int>{180, 181, 182} << "";
    QTest::newRow("range past the table")
        << "180-183" << QList<int>{} << "\"180-183\" is no range of rows";
    // A range that runs backwards is refused, not turned round.
    QTest::newRow("range backwards") << "150-140" << QList<int>{} << "no range of rows";
    QTest::newRow("unknown name") << "nowhere" << QList<int>{} << "--routes: ";
}

void tst_BulkChoices::routes() {
    QFETCH(QString, texts);
    QFETCH(QList<int>, rows);
    QFETCH(QString, problem);
    const RouteList::Choice choice = RouteList::choose(split(texts));
    // A refused text must leave no rows at all, so the list is compared in the problem cases too.
    QCOMPARE(listOf(choice.rows), rows);
    QVERIFY2(problem.isEmpty() ? choice.problem.empty()
                               : choice.problem.find(problem.toStdString()) != std::string::npos,
             choice.problem.c_str());
}

void tst_BulkChoices::kinds_data() {
    QTest::addColumn<QString>("texts");
    QTest::addColumn<bool>("levelsOnly");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("problem");
    QTest::newRow("every kind") << "" << false << 10 << "";
    // Half of the ten kinds have levels of their own; the five replacements named further down do
    // not.
    QTest::newRow("every kind with levels") << "" << true << 5 << "";
    // Commas and blanks both separate names, and walking given twice counts once, which makes 3.
    QTest::newRow("commas and words") << "walking,surf old-rod,walking" << true << 3 << "";
    // One refused kind empties the whole choice, so walking is not kept either.
    QTest::newRow("a replacement has no levels")
        << "walking,swarm" << true << 0 << "swarm slots have no levels";
    // The same replacements are accepted when levels are not asked for, since they do have
    // species.
    QTest::newRow("a replacement's species")
        << "swarm,day,night,radar,cartridge" << false << 5 << "";
    QTest::newRow("unknown") << "fishing" << false << 0 << "\"fishing\" is no kind of slot";
}

void tst_BulkChoices::kinds() {
    QFETCH(QString, texts);
    QFETCH(bool, levelsOnly);
    QFETCH(int, count);
    QFETCH(QString, problem);
    const EncounterKinds::Choice choice = EncounterKinds::choose(split(texts), levelsOnly);
    QCOMPARE(static_cast<int>(choice.kinds.size()), count);
    QVERIFY2(problem.isEmpty() ? choice.problem.empty()
                               : choice.problem.find(problem.toStdString()) != std::string::npos,
             choice.problem.c_str());
}

void tst_BulkChoices::slotsByKindAndNumber_data() {
    QTest::addColumn<QString>("texts");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("one") << "walking:3"
                         << "walking:3";
    // A kind without a number means all its slots, here the two of swarm. The result follows the
    // order of the kinds and not of the texts, so swarm comes before surf.
    QTest::newRow("range and kind") << "surf:4-5,swarm"
                                    << "swarm:1 swarm:2 surf:4 surf:5";
    QTest::newRow("twice is once") << "radar:2 radar:1-2"
                                   << "radar:1 radar:2";
    // Surf has 5 slots, numbered from 1, so both 6 and 0 are refused.
    QTest::newRow("past the last") << "surf:6"
                                   << "";
    QTest::newRow("slot 0") << "walking:0"
                            << "";
    // Giving nothing is a problem here, whereas for routes and kinds it means all of them.
    QTest::newRow("none") << ""
                          << "";
}

void tst_BulkChoices::slotsByKindAndNumber() {
    QFETCH(QString, texts);
    QFETCH(QString, chosen);
    const EncounterKinds::SlotChoice choice = EncounterKinds::chooseSlots(split(texts));
    QCOMPARE(slotsText(choice.chosen), chosen);
    // A choice has either slots or a problem, never both and never neither.
    QCOMPARE(choice.problem.empty(), !chosen.isEmpty());
}

void tst_BulkChoices::everySlotHasItsFields() {
    // 52 species boxes, each once; levels where the kind has them.
    std::set<int> species;
    for (const EncounterKinds::KindSlot& slot : EncounterKinds::allSlots()) {
        // insert reports false for a field already seen, so two slots sharing a species field fail
        // here.
        QVERIFY(species.insert(slot.species).second);
        QVERIFY(RouteTextFields::isSpecies(
            RouteTextFields::fields().at(static_cast<std::size_t>(slot.species))));
        // A negative field number marks a slot without levels.
        QCOMPARE(slot.minimumLevel >= 0, EncounterKinds::hasLevels(slot.kind));
        // A walking slot has a single level, so both ends name the same field; kinds without
        // levels hold the same negative number twice. In the water kinds the two fields must
        // differ.
        QCOMPARE(slot.minimumLevel == slot.maximumLevel,
                 slot.kind == EncounterKinds::Kind::Walking ||
                     !EncounterKinds::hasLevels(slot.kind));
    }
    // 12 walking slots and 5 in each of the four water sections make 32; the replacements are the
    // other 20.
    QCOMPARE(species.size(), 52u);
    // Relies on the super rod's slot 5 being last in the list. Its lowest level is at byte 380 + 5
    // + 8 * 4 = 417.
    const EncounterKinds::KindSlot& superRod5 = EncounterKinds::allSlots().back();
    QCOMPARE(superRod5.kind, EncounterKinds::Kind::SuperRod);
    QCOMPARE(RouteTextFields::fields().at(static_cast<std::size_t>(superRod5.minimumLevel)).offset,
             waterMin(SuperRod, 4));
    // The cartridge's slots run Ruby's two, then Sapphire's (bytes 164, 168, 172, …).
    const EncounterKinds::SlotChoice sapphire = EncounterKinds::chooseSlots(split("cartridge:3"));
    // A failed QCOMPARE leaves the test function, so chosen[0] below is not read from an empty
    // list.
    QCOMPARE(sapphire.chosen.size(), 1u);
    QCOMPARE(
        RouteTextFields::fields().at(static_cast<std::size_t>(sapphire.chosen[0].species)).offset,
        172);
    // The number counts within the kind: this is the second night slot, at byte 120.
    const EncounterKinds::SlotChoice night = EncounterKinds::chooseSlots(split("night:2"));
    QCOMPARE(RouteTextFields::fields().at(static_cast<std::size_t>(night.chosen[0].species)).offset,
             120);
}

void tst_BulkChoices::replaceTouchesOnlyThatSpeciesInChosenKinds() {
    std::vector<RecordBytes> records = emptyRecords();
    // Both rows get the same species, so row 141 shows whether an edit of row 140 alone spills
    // over.
    for (const int row : {140, 141}) {
        RecordBytes& record = records[static_cast<std::size_t>(row)];
        put32(record, landSpecies(0), 396);
        // Another species in a chosen kind, which must survive the replacement.
        put32(record, landSpecies(1), 399);
        put32(record, Swarms, 396);
        put32(record, waterSpecies(Surf, 2), 396);
    }
    const int rows[] = {140};
    // The species to look for comes first, then the one put in its place: 396 becomes 25.
    const BulkEdit edit = SpeciesReplacement::replace(
        records, rows, EncounterKinds::choose(split("walking swarm"), false), 396, 25);
    // applied works on its own copy, so records still holds the values from before the edit to
    // compare with.
    const std::vector<RecordBytes> after = applied(records, edit.check);
    QCOMPARE(get32(after[140], landSpecies(0)), 25u);
    QCOMPARE(get32(after[140], Swarms), 25u);
    QCOMPARE(get32(after[140], landSpecies(1)), 399u);
    QCOMPARE(get32(after[140], waterSpecies(Surf, 2)), 396u); // surf was not chosen
    QVERIFY(after[141] == records[141]);                      // nor row 141
    // The two changes are the species at bytes 8 and 100 of row 140.
    QCOMPARE(edit.check.changeCount(), 2u);
}

void tst_BulkChoices::fillPutsTheSpeciesInEveryChosenSlot() {
    std::vector<RecordBytes> records = emptyRecords();
    // Unlike a replacement, a fill does not look for a certain species: 129 here and the zeros of
    // row 6 are both overwritten.
    put32(records[5], waterSpecies(GoodRod, 0), 129);
    put32(records[5], waterSpecies(GoodRod, 1), 25); // already what is filled in: no change
    // Slots are numbered from 1 in the texts but from 0 in waterSpecies, so 1-3 are its slots 0 to
    // 2.
    const EncounterKinds::SlotChoice goodRod = EncounterKinds::chooseSlots(split("good-rod:1-3"));
    const int rows[] = {5, 6};
    const BulkEdit edit = SpeciesReplacement::fill(records, rows, goodRod.chosen, 25);
    const std::vector<RecordBytes> after = applied(records, edit.check);
    for (const int row : rows) {
        // Goes over all five slots of the section, to show that the two not chosen keep their 0.
        for (int slot = 0; slot < 5; ++slot) {
            QCOMPARE(get32(after[static_cast<std::size_t>(row)], waterSpecies(GoodRod, slot)),
                     slot < 3 ? 25u : 0u);
        }
    }
    // Row 5 changes in two slots, as its second already held 25, and row 6 in three.
    QCOMPARE(edit.check.changeCount(), 5u);
}

QTEST_GUILESS_MAIN(tst_BulkChoices)
#include "tst_BulkChoices.moc"
