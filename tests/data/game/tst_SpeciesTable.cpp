// The species table: each number's name as the games spell it, the former name
// still read as input, and the constant of the disassembly projects, each found
// again from its text.
#include "data/game/SpeciesTable.h"

#include <QTest>

#include <algorithm>
#include <set>
#include <string>

using namespace fernwick;

// Checks SpeciesTable in both directions, number to text and text to number, with -1 expected
// where a text matches nothing. Each slot ending in _data fills a table of rows, and Qt Test then
// runs the slot of the same name without that ending once per row, which fetches the columns by
// name and type. Two slots have no rows and walk the whole table themselves, so a slip at a number
// no sample row names still shows. The slots share no state, so each can be run alone.
class tst_SpeciesTable : public QObject {
    Q_OBJECT

private slots:
    void names_data();
    void names();
    void namesAreUniquePlainAndShort();
    void findPrefix_data();
    void findPrefix();
    void wholeNameWinsOverLongerNames_data();
    void wholeNameWinsOverLongerNames();
    void findName_data();
    void findName();
    void gamesSpellingWithTheFormerName_data();
    void gamesSpellingWithTheFormerName();
    void constantOfNumber_data();
    void constantOfNumber();
    void everyConstantIsFoundAsItsNumber();
    void findConstantTakesOnlyAConstantExactly_data();
    void findConstantTakesOnlyAConstantExactly();
};

void tst_SpeciesTable::names_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");

    QTest::newRow("0, the placeholder") << 0 << "??????????";
    QTest::newRow("1") << 1 << "Bulbasaur";
    QTest::newRow("16") << 16 << "Pidgey";
    QTest::newRow("122") << 122 << "Mr. Mime";
    QTest::newRow("233") << 233 << "Porygon2";
    QTest::newRow("474") << 474 << "Porygon-Z";
    QTest::newRow("493, the last") << 493 << "Arceus";
}

void tst_SpeciesTable::names() {
    QFETCH(int, number);
    QFETCH(QString, name);
    QCOMPARE(QString::fromUtf8(SpeciesTable::name(number)), name);
}

void tst_SpeciesTable::namesAreUniquePlainAndShort() {
    // The loops here and in the other slots stop at NameCount, so a shortened table would pass
    // with fewer names tested if the count were not pinned. 494 is the numbers 0 to 493, the
    // placeholder included.
    QCOMPARE(SpeciesTable::NameCount, 494);
    std::set<std::string> seen;
    for (SpeciesNumber number = 0; number < SpeciesTable::NameCount; ++number) {
        const std::string_view name = SpeciesTable::name(number);
        // The length is measured on the decoded text, not on the bytes: Farfetch’d is 12 bytes in
        // UTF-8, because its apostrophe takes three, but 10 characters here, just within the
        // limit.
        const QString shown = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        // QVERIFY2 takes a C string as its message, so passing name.data() relies on a zero byte
        // following the text of each view.
        QVERIFY2(shown.size() >= 3 && shown.size() <= 10, name.data());
        // Plain ASCII but for the signs of the two Nidoran and the apostrophe of Farfetch’d.
        const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return c > ' ' - 1 && c < 0x7F; });
        // The equality works both ways: a plain ASCII name at 29, 32 or 83 fails just as a sign in
        // another name does. A byte of a multi-byte character is negative where char is signed and
        // fails the lower bound; where char is unsigned it fails the upper one.
        QVERIFY2(ascii == (number != 29 && number != 32 && number != 83), name.data());
        QVERIFY2(seen.insert(std::string(name)).second, name.data());
        // Every name is found again as itself, at its own number.
        QCOMPARE(SpeciesTable::findName(name), number);
    }
}

