// The names of the boxes that warnings and tooltips write: the frame's caption,
// the heading and the slot, for boxes of every kind of group of the layout.
#include "editor/FieldCaptions.h"

#include <QTest>

using namespace fernwick;

// QtTest pairs a slot with the slot of the same name ending in _data: boxCaption runs once for
// each row boxCaption_data adds, and every row is a box given by its control array and index.
class tst_FieldCaptions : public QObject {
    Q_OBJECT

private slots:
    void boxCaption_data();
    void boxCaption();
};

void tst_FieldCaptions::boxCaption_data() {
    QTest::addColumn<int>("array");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");

    // The array travels as an int because the "array" column is one; boxCaption casts it back. The
    // caption is a UTF-16 literal, so the accented É of the radar heading does not depend on the
    // source file's encoding.
    const auto row = [](const char* name, ControlArray array, int index, const char16_t* caption) {
        QTest::newRow(name) << static_cast<int>(array) << index << QString::fromUtf16(caption);
    };
    row("walking rate", ControlArray::txtEncRateWalk, 0, u"ENCOUNTER RATE, Walk");
    row("super rod rate", ControlArray::txtEncRateSR, 0, u"ENCOUNTER RATE, Super Rod");
    row("first walking slot", ControlArray::cboPokeAll, 0, u"WALK [ALL TIME], slot 1");
    row("last walking level", ControlArray::txtLevelAll, 11, u"WALK [ALL TIME], slot 12");
    row("first swarm box", ControlArray::cboPokeTime, 0, u"WALK [SWARM], slot 1");
    // This array holds two boxes per group: index 3 is 2 * 1 + 1, so the second box of the second
    // group, DAY.
    row("day's second box", ControlArray::cboPokeTime, 3, u"WALK [DAY], slot 2");
    row("night's first box", ControlArray::cboPokeTime, 4, u"WALK [NIGHT], slot 1");
    row("radar's last box", ControlArray::cboPokePR, 3, u"WALK [POK\u00E9RADAR], slot 4");
    // The dongle boxes go in pairs by game too: index 1 is the second of the first pair, index 8
    // the first of the fifth.
    row("ruby's second box", ControlArray::cboPokeDongle, 1, u"WALK [DONGLE], RUBY, slot 2");
    row("leaf green's first box", ControlArray::cboPokeDongle, 8, u"WALK [DONGLE], LEAF GREEN, slot 1");
    row("surf species", ControlArray::cboPokeSurf, 2, u"SURF, slot 3");
    row("old rod lowest level", ControlArray::txtLevelMinOR, 4, u"OLD ROD, slot 5");
    row("super rod highest level", ControlArray::txtLevelMaxSR, 0, u"SUPER ROD, slot 1");
}

void tst_FieldCaptions::boxCaption() {
    QFETCH(int, array);
    QFETCH(int, index);
    QFETCH(QString, caption);
    // The namespace is spelled out because inside this class the bare name boxCaption finds the
    // test slot first.
    QCOMPARE(QString::fromStdString(fernwick::boxCaption({static_cast<ControlArray>(array), index})), caption);
}

QTEST_GUILESS_MAIN(tst_FieldCaptions)
#include "tst_FieldCaptions.moc"
