// The table of control arrays: the keys of the text form that each array fills.
#include "data/record/ControlArrays.h"

#include <QTest>

#include <set>
#include <string>

using namespace fernwick;

class tst_ControlArrays : public QObject {
    Q_OBJECT

private slots:
    void keysNameEachRunOfTheRecordOnce();
};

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