// The rows fix an order of precedence: a whole name, in any case, wins; otherwise the first
// species in table order whose present or former name begins with the text.
void tst_SpeciesTable::findPrefix_data() {
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("number");

    QTest::newRow("p: the first in table order") << "p" << 16;
    QTest::newRow("P") << "P" << 16;
    QTest::newRow("pika") << "pika" << 25;
    QTest::newRow("PiKa") << "PiKa" << 25;
    QTest::newRow("arc: Arcanine before Arceus") << "arc" << 59;
    QTest::newRow("porygon") << "porygon" << 137;
    // Mewtwo is 150 and Mew 151, so a plain walk for the first match would stop at 150. The row
    // holds only if whole names are tried before beginnings.
    QTest::newRow("mew: the whole name before Mewtwo") << "mew" << 151;
    QTest::newRow("MEW") << "MEW" << 151;
    QTest::newRow("mewt") << "mewt" << 150;
    QTest::newRow("pidgeot: the whole name before Pidgeotto") << "pidgeot" << 18;
    QTest::newRow("pidgeo") << "pidgeo" << 17;
    QTest::newRow("nidoran: no whole name, the first in table order") << "nidoran" << 29;
    // No present name begins this way, since Porygon2 has no space. The row also shows that the
    // text is not trimmed: without its space it would be the whole name Porygon and give 137.
    QTest::newRow("porygon and a space: the former name Porygon 2") << "porygon " << 233;
    QTest::newRow("porygon2") << "porygon2" << 233;
    QTest::newRow("shell: Shellder, then the former Shellgon") << "shell" << 90;
    QTest::newRow("shellg: only the former name") << "shellg" << 372;
    QTest::newRow("porygon-") << "porygon-" << 474;
    QTest::newRow("mr.") << "mr." << 122;
    // An empty text begins every name, so the first row of the table answers. findName, which
    // wants a whole name, gives -1 for the same text.
    QTest::newRow("empty: the placeholder") << "" << 0;
    QTest::newRow("?") << "?" << 0;
    QTest::newRow("no such beginning") << "zz" << -1;
    QTest::newRow("longer than the name") << "pidgeyy" << -1;
}

void tst_SpeciesTable::findPrefix() {
    QFETCH(QString, prefix);
    QFETCH(int, number);
    QCOMPARE(SpeciesTable::findPrefix(prefix.toStdString()), number);
}

// Every species whose name begins another's, found as itself whichever comes
// first in the table, in the table's case and in lower case.
void tst_SpeciesTable::wholeNameWinsOverLongerNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");
    for (int number = 0; number < SpeciesTable::NameCount; ++number) {
        const std::string_view name = SpeciesTable::name(number);
        for (int other = 0; other < SpeciesTable::NameCount; ++other) {
            const std::string_view longer = SpeciesTable::name(other);
            // The match is on bytes with their case, which is enough here because both texts come
            // from the table. The test on size leaves out names of equal length, so only a
            // strictly longer name counts.
            if (other != number && longer.size() > name.size() && longer.starts_with(name)) {
                const QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
                QTest::addRow("%s", name.data()) << text << number;
                // One longer name is enough to earn a row. Porygon gets its row from Porygon2 at
                // 233, and without the break Porygon-Z at 474 would add the same row again.
                break;
            }
        }
    }
}

void tst_SpeciesTable::wholeNameWinsOverLongerNames() {
    QFETCH(QString, name);
    QFETCH(int, number);
    QCOMPARE(SpeciesTable::findPrefix(name.toStdString()), number);
    QCOMPARE(SpeciesTable::findPrefix(name.toLower().toStdString()), number);
}

// Unlike findPrefix, findName wants the text to be complete. Case is ignored and the former name
// counts as much as the present one, but a trailing space is not trimmed and makes the lookup
// fail.
void tst_SpeciesTable::findName_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");

    QTest::newRow("pidgey") << "pidgey" << 16;
    QTest::newRow("PIDGEY") << "PIDGEY" << 16;
    QTest::newRow("a beginning only") << "pidge" << -1;
    QTest::newRow("mr. mime") << "mr. mime" << 122;
    QTest::newRow("mr.mime, the former name") << "mr.mime" << 122;
    QTest::newRow("porygon 2, the former name") << "porygon 2" << 233;
    QTest::newRow("shellgon, the former name") << "shellgon" << 372;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("a trailing space") << "Pidgey " << -1;
}

void tst_SpeciesTable::findName() {
    QFETCH(QString, text);
    QFETCH(int, number);
    QCOMPARE(SpeciesTable::findName(text.toStdString()), number);
}

// Where the name Fernwick showed was not the games' spelling: the games' is shown,
// the former one is found as the same species, and either names it whole.
void tst_SpeciesTable::gamesSpellingWithTheFormerName_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("former");
    QTest::newRow("Nidoran female") << 29 << QString::fromUtf8("Nidoran\u2640") << "Nidoran-F";
    QTest::newRow("Nidoran male") << 32 << QString::fromUtf8("Nidoran\u2642") << "Nidoran-M";
    QTest::newRow("Farfetch'd") << 83 << QString::fromUtf8("Farfetch\u2019d") << "Farfetch'd";
    QTest::newRow("Mr. Mime") << 122 << "Mr. Mime" << "Mr.Mime";
    QTest::newRow("Porygon2") << 233 << "Porygon2" << "Porygon 2";
    // The two spellings differ only in case, so the lookups, which ignore case, cannot tell them
    // apart. Only the comparisons with name and formerName show which spelling is stored where.
    QTest::newRow("Ho-Oh") << 250 << "Ho-Oh" << "Ho-oh";
    QTest::newRow("Shelgon") << 372 << "Shelgon" << "Shellgon";
    // A species with a single spelling gives that same text as its former name, not an empty one,
    // so callers need no special case.
    QTest::newRow("unchanged") << 396 << "Starly" << "Starly";
}

