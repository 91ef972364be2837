// The slots as a table for reading: one row per route and kind that is met, in
// the order given, each slot's species, levels and chance; and each format's
// escaping of the texts it holds.
#include "editor/EncounterTable.h"
#include "tests/editor/RecordValues.h"

#include <QTest>

using namespace fernwick;
using namespace fernwick::RecordValues;

namespace {

// One row of a table with texts that each format must escape.
std::vector<EncounterTable::Row> awkwardRow() {
    return {{7,
             "A <b>\"Cave\"</b>, & | *more*",
             "old rod",
             {{"Mr. Mime", "3-5", 60}, {"(empty)", "0", 30}}}};
}

} // namespace

class tst_EncounterTable : public QObject {
    Q_OBJECT

private slots:
    void rowsPerRouteAndKindThatIsMet();
    void csvQuotesWhatItMust();
    void markdownEscapesItsMarks();
    void htmlEscapesEveryTextAndNeedsNothingOutside();
};

void tst_EncounterTable::rowsPerRouteAndKindThatIsMet() {
    RecordBytes record{};
    put32(record, 0, 30); // walking rate; every water rate stays 0
    for (int slot = 0; slot < 12; ++slot) {
        put32(record, landLevel(slot), static_cast<std::uint32_t>(2 + slot));
        put32(record, landSpecies(slot), 396);
    }
    RecordBytes surfOnly{};
    put32(surfOnly, Surf, 10);
    surfOnly[static_cast<std::size_t>(waterMin(Surf, 0))] = 20;
    surfOnly[static_cast<std::size_t>(waterMax(Surf, 0))] = 30;
    put32(surfOnly, waterSpecies(Surf, 0), 72);
    const int routes[] = {141, 140};
    const RecordBytes records[] = {surfOnly, record};
    const std::vector<EncounterTable::Row> rows = EncounterTable::rows(routes, records);
    // Route 202 by surf alone; Route 201 on the grass and its nine replacements.
    QCOMPARE(rows.size(), 11u);
    QCOMPARE(rows[0].row, 141);
    QCOMPARE(rows[0].kind, std::string("surf"));
    QCOMPARE(rows[0].cells.size(), 5u);
    QCOMPARE(rows[0].cells[0].species, std::string("Tentacool"));
    QCOMPARE(rows[0].cells[0].levels, std::string("20-30"));
    QCOMPARE(rows[0].cells[0].percent, 60);
    QCOMPARE(rows[0].cells[1].species, std::string("(empty)"));
    QCOMPARE(rows[1].route, std::string("Route 201"));
    QCOMPARE(rows[1].kind, std::string("grass"));
    QCOMPARE(rows[1].cells.size(), 12u);
    QCOMPARE(rows[1].cells[11].levels, std::string("13"));
    QCOMPARE(rows[1].cells[11].percent, 1);
    // Slots 3 and 4 by day, at their grass slots' levels.
    QCOMPARE(rows[3].kind, std::string("day"));
    QCOMPARE(rows[3].cells[0].levels, std::string("4"));
    QCOMPARE(rows[3].cells[1].percent, 10);
}

void tst_EncounterTable::csvQuotesWhatItMust() {
    const std::string text = EncounterTable::csv(awkwardRow());
    const std::string line = text.substr(text.find("\r\n") + 2);
    QCOMPARE(
        QString::fromStdString(line),
        QString("7,\"A <b>\"\"Cave\"\"</b>, & | *more*\",old rod,Mr. Mime,3-5,60%,(empty),0,30%") +
            QString(",,,").repeated(10) + "\r\n");
}

void tst_EncounterTable::markdownEscapesItsMarks() {
    const std::string text = EncounterTable::markdown(awkwardRow());
    QVERIFY(text.find("| 7 | A \\<b>\"Cave\"\\</b>, & \\| \\*more\\* | old rod | Mr. Mime (3-5, "
                      "60%) | (empty) (0, 30%) |") != std::string::npos);
    // Every line has the same number of unescaped bars: 16.
    for (const QString& line : QString::fromStdString(text).split('\n', Qt::SkipEmptyParts)) {
        QCOMPARE(line.count('|') - line.count("\\|"), 16);
    }
}

void tst_EncounterTable::htmlEscapesEveryTextAndNeedsNothingOutside() {
    const std::string text = EncounterTable::html(awkwardRow(), "Cave & <Co>");
    QVERIFY(text.starts_with("<!DOCTYPE html>"));
    QVERIFY(text.find("<title>Cave &amp; &lt;Co&gt;</title>") != std::string::npos);
    QVERIFY(text.find("A &lt;b&gt;&quot;Cave&quot;&lt;/b&gt;, &amp; | *more*") !=
            std::string::npos);
    QVERIFY(text.find("<b>") == std::string::npos);
    for (const char* outside : {"src=", "href=", "http", "@import", "url("}) {
        QVERIFY2(text.find(outside) == std::string::npos, outside);
    }
}

QTEST_GUILESS_MAIN(tst_EncounterTable)
#include "tst_EncounterTable.moc"
