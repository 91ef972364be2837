// The table of control arrays: how a user calls each box, and the keys of the
// text form that each array fills.
#include "data/record/ControlArrays.h"

#include <QTest>

#include <set>
#include <string>

using namespace fernwick;

class tst_ControlArrays : public QObject {
    Q_OBJECT

private slots:
    void boxCaption_data();
    void boxCaption();
    void keysNameEachRunOfTheRecordOnce();
};

void tst_ControlArrays::boxCaption_data() {
    QTest::addColumn<int>("array");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");

    const auto row = [](const char* name, ControlArray array, int index, const char16_t* caption) {
        QTest::newRow(name) << static_cast<int>(array) << index << QString::fromUtf16(caption);
    };
    row("walking rate", ControlArray::txtEncRateWalk, 0, u"ENCOUNTER RATE, Walk");
    row("super rod rate", ControlArray::txtEncRateSR, 0, u"ENCOUNTER RATE, Super Rod");
    row("first walking slot", ControlArray::cboPokeAll, 0, u"WALK [ALL TIME], slot 1");
    row("last walking level", ControlArray::txtLevelAll, 11, u"WALK [ALL TIME], slot 12");
    row("first swarm box", ControlArray::cboPokeTime, 0, u"WALK [SWARM], slot 1");
    row("day's second box", ControlArray::cboPokeTime, 3, u"WALK [DAY], slot 2");
    row("night's first box", ControlArray::cboPokeTime, 4, u"WALK [NIGHT], slot 1");
    row("radar's last box", ControlArray::cboPokePR, 3, u"WALK [POK\u00E9RADAR], slot 4");
    row("ruby's second box", ControlArray::cboPokeDongle, 1, u"WALK [DONGLE], RUBY, slot 2");
    row("leaf green's first box", ControlArray::cboPokeDongle, 8, u"WALK [DONGLE], LEAF GREEN, slot 1");
    row("surf species", ControlArray::cboPokeSurf, 2, u"SURF, slot 3");
    row("old rod lowest level", ControlArray::txtLevelMinOR, 4, u"OLD ROD, slot 5");
    row("super rod highest level", ControlArray::txtLevelMaxSR, 0, u"SUPER ROD, slot 1");
}

void tst_ControlArrays::boxCaption() {
    QFETCH(int, array);
    QFETCH(int, index);
    QFETCH(QString, caption);
    QCOMPARE(QString::fromStdString(fernwick::boxCaption({static_cast<ControlArray>(array), index})), caption);
}

// Each key of the text form stands for one run of the record: one key per rate,
// per frame and per game; the arrays that share a key are the species and levels
// of one frame, and fill different members of its entries.
void tst_ControlArrays::keysNameEachRunOfTheRecordOnce() {
    std::set<std::pair<std::string, std::string>> members;
    std::set<std::string> keys;
    for (const ControlArrayInfo& info : ControlArrays::Table) {
        for (const ElementGroup& group : info.groups) {
            keys.insert(std::string(group.key));
            const bool fresh = members.emplace(std::string(group.key), std::string(info.member)).second;
            QVERIFY2(fresh, group.key.data());
        }
    }
    const std::set<std::string> expected = {
        "land_rate",  "land_encounters",  "swarms",       "day",             "night",
        "radar",      "ruby",             "sapphire",     "emerald",         "firered",
        "leafgreen",  "surf_rate",        "surf_encounters", "old_rod_rate", "old_rod_encounters",
        "good_rod_rate", "good_rod_encounters", "super_rod_rate", "super_rod_encounters"};
    QCOMPARE(keys, expected);
}

QTEST_GUILESS_MAIN(tst_ControlArrays)
#include "tst_ControlArrays.moc"