void tst_SpeciesTable::gamesSpellingWithTheFormerName() {
    QFETCH(int, number);
    QFETCH(QString, name);
    QFETCH(QString, former);
    QCOMPARE(QString::fromUtf8(SpeciesTable::name(number)), name);
    QCOMPARE(QString::fromUtf8(SpeciesTable::formerName(number)), former);
    QCOMPARE(SpeciesTable::findName(former.toStdString()), number);
    QCOMPARE(SpeciesTable::findName(former.toLower().toStdString()), number);
    QCOMPARE(SpeciesTable::findName(name.toStdString()), number);
    // findPrefix must reach the species from the former name as well, as Nidoran-F does for 29,
    // although the name now shown does not begin that way.
    QCOMPARE(SpeciesTable::findPrefix(former.toStdString()), number);
}

// Punctuation cannot stand in a constant, so these rows pick names where the two texts part: the
// female sign becomes _F, and the dot with its space, or the hyphen, becomes one underscore.
void tst_SpeciesTable::constantOfNumber_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("constant");
    QTest::addColumn<QString>("name"); // the same row's name

    QTest::newRow("none") << 0 << "SPECIES_NONE" << "??????????";
    QTest::newRow("first") << 1 << "SPECIES_BULBASAUR" << "Bulbasaur";
    QTest::newRow("female sign") << 29 << "SPECIES_NIDORAN_F" << QString::fromUtf8("Nidoran\u2640");
    QTest::newRow("dot in the name") << 122 << "SPECIES_MR_MIME" << "Mr. Mime";
    QTest::newRow("hyphen in the name") << 250 << "SPECIES_HO_OH" << "Ho-Oh";
    QTest::newRow("Starly") << 396 << "SPECIES_STARLY" << "Starly";
    QTest::newRow("last") << 493 << "SPECIES_ARCEUS" << "Arceus";
}

void tst_SpeciesTable::constantOfNumber() {
    QFETCH(int, number);
    QFETCH(QString, constant);
    QFETCH(QString, name);
    QCOMPARE(QString::fromStdString(std::string(SpeciesTable::constant(number))), constant);
    // Checking the name beside the constant ties the two to one number, so constants shifted by a
    // row against the names would fail here.
    QCOMPARE(QString::fromUtf8(SpeciesTable::name(number)), name);
}

void tst_SpeciesTable::everyConstantIsFoundAsItsNumber() {
    // The set holds views, not copies, so the text of the constants must stay in place until the
    // loop ends.
    std::set<std::string_view> seen;
    for (int number = 0; number < SpeciesTable::NameCount; ++number) {
        const std::string_view constant = SpeciesTable::constant(number);
        QVERIFY2(constant.starts_with("SPECIES_"), constant.data());
        // second is false when the constant was already in the set. Two numbers sharing a constant
        // could not both be found again from it.
        QVERIFY2(seen.insert(constant).second, constant.data());
        QCOMPARE(SpeciesTable::findConstant(constant), number);
    }
}

// Most rows depart in one way from SPECIES_STARLY, the constant of 396. Case counts here, unlike
// in findName, and neither a name nor a constant without its prefix is accepted in its place.
void tst_SpeciesTable::findConstantTakesOnlyAConstantExactly_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("lower case") << "species_starly";
    QTest::newRow("the name") << "Starly";
    QTest::newRow("no prefix") << "STARLY";
    QTest::newRow("trailing space") << "SPECIES_STARLY ";
    QTest::newRow("empty") << "";
}

void tst_SpeciesTable::findConstantTakesOnlyAConstantExactly() {
    QFETCH(QString, text);
    QCOMPARE(SpeciesTable::findConstant(text.toStdString()), -1);
}

// This main runs on a QCoreApplication, so the test needs no display. The .moc file is included
// after the class because Q_OBJECT stands in a .cpp file and the generated code needs the full
// class definition.
QTEST_GUILESS_MAIN(tst_SpeciesTable)
#include "tst_SpeciesTable.moc"
