/*
 * Checks the table of species names and its two searches. findName takes a whole name and
 * findPrefix also a beginning; both ignore case and return a species number, or -1 when nothing
 * matches. Where several names share a beginning, findPrefix must prefer a name equal to the text
 * and otherwise take the first in table order. The literal rows show single cases, and loops over
 * all 494 names extend the rules to the whole table.
 */
#include "data/game/SpeciesTable.h"

#include <QTest>

#include <algorithm>
#include <set>
#include <string>

using namespace fernwick;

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
};

void tst_SpeciesTable::names_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");

    QTest::newRow("0, the placeholder") << 0 << "??????????";
    QTest::newRow("1") << 1 << "Bulbasaur";
    QTest::newRow("16") << 16 << "Pidgey";
    QTest::newRow("122") << 122 << "Mr.Mime";
    QTest::newRow("233") << 233 << "Porygon 2";
    QTest::newRow("474") << 474 << "Porygon-Z";
    QTest::newRow("493, the last") << 493 << "Arceus";
}

void tst_SpeciesTable::names() {
    QFETCH(int, number);
    QFETCH(QString, name);
    QCOMPARE(QString::fromUtf8(SpeciesTable::name(number)), name);
}

void tst_SpeciesTable::namesAreUniquePlainAndShort() {
    QCOMPARE(SpeciesTable::NameCount, 494);
    std::set<std::string> seen;
    for (SpeciesNumber number = 0; number < SpeciesTable::NameCount; ++number) {
        const std::string_view name = SpeciesTable::name(number);
        QVERIFY2(name.size() >= 3 && name.size() <= 10, name.data());
        // Allows the bytes 0x20 to 0x7E, space included, which "Porygon 2" needs. A byte above
        // that range fails whether char is signed or not: it is either negative or at least 0x7F.
        QVERIFY2(std::all_of(name.begin(), name.end(), [](char c) { return c > ' ' - 1 && c < 0x7F; }), name.data());
        QVERIFY2(seen.insert(std::string(name)).second, name.data());
        // Every name is found again as itself, at its own number.
        QCOMPARE(SpeciesTable::findName(name), number);
    }
}

// "pidgeo" gives 17, the first match in table order, but "pidgeot" gives 18, because a whole name
// wins over Pidgeotto at 17. The empty text begins every name and so gives row 0, the placeholder,
// rather than -1.
void tst_SpeciesTable::findPrefix_data() {
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("number");

    QTest::newRow("p: the first in table order") << "p" << 16;
    QTest::newRow("P") << "P" << 16;
    QTest::newRow("pika") << "pika" << 25;
    QTest::newRow("PiKa") << "PiKa" << 25;
    QTest::newRow("arc: Arcanine before Arceus") << "arc" << 59;
    QTest::newRow("porygon") << "porygon" << 137;
    QTest::newRow("mew: the whole name before Mewtwo") << "mew" << 151;
    QTest::newRow("MEW") << "MEW" << 151;
    QTest::newRow("mewt") << "mewt" << 150;
    QTest::newRow("pidgeot: the whole name before Pidgeotto") << "pidgeot" << 18;
    QTest::newRow("pidgeo") << "pidgeo" << 17;
    QTest::newRow("nidoran: no whole name, the first in table order") << "nidoran" << 29;
    QTest::newRow("porygon and a space") << "porygon " << 233;
    QTest::newRow("porygon-") << "porygon-" << 474;
    QTest::newRow("mr.") << "mr." << 122;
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
            if (other != number && longer.size() > name.size() && longer.starts_with(name)) {
                const QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
                // The name is passed as an argument to "%s", not as the format, and is read up to
                // its terminating zero.
                QTest::addRow("%s", name.data()) << text << number;
                // One longer name is enough. Without the break, Porygon would get two rows, for
                // Porygon 2 and for Porygon-Z.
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

// Unlike findPrefix, a beginning such as "pidge" finds nothing here, and the empty text gives -1
// instead of the placeholder. A trailing space counts as part of the text.
void tst_SpeciesTable::findName_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");

    QTest::newRow("pidgey") << "pidgey" << 16;
    QTest::newRow("PIDGEY") << "PIDGEY" << 16;
    QTest::newRow("a beginning only") << "pidge" << -1;
    QTest::newRow("mr.mime") << "mr.mime" << 122;
    QTest::newRow("porygon 2") << "porygon 2" << 233;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("a trailing space") << "Pidgey " << -1;
}

void tst_SpeciesTable::findName() {
    QFETCH(QString, text);
    QFETCH(int, number);
    QCOMPARE(SpeciesTable::findName(text.toStdString()), number);
}

QTEST_GUILESS_MAIN(tst_SpeciesTable)
#include "tst_SpeciesTable.moc"
