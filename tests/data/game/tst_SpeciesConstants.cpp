// The species constants: one for each of the 494 numbers, in the species table's
// order, each found again from its text exactly.
#include "data/game/SpeciesConstants.h"
#include "data/game/SpeciesTable.h"

#include <QTest>

#include <set>
#include <string>

using namespace fernwick;

// Constants and names are two tables indexed by the same species number, 0 to 493, with 0 for no
// species. The tests hold them in step and check that find() undoes constant().
class tst_SpeciesConstants : public QObject {
    Q_OBJECT

private slots:
    void constantOfNumber_data();
    void constantOfNumber();
    void everyConstantIsFoundAsItsNumber();
    void findTakesOnlyAConstantExactly_data();
    void findTakesOnlyAConstantExactly();
};

void tst_SpeciesConstants::constantOfNumber_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("constant");
    QTest::addColumn<QString>("name"); // as the window shows it, to tie the two tables together

    // The rows with a sign, dot or hyphen show how such a name maps to an identifier: "Mr.Mime"
    // becomes SPECIES_MR_MIME, with one underscore for the dot.
    QTest::newRow("none") << 0 << "SPECIES_NONE" << "??????????";
    QTest::newRow("first") << 1 << "SPECIES_BULBASAUR" << "Bulbasaur";
    QTest::newRow("female sign") << 29 << "SPECIES_NIDORAN_F" << "Nidoran-F";
    QTest::newRow("dot in the name") << 122 << "SPECIES_MR_MIME" << "Mr.Mime";
    QTest::newRow("hyphen in the name") << 250 << "SPECIES_HO_OH" << "Ho-oh";
    QTest::newRow("Starly") << 396 << "SPECIES_STARLY" << "Starly";
    QTest::newRow("last") << 493 << "SPECIES_ARCEUS" << "Arceus";
}

void tst_SpeciesConstants::constantOfNumber() {
    QFETCH(int, number);
    QFETCH(QString, constant);
    QFETCH(QString, name);
    QCOMPARE(QString::fromStdString(std::string(SpeciesConstants::constant(number))), constant);
    QCOMPARE(QString::fromStdString(std::string(SpeciesTable::name(number))), name);
}

// The counts are compared first, since one number has to be valid in both tables. The loop then
// requires of every constant the prefix, that no earlier number has it, and that find() leads back
// to its own number.
void tst_SpeciesConstants::everyConstantIsFoundAsItsNumber() {
    QCOMPARE(SpeciesConstants::Count, SpeciesTable::NameCount);
    std::set<std::string_view> seen;
    for (int number = 0; number < SpeciesConstants::Count; ++number) {
        const std::string_view constant = SpeciesConstants::constant(number);
        QVERIFY2(constant.starts_with("SPECIES_"), constant.data());
        QVERIFY2(seen.insert(constant).second, constant.data());
        QCOMPARE(SpeciesConstants::find(constant), number);
    }
}

// Each text is a near miss of a real constant, apart from the empty one. All must give -1, so
// find() may neither fold case, trim spaces nor add the prefix.
void tst_SpeciesConstants::findTakesOnlyAConstantExactly_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("lower case") << "species_starly";
    QTest::newRow("the name") << "Starly";
    QTest::newRow("no prefix") << "STARLY";
    QTest::newRow("trailing space") << "SPECIES_STARLY ";
    QTest::newRow("empty") << "";
}

void tst_SpeciesConstants::findTakesOnlyAConstantExactly() {
    QFETCH(QString, text);
    QCOMPARE(SpeciesConstants::find(text.toStdString()), -1);
}

QTEST_GUILESS_MAIN(tst_SpeciesConstants)
#include "tst_SpeciesConstants.moc"
