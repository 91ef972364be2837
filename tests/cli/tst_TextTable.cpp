// The command line's tables: cells padded to the widest of their column,
// counted in characters (so "Pokémon" pads as seven), left or right as the
// column says, columns two spaces apart, the last one not padded and no line
// ending in spaces.
#include "cli/TextTable.h"

#include <QTest>
#include <sstream>
#include <string>

using namespace fernwick;
using Align = TextTable::Align;

class tst_TextTable : public QObject {
    Q_OBJECT

private slots:
    void linesUpItsColumns_data();
    void linesUpItsColumns();
};

void tst_TextTable::linesUpItsColumns_data() {
    QTest::addColumn<QString>("indent");
    QTest::addColumn<bool>("withEmptyLastCell");
    QTest::addColumn<QString>("expected");
    QTest::newRow("as the commands print it")
        << "" << false
        << "row  name       chance\n"
           "  7  Pokémon    20%\n"
           "140  Route 201  5%\n";
    QTest::newRow("indented") << "    " << false
                              << "    row  name       chance\n"
                                 "      7  Pokémon    20%\n"
                                 "    140  Route 201  5%\n";
    // The empty last cell leaves no spaces behind, whatever its column's width.
    QTest::newRow("an empty last cell")
        << "" << true
        << "row  name       chance\n"
           "  7  Pokémon    20%\n"
           "140  Route 201  5%\n"
           "  1  Twinleaf\n";
}

void tst_TextTable::linesUpItsColumns() {
    QFETCH(QString, indent);
    QFETCH(bool, withEmptyLastCell);
    QFETCH(QString, expected);
    TextTable table({{"row", Align::Right}, {"name"}, {"chance"}});
    table.addRow({"7", "Pok\u00e9mon  ", "20%"}); // a name with spaces of its own keeps them
    table.addRow({"140", "Route 201", "5%"});
    if (withEmptyLastCell)
        table.addRow({"1", "Twinleaf"}); // the missing cell is empty
    std::ostringstream out;
    table.print(out, indent.toStdString());
    QCOMPARE(QString::fromStdString(out.str()), expected);
}

QTEST_GUILESS_MAIN(tst_TextTable)
#include "tst_TextTable.moc"
