// A patch checked against the file before anything is written: the changes it
// makes, the values it leaves alone (a value the file holds is never refused, even
// one the window's rules would not let a user type), and every mistake with its
// place, all at once.
#include "data/files/MemoryFile.h"
#include "data/record/RouteTextFields.h"
#include "editor/PatchChecker.h"
#include "tests/cli/RecordPlaces.h"
#include "tests/support/FixtureArchive.h"

#include <QTest>

using namespace fernwick;
using namespace fernwick::RecordPlaces;

namespace {

// Route 201 (row 140) and Route 202 (row 141) hold plain values; Route 203 (row
// 142) as well, but with values no box would take: a land rate of 1000, a grass
// level of 0, species 600 and a surf slot whose lowest level (50) is above its
// highest (40).
Bytes patchedArchive() {
    // All three rows start from the same plain route, and the odd values of row 142 are put over
    // it afterwards; the other order would wipe them out.
    Bytes bytes = FixtureArchive().bytes();
    putPlainRoute(bytes, 140);
    putPlainRoute(bytes, 141);
    putPlainRoute(bytes, 142);
    put32(bytes, 142, LandRate, 1000);
    put32(bytes, 142, landLevel(0), 0);
    put32(bytes, 142, landSpecies(1), 600);
    // Water levels take one byte each, unlike the rates, walking levels and species, which are
    // written as 32 bits.
    put8(bytes, 142, waterMin(Surf, 0), 50);
    put8(bytes, 142, waterMax(Surf, 0), 40);
    return bytes;
}

// Each call builds its own archive, so no test sees another's file. The file has to be identified
// before the check, which takes both, and it is gone by the time the caller reads the result.
PatchCheck checked(const QByteArray& patch) {
    MemoryFile file(patchedArchive());
    const EncounterFile found = EncounterFile::identify(file, "archive");
    return PatchChecker::check(patch.toStdString(), file, found);
}

// "row 140 land_rate 30 45", one line per change, to compare whole lists.
QStringList changesOf(const PatchCheck& check) {
    QStringList lines;
    for (const RouteChange& route : check.routes) {
        for (const FieldChange& change : route.changes) {
            // The change holds an index into the table of fields; path() turns it into the wording
            // a patch uses, such as land_encounters[0].species.
            const TextField& field = RouteTextFields::fields().at(static_cast<std::size_t>(change.field));
            // Each arg() fills the lowest marker still open, so the calls must stay in the order
            // row, path, value before, value after.
            lines << QString("row %1 %2 %3 %4")
                         .arg(route.row)
                         .arg(QString::fromStdString(RouteTextFields::path(field)))
                         .arg(change.before)
                         .arg(change.after);
        }
    }
    return lines;
}

// A mistake about the patch as a whole has an empty place, so its line begins with ": ", as some
// rows of refusedPatch_data expect.
QStringList mistakesOf(const PatchCheck& check) {
    QStringList lines;
    for (const Mistake& mistake : check.mistakes) {
        lines << QString::fromStdString(mistake.place + ": " + mistake.reason);
    }
    return lines;
}

// Twelve entries of which only the one at `index` is given.
QByteArray landList(int index, const QByteArray& entry) {
    // A null entry leaves its slot alone, so an entry at index 1 gives [null,{...},null,...] and
    // can change slot 2 only.
    QByteArray list = "[";
    for (int i = 0; i < 12; ++i) {
        // The comma goes before every entry but the first, since JSON allows none at either end of
        // a list.
        list += (i > 0 ? "," : "") + (i == index ? entry : QByteArray("null"));
    }
    return list + "]";
}

// The same for the five slots of a water list.
QByteArray waterList(int index, const QByteArray& entry) {
    QByteArray list = "[";
    for (int i = 0; i < 5; ++i) {
        list += (i > 0 ? "," : "") + (i == index ? entry : QByteArray("null"));
    }
    return list + "]";
}

} // namespace

// The tests hand a patch to checked() and compare the result as lines of text, which lets one
// comparison cover the number of changes or mistakes, their order and their contents.
class tst_PatchChecker : public QObject {
    Q_OBJECT

private slots:
    void acceptedPatch_data();
    void acceptedPatch();
    void refusedPatch_data();
    void refusedPatch();
    void everyMistakeAtOnceAndNoChanges();
    void changedRouteKeepsTheRecordItWasCheckedAgainst();
    void largePatchIsReadWhole();
    void givenFieldsChangedOrNot();
};

// The expected lines name the row, the field, the value in the file and the new one. Within a
// route they follow the table of fields, not the order in which the patch gives its keys.
void tst_PatchChecker::acceptedPatch_data() {
    QTest::addColumn<QByteArray>("patch");
    QTest::addColumn<QStringList>("changes");

    QTest::newRow("a rate") << QByteArray(R"({"routes": [{"row": 140, "land_rate": 45}]})")
                            << QStringList{"row 140 land_rate 30 45"};
    // The head of an export may stay in a patch, null members of its source included; only the
    // route's key leads to a change.
    QTest::newRow("the whole export head") << QByteArray(R"({"format": "fernwick-encounters", "version": 1,
        "source": {"file": "x.narc", "game": null, "code": null}, "routes": [{"row": 140, "surf_rate": 0}]})")
                                           << QStringList{"row 140 surf_rate 10 0"};
    // The raw string is closed around landList and reopened after it, so the pieces join into one
    // JSON text.
    QTest::newRow("species by constant")
        << QByteArray(R"({"routes": [{"row": 140, "land_encounters": )" + landList(0, R"({"species": "SPECIES_BIDOOF"})") + "}]}")
        << QStringList{"row 140 land_encounters[0].species 396 399"};
    // Names are matched without regard to case, and the null keeps the second swarm species as it
    // is.
    QTest::newRow("species by name in any case")
        << QByteArray(R"({"routes": [{"row": 140, "swarms": ["bIdOoF", null]}]})")
        << QStringList{"row 140 swarms[0] 84 399"};
    // 493 is the highest species number taken; refusedPatch_data has 494 turned away.
    QTest::newRow("species by number") << QByteArray(R"({"routes": [{"row": 140, "radar": [null, null, null, 493]}]})")
                                       << QStringList{"row 140 radar[3] 26 493"};
    // A name is enough to find the row, here in lower case.
    QTest::newRow("the name of a row instead of the row")
        << QByteArray(R"({"routes": [{"name": "route 202", "old_rod_rate": 0}]})")
        << QStringList{"row 141 old_rod_rate 25 0"};
    QTest::newRow("row and its name") << QByteArray(R"({"routes": [{"row": 140, "name": "Route 201", "night": [1, 2]}]})")
                                      << QStringList{"row 140 night[0] 163 1", "row 140 night[1] 164 2"};
    // 4294967295 is 2^32 - 1, the most a 32-bit field holds. The fields of the forms have no
    // narrower limit, unlike a rate, which ends at 255.
    QTest::newRow("the highest a form's field holds")
        << QByteArray(R"({"routes": [{"row": 140, "rate_form3": 4294967295, "unown_table": 7}]})")
        << QStringList{"row 140 rate_form3 0 4294967295", "row 140 unown_table 0 7"};
    // The patch gives level_min before level_max, but the changes come the other way round, in the
    // order of the fields. Both ends of the range are taken: 0 and 255 for rates, 1 and 100 for
    // levels.
    QTest::newRow("lowest and highest values a box takes")
        << QByteArray(R"({"routes": [{"row": 140, "land_rate": 255, "good_rod_rate": 0, "land_encounters": )" +
                      landList(4, R"({"level": 100})") + R"(, "surf_encounters": )" +
                      waterList(2, R"({"level_min": 1, "level_max": 100})") + "}]}")
        << QStringList{"row 140 land_rate 30 255", "row 140 land_encounters[4].level 6 100",
                       "row 140 surf_encounters[2].level_max 40 100", "row 140 surf_encounters[2].level_min 30 1",
                       "row 140 good_rod_rate 50 0"};
    // The slot goes from 20-30 to 60-70. Its order can be judged only once both levels are known:
    // measured against the old maximum of 30, the new minimum of 60 would be refused.
    QTest::newRow("both levels of a slot moved past each other")
        << QByteArray(R"({"routes": [{"row": 140, "surf_encounters": )" +
                      waterList(0, R"({"level_min": 60, "level_max": 70})") + "}]}")
        << QStringList{"row 140 surf_encounters[0].level_max 30 70", "row 140 surf_encounters[0].level_min 20 60"};
    // Doduo is given once by constant and once by name. Both mean 84, which both swarm fields hold
    // already, so species are compared by number and not by how they are written.
    QTest::newRow("values equal to the file's are no change")
        << QByteArray(R"({"routes": [{"row": 140, "land_rate": 30, "swarms": ["SPECIES_DODUO", "Doduo"],
            "land_encounters": )" + landList(0, R"({"level": 2, "species": 396})") + "}]}")
        << QStringList{};
    // Each of these values breaks a rule for new values, but each equals what row 142 holds.
    // Routes taken from an odd file can thus be given back as they are.
    QTest::newRow("stored values no box would take are kept")
        << QByteArray(R"({"routes": [{"row": 142, "land_rate": 1000, "land_encounters": [{"level": 0}, {"species": 600},
            null, null, null, null, null, null, null, null, null, null],
            "surf_encounters": [{"level_min": 50, "level_max": 40}, null, null, null, null]}]})")
        << QStringList{};
    // The species goes from 72 to 73 while the levels remain 50 and 40: the order of a slot is
    // judged only when one of its levels changes.
    QTest::newRow("a slot out of order stays so while its levels are not changed")
        << QByteArray(R"({"routes": [{"row": 142, "surf_encounters": )" + waterList(0, R"({"species": "Tentacruel"})") +
                      "}]}")
        << QStringList{"row 142 surf_encounters[0].species 72 73"};
    // Raising the maximum from 40 to 50 makes it equal to the minimum, which is enough to be in
    // order.
    QTest::newRow("a slot out of order put in order by its maximum")
        << QByteArray(R"({"routes": [{"row": 142, "surf_encounters": )" + waterList(0, R"({"level_max": 50})") + "}]}")
        << QStringList{"row 142 surf_encounters[0].level_max 40 50"};
    // Routes keep the order of the patch, although fields within a route do not.
    QTest::newRow("two routes, in the patch's order")
        << QByteArray(R"({"routes": [{"row": 141, "land_rate": 1}, {"row": 140, "land_rate": 2}]})")
        << QStringList{"row 141 land_rate 30 1", "row 140 land_rate 30 2"};
    // A patch with nothing to do is still a good patch: no mistakes and no changes.
    QTest::newRow("no routes") << QByteArray(R"({"routes": []})") << QStringList{};
    QTest::newRow("version 2, the day species under day")
        << QByteArray(R"({"version": 2, "routes": [{"row": 140, "day": [1, 2]}]})")
        << QStringList{"row 140 day[0] 16 1", "row 140 day[1] 19 2"};
    // The key "morning" leads to the same fields as "day"; the null leaves day[0] at 16.
    QTest::newRow("version 1, the day species under their old name")
        << QByteArray(R"({"version": 1, "routes": [{"row": 140, "morning": [null, 2]}]})")
        << QStringList{"row 140 day[1] 19 2"};
    // Slots past the end of a short list keep their values, just as if null were written for them.
    // Here radar is given first and listed last, again by the order of the fields.
    QTest::newRow("a short list changes the first slots")
        << QByteArray(R"({"routes": [{"row": 140, "radar": [1, 2], "land_encounters": [{"level": 9}]}]})")
        << QStringList{"row 140 land_encounters[0].level 2 9", "row 140 radar[0] 25 1", "row 140 radar[1] 25 2"};
    QTest::newRow("an empty list changes nothing") << QByteArray(R"({"routes": [{"row": 140, "radar": []}]})")
                                                   << QStringList{};
    // An id alone finds the row, as a name does.
    QTest::newRow("the route by its id") << QByteArray(R"({"routes": [{"id": "route_202", "old_rod_rate": 0}]})")
                                         << QStringList{"row 141 old_rod_rate 25 0"};
    // The former name belongs to two routes and is refused when it stands alone. Here the row
    // settles which one is meant, and the name only has to fit it.
    QTest::newRow("row, id and a former name together")
        << QByteArray(R"({"routes": [{"row": 5, "id": "oreburgh_mine_b1f", "name": "Oreburgh Mine"}]})")
        << QStringList{};
    // These keys are known and passed over, while a key the checker does not know is a mistake.
    // The land rate shows that the rest of the route is still read.
    QTest::newRow("the community's keys that change nothing")
        << QByteArray(R"({"routes": [{"row": 140, "map_category": {"map_type": "field", "map_number": 9},
            "elusive_rod_encounter": 1, "daily_encounters": [], "land_rate": 1}]})")
        << QStringList{"row 140 land_rate 30 1"};
    // An empty slot may hold level 0, as the games' unused slots do, with its
    // species given before or after the level.
    QTest::newRow("an emptied grass slot at level 0")
        << QByteArray(R"({"routes": [{"row": 140, "land_encounters": )" +
                      landList(0, R"({"level": 0, "species": "SPECIES_NONE"})") + "}]}")
        << QStringList{"row 140 land_encounters[0].level 2 0", "row 140 land_encounters[0].species 396 0"};
    // The species comes before the levels here and after the level in the grass row above. Level 0
    // is allowed in both, so whether the slot ends up empty must be settled before its levels are
    // judged.
    QTest::newRow("an emptied water slot at levels 0 to 0")
        << QByteArray(R"({"routes": [{"row": 140, "surf_encounters": )" +
                      waterList(3, R"({"species": 0, "level_max": 0, "level_min": 0})") + "}]}")
        << QStringList{"row 140 surf_encounters[3].level_max 45 0", "row 140 surf_encounters[3].level_min 35 0",
                       "row 140 surf_encounters[3].species 72 0"};
    // What counts is the value and not its spelling: 45.0 is 45 and 2.5e2 is 250, while 4.5 is
    // refused.
    QTest::newRow("a whole number written with a fraction or an exponent")
        << QByteArray(R"({"routes": [{"row": 140, "land_rate": 45.0, "radar": [2.5e2, null, null, null]}]})")
        << QStringList{"row 140 land_rate 30 45", "row 140 radar[0] 25 250"};
}

void tst_PatchChecker::acceptedPatch() {
    QFETCH(QByteArray, patch);
    QFETCH(QStringList, changes);
    const PatchCheck check = checked(patch);
    // The mistakes are compared first, so a patch refused by error fails with its reasons on show
    // rather than with a bare missing change.
    QCOMPARE(mistakesOf(check), QStringList{});
    QCOMPARE(changesOf(check), changes);
}

// An expected text is the place, a colon and the reason. Several mistakes are separated by line
// breaks, and "..." at the end asks for a comparison of the start only.
void tst_PatchChecker::refusedPatch_data() {
    QTest::addColumn<QByteArray>("patch");
    QTest::addColumn<QString>("mistake");

    QTest::newRow("not JSON") << QByteArray("{\"routes\": [\n  {\"row\": 140,, }]}")
                              << "line 2, column 15: syntax error...";
    // White space alone counts as empty and gets its own message instead of the parser's.
    QTest::newRow("empty") << QByteArray(" \n")
                           << ": the patch is empty; it should be a JSON object with a list of routes";
    QTest::newRow("a list, not an object") << QByteArray("[]") << ": a list where an object with a list of routes belongs";
    QTest::newRow("no routes") << QByteArray(R"({"version": 1})") << "routes: missing: a patch lists its routes under \"routes\"";
    QTest::newRow("routes not a list") << QByteArray(R"({"routes": {}})") << "routes: an object where a list of routes belongs";
    // One letter is missing from "routes", close enough for a suggestion. The next row has no near
    // key and gets the list of valid keys instead.
    QTest::newRow("unknown key of the patch")
        << QByteArray(R"({"routes": [], "route": []})")
        << "route: a patch has no key \"route\"; did you mean \"routes\"?";
    QTest::newRow("unknown key of the patch, nothing close")
        << QByteArray(R"({"routes": [], "comment": []})")
        << "comment: a patch has no key \"comment\"; it holds format, version, source and routes";
    QTest::newRow("another format") << QByteArray(R"({"format": "other", "routes": []})")
                                    << "format: the text \"other\" is not \"fernwick-encounters\"";
    // 3 is the first version past the range of 1 to 2, which the message spells out.
    QTest::newRow("a later version") << QByteArray(R"({"version": 3, "routes": []})")
                                     << "version: Fernwick reads versions 1 to 2 of its format, not 3";
    // Nothing tells whether 3 or 4 was meant, so neither is taken silently.
    QTest::newRow("a key given twice") << QByteArray(R"({"routes": [{"row": 140, "land_rate": 3, "land_rate": 4}]})")
                                       << "routes[0].land_rate: the key is given twice in one object";
    // Places count from 0, as an index does, so the first route is routes[0].
    QTest::newRow("a route that is no object") << QByteArray(R"({"routes": [140]})")
                                               << "routes[0]: 140 where a route object belongs";
    QTest::newRow("neither row nor name") << QByteArray(R"({"routes": [{"land_rate": 3}]})")
                                          << "routes[0]: a route gives its \"row\", its \"name\" or its \"id\"";
    // Rows go from 0 to 182, so 183 is the first past the end.
    QTest::newRow("row 183") << QByteArray(R"({"routes": [{"row": 183}]})")
                             << "routes[0].row: there is no row 183: the rows go from 0 to 182";
    // The number must still be signed when it is checked, or the message would show a large
    // positive row instead of -1.
    QTest::newRow("negative row") << QByteArray(R"({"routes": [{"row": -1}]})")
                                  << "routes[0].row: there is no row -1: the rows go from 0 to 182";
    // Text made of digits is not turned into a number, for rows as for rates.
    QTest::newRow("row as text") << QByteArray(R"({"routes": [{"row": "140"}]})")
                                 << "routes[0].row: the text \"140\" is not a row number";
    // Picking one of the two rows would be a guess, so the message lists both and names the ways
    // to tell them apart.
    QTest::newRow("ambiguous name")
        << QByteArray(R"({"routes": [{"name": "Oreburgh Mine", "land_rate": 3}]})")
        << "routes[0].name: \"Oreburgh Mine\" was the name of 2 routes, rows 5, 6; give the row, the id or "
           "today's name instead";
    QTest::newRow("unknown name") << QByteArray(R"({"routes": [{"name": "Pallet Town"}]})")
                                  << "routes[0].name: no route \"Pallet Town\"; the command routes lists them";
    // The suggestion gives name, id and row together, so any of the three can be copied into the
    // patch.
    QTest::newRow("a name close to one") << QByteArray(R"({"routes": [{"name": "rout 201"}]})")
                                         << "routes[0].name: no route \"rout 201\"; did you mean Route 201 "
                                            "(route_201, row 140)?";
    // Ids get suggestions for near misses as well: this one has a digit too many.
    QTest::newRow("unknown id") << QByteArray(R"({"routes": [{"id": "route_2011"}]})")
                                << "routes[0].id: no route \"route_2011\"; did you mean Route 201 (route_201, row 140)?";
    // The text is recognised as the name of a route, so the answer is that route's id rather than
    // "no route".
    QTest::newRow("a name where the id belongs") << QByteArray(R"({"routes": [{"id": "Route 201"}]})")
                                                 << "routes[0].id: \"Route 201\" is no route id; the id of row 140 "
                                                    "Route 201 is \"route_201\"";
    // Row and id point to different routes, and neither wins over the other; a name that disagrees
    // with the row is treated alike.
    QTest::newRow("id of another row") << QByteArray(R"({"routes": [{"row": 140, "id": "route_202"}]})")
                                       << "routes[0].id: \"route_202\" is not the id of row 140, \"route_201\"";
    // Both keys stand for the same two fields, so giving both would leave two values for each. The
    // mistake is placed at the old key.
    QTest::newRow("both day and its old name")
        << QByteArray(R"({"routes": [{"row": 140, "day": [1, 2], "morning": [3, 4]}]})")
        << "routes[0].morning: \"morning\" is the old name of \"day\"; a route gives one of them";
    QTest::newRow("name of another row") << QByteArray(R"({"routes": [{"row": 140, "name": "Route 202"}]})")
                                         << "routes[0].name: \"Route 202\" is not the name of row 140, \"Route 201\"";
    // One route is given by row and the other by name. They clash because both lead to row 140, so
    // repeats must be looked for after the row is found, not in the text.
    QTest::newRow("a row given twice")
        << QByteArray(R"({"routes": [{"row": 140}, {"name": "Route 201", "land_rate": 1}]})")
        << "routes[1]: row 140 is given already by routes[0]";
    QTest::newRow("unknown key of a route") << QByteArray(R"({"routes": [{"row": 140, "land_rat": 3}]})")
                                            << "routes[0].land_rat: a route has no key \"land_rat\"; did you mean "
                                               "\"land_rate\"?";
    // Spelled letter by letter, "rate_surf" is far from "surf_rate"; the suggestion rests on both
    // having the same words.
    QTest::newRow("a route's key with its words in another order")
        << QByteArray(R"({"routes": [{"row": 140, "rate_surf": 3}]})")
        << "routes[0].rate_surf: a route has no key \"rate_surf\"; did you mean \"surf_rate\"?";
    QTest::newRow("a key close to none") << QByteArray(R"({"routes": [{"row": 140, "weather": 3}]})")
                                         << "routes[0].weather: a route has no key \"weather\"";
    // A key that is not a plain word stands quoted in brackets instead of after a dot. Its line
    // break is written out as \n again, which keeps the mistake on one line.
    QTest::newRow("a key that is no word")
        << QByteArray(R"({"routes": [{"row": 140, "land rate\n": 3}]})")
        << "routes[0][\"land rate\\n\"]: a route has no key \"land rate\\n\"; did you mean \"land_rate\"?";
    // "lvl" is too far from "level" for a suggestion, so the message ends at the unknown member.
    QTest::newRow("unknown member") << QByteArray(R"({"routes": [{"row": 140, "land_encounters": )" +
                                                  landList(1, R"({"lvl": 3})") + "}]}")
                                    << "routes[0].land_encounters[1].lvl: an entry of land_encounters has no member \"lvl\"";
    QTest::newRow("a member with its words in another order")
        << QByteArray(R"({"routes": [{"row": 140, "surf_encounters": [{"min_level": 3}]}]})")
        << "routes[0].surf_encounters[0].min_level: an entry of surf_encounters has no member \"min_level\"; did "
           "you mean \"level_min\"?";
    QTest::newRow("a member misspelt")
        << QByteArray(R"({"routes": [{"row": 140, "good_rod_encounters": [{"specie": 3}]}]})")
        << "routes[0].good_rod_encounters[0].specie: an entry of good_rod_encounters has no member \"specie\"; "
           "did you mean \"species\"?";
    // Four is the most radar holds. A longer list is refused whole, though a shorter one is
    // accepted.
    QTest::newRow("a list too long") << QByteArray(R"({"routes": [{"row": 140, "radar": [1, 2, 3, 4, 5]}]})")
                                     << "routes[0].radar: a list of 5 where a list of up to 4 belongs";
    QTest::newRow("a single value for a list") << QByteArray(R"({"routes": [{"row": 140, "swarms": 84}]})")
                                               << "routes[0].swarms: 84 where a list of up to 2 belongs";
    // The three members of a water slot are species, level_min and level_max; a bare number does
    // not say which is meant.
    QTest::newRow("an entry that is no object")
        << QByteArray(R"({"routes": [{"row": 140, "surf_encounters": [1, null, null, null, null]}]})")
        << "routes[0].surf_encounters[0]: 1 where an object of 3 members belongs";
    // 256 is the first rate too high. Row 142 may keep its stored 1000 because there the patch
    // gives the value the file has.
    QTest::newRow("rate 256") << QByteArray(R"({"routes": [{"row": 140, "land_rate": 256}]})")
                              << "routes[0].land_rate: 256 is above the highest rate, 255";
    QTest::newRow("negative rate") << QByteArray(R"({"routes": [{"row": 140, "super_rod_rate": -1}]})")
                                   << "routes[0].super_rod_rate: -1 is below the lowest rate, 0";
    QTest::newRow("rate as text") << QByteArray(R"({"routes": [{"row": 140, "surf_rate": "45"}]})")
                                  << "routes[0].surf_rate: the text \"45\" is not a number";
    // A fraction is refused rather than rounded, so no rate is written that the patch does not
    // state.
    QTest::newRow("rate with a fraction") << QByteArray(R"({"routes": [{"row": 140, "land_rate": 4.5}]})")
                                          << "routes[0].land_rate: 4.5 is not a whole number";
    // The number is too large for a double, so the parser itself objects. The place is still the
    // path to the member and not a line and column.
    QTest::newRow("a number past every number type")
        << QByteArray(R"({"routes": [{"row": 140, "land_encounters": [null, {"level": 1e999}]}]})")
        << "routes[0].land_encounters[1].level: number overflow parsing '1e999'";
    QTest::newRow("rate true") << QByteArray(R"({"routes": [{"row": 140, "land_rate": true}]})")
                               << "routes[0].land_rate: true is not a number";
    QTest::newRow("level 101") << QByteArray(R"({"routes": [{"row": 140, "land_encounters": )" +
                                             landList(2, R"({"level": 101})") + "}]}")
                               << "routes[0].land_encounters[2].level: 101 is above the highest level, 100";
    // This slot keeps its species, so the exception for empty slots does not apply and the lowest
    // level is 1.
    QTest::newRow("level 0") << QByteArray(R"({"routes": [{"row": 140, "land_encounters": )" +
                                           landList(2, R"({"level": 0})") + "}]}")
                             << "routes[0].land_encounters[2].level: 0 is below the lowest level, 1";
    // Both levels are reported, in the order the patch gives them, unlike changes, which follow
    // the fields.
    QTest::newRow("level 0 in a slot that keeps its species")
        << QByteArray(R"({"routes": [{"row": 140, "surf_encounters": )" +
                      waterList(0, R"({"level_min": 0, "level_max": 0})") + "}]}")
        << "routes[0].surf_encounters[0].level_min: 0 is below the lowest level, 1\n"
           "routes[0].surf_encounters[0].level_max: 0 is below the lowest level, 1";
    // Emptying a slot lifts the lower bound of 1 but not the rule on order: 5 above 0 is still
    // refused.
    QTest::newRow("an empty slot's minimum above its maximum")
        << QByteArray(R"({"routes": [{"row": 140, "surf_encounters": )" +
                      waterList(0, R"({"species": 0, "level_min": 5, "level_max": 0})") + "}]}")
        << "routes[0].surf_encounters[0]: level_min 5 is above level_max 0";
    // The number is 2^64, one more than an unsigned 64-bit integer holds. It is read as a double,
    // hence the exponent in the message, and must not wrap round to 0, which would be a valid
    // rate.
    QTest::newRow("a whole number past 64 bits")
        << QByteArray(R"({"routes": [{"row": 140, "land_rate": 18446744073709551616}]})")
        << "routes[0].land_rate: 1.8446744073709552e+19 is above the highest rate, 255";
    QTest::newRow("a whole number past 64 bits in a form's field")
        << QByteArray(R"({"routes": [{"row": 140, "unown_table": 1e30}]})")
        << "routes[0].unown_table: 1e+30 is above 4294967295, the most its 32 bits hold";
    // The patch, its routes, the route and the radar list are levels 1 to 4. Each [0] after radar
    // adds one, so 61 of them reach level 65, the first past 64, and the check stops there
    // although 70 brackets are open.
    QTest::newRow("lists nested past any patch's depth")
        << QByteArray(R"({"routes": [{"row": 140, "radar": )" + QByteArray(70, '[') + QByteArray(70, ']') + "}]}")
        << "routes[0].radar" + QString("[0]").repeated(61) +
               ": lists and objects nest more than 64 deep here; a patch needs five levels";
    QTest::newRow("water level 101") << QByteArray(R"({"routes": [{"row": 140, "good_rod_encounters": )" +
                                                   waterList(4, R"({"level_max": 101})") + "}]}")
                                     << "routes[0].good_rod_encounters[4].level_max: 101 is above the highest level, 100";
    // Only the minimum is given, so it is measured against the maximum in the file, 35.
    QTest::newRow("minimum above maximum") << QByteArray(R"({"routes": [{"row": 140, "surf_encounters": )" +
                                                         waterList(1, R"({"level_min": 36})") + "}]}")
                                           << "routes[0].surf_encounters[1]: level_min 36 is above level_max 35";
    // The reverse case: a new maximum of 2 meets the stored minimum of 3. The place is the slot
    // and not a member, since the mistake lies between the two.
    QTest::newRow("maximum below minimum") << QByteArray(R"({"routes": [{"row": 140, "old_rod_encounters": )" +
                                                         waterList(3, R"({"level_max": 2})") + "}]}")
                                           << "routes[0].old_rod_encounters[3]: level_min 3 is above level_max 2";
    // Going from 50 to 45 brings the minimum nearer to 40 but not to it. Once a level of the slot
    // changes, the slot has to end in order.
    QTest::newRow("a slot out of order, changed and still out of order")
        << QByteArray(R"({"routes": [{"row": 142, "surf_encounters": )" + waterList(0, R"({"level_min": 45})") + "}]}")
        << "routes[0].surf_encounters[0]: level_min 45 is above level_max 40";
    // 4294967296 is 2^32, one past the highest value, and would become 0 if cut to 32 bits.
    QTest::newRow("a form's field past 32 bits")
        << QByteArray(R"({"routes": [{"row": 140, "rate_form1": 4294967296}]})")
        << "routes[0].rate_form1: 4294967296 is above 4294967295, the most its 32 bits hold";
    QTest::newRow("unknown species") << QByteArray(R"({"routes": [{"row": 140, "swarms": ["Pikachoo", null]}]})")
                                     << "routes[0].swarms[0]: no species \"Pikachoo\"; did you mean Pikachu (SPECIES_PIKACHU, 25)?";
    // Constants are matched by case, unlike names, but the near match is still found and offered.
    QTest::newRow("a constant in lower case")
        << QByteArray(R"({"routes": [{"row": 140, "swarms": ["species_pikachu", null]}]})")
        << "routes[0].swarms[0]: no species \"species_pikachu\"; did you mean Pikachu (SPECIES_PIKACHU, 25)?";
    QTest::newRow("species 494") << QByteArray(R"({"routes": [{"row": 140, "radar": [494, null, null, null]}]})")
                                 << "routes[0].radar[0]: 494 is not a species: a species number is 0 to 493";
    QTest::newRow("negative species") << QByteArray(R"({"routes": [{"row": 140, "ruby": [-3, null]}]})")
                                      << "routes[0].ruby[0]: -3 is not a species: a species number is 0 to 493";
    // The message names the three ways to write a species, all of which appear in
    // acceptedPatch_data.
    QTest::newRow("species as a list")
        << QByteArray(R"({"routes": [{"row": 140, "land_encounters": )" + landList(0, R"({"species": [25]})") + "}]}")
        << "routes[0].land_encounters[0].species: a list is not a species: give its constant, its name or its number";
}

void tst_PatchChecker::refusedPatch() {
    QFETCH(QByteArray, patch);
    QFETCH(QString, mistake);
    const PatchCheck check = checked(patch);
    const QStringList mistakes = mistakesOf(check);
    // The parser's own words after the place are its own; "..." ends a mistake
    // whose start is all that is compared.
    if (mistake.endsWith("...") && mistakes.size() == 1) {
        // chopped(3) drops the three dots before the comparison. This branch needs exactly one
        // mistake; with any other number the full comparison below fails and prints them all.
        QVERIFY2(mistakes.front().startsWith(mistake.chopped(3)), qPrintable(mistakes.front()));
    } else {
        // A text without a line break splits into a list of one, so a second, unexpected mistake
        // fails the row as well.
        QCOMPARE(mistakes, mistake.split(u'\n'));
    }
    // Refusal is total: no route is left in the result for a writer to pick up.
    QVERIFY(check.routes.empty());
}

void tst_PatchChecker::everyMistakeAtOnceAndNoChanges() {
    // Besides its mistakes the patch has good values in routes 0 and 2 and a route 1 with nothing
    // wrong, so the last check shows that even a faultless route is dropped.
    const PatchCheck check = checked(R"({"routes": [
        {"row": 140, "land_rate": 45, "surf_rate": 300, "lnad": 1, "swarms": ["Doduo", "Nobody"]},
        {"row": 141, "old_rod_rate": 5},
        {"name": "Solaceon Ruins", "land_rate": 1}]})");
    // The mistakes come in the order of the patch, and one does not hide the next, even within one
    // route. Rows 29 to 46 are 18 rows, the number the message gives.
    QCOMPARE(mistakesOf(check),
             (QStringList{"routes[0].surf_rate: 300 is above the highest rate, 255",
                          "routes[0].lnad: a route has no key \"lnad\"",
                          "routes[0].swarms[1]: \"Nobody\" is neither a species constant nor a species name",
                          "routes[2].name: \"Solaceon Ruins\" was the name of 18 routes, rows 29, 30, 31, 32, 33, "
                          "34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46; give the row, the id or today's name instead"}));
    // The good values of a refused patch are not kept for writing either.
    QVERIFY(check.routes.empty());
}

void tst_PatchChecker::changedRouteKeepsTheRecordItWasCheckedAgainst() {
    // patchedArchive() builds the same bytes on each call, so this copy equals the file that
    // checked() used.
    const Bytes bytes = patchedArchive();
    const PatchCheck check = checked(R"({"routes": [{"row": 141, "land_rate": 45}]})");
    QCOMPARE(check.routes.size(), std::size_t{1});
    const RecordBytes& record = check.routes.front().record;
    // at(141, 0) is where the row's record starts in the archive. The whole record is compared, so
    // its land rate must still be the old 30: the new value is in the change and not in the
    // record.
    QVERIFY(std::equal(record.begin(), record.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at(141, 0))));
}

// A patch of many members, as one whose keys the parser searched on every insert
// would take hours over: every key given twice is still found, in its place.
void tst_PatchChecker::largePatchIsReadWhole() {
    // The members go under "source", where unknown keys are no mistake, so the repeated ones are
    // all there is to report.
    QByteArray patch = R"({"routes": [{"row": 140, "land_rate": 45}], "source": {)";
    constexpr int Keys = 200000;
    for (int key = 0; key < Keys; ++key) {
        // Each member ends with a comma, which is valid only because the last two are added after
        // the loop.
        patch += "\"k" + QByteArray::number(key) + "\": 0, ";
    }
    // One repeated key is from near the start and the other is the last one made, so a search that
    // covers only a part of the keys would miss one of them.
    patch += R"("k17": 1, "k199999": 2}})";
    const PatchCheck check = checked(patch);
    QCOMPARE(mistakesOf(check), (QStringList{"source.k17: the key is given twice in one object",
                                             "source.k199999: the key is given twice in one object"}));

    QByteArray routes = R"({"routes": [)";
    // The same load as list entries: 200000 empty objects take the indexes 0 to 199999, which puts
    // the faulty one at 200000.
    for (int route = 0; route < Keys; ++route) {
        routes += "{}, ";
    }
    routes += R"({"row": 140, "row": 141}]})";
    const PatchCheck many = checked(routes);
    // The empty objects name no route, yet they add no mistakes here: a repeated key is reported
    // before the routes themselves are judged.
    QCOMPARE(many.mistakes.size(), std::size_t{1});
    QCOMPARE(mistakesOf(many).front(), QString("routes[200000].row: the key is given twice in one object"));
}

// Every field given a value the rules take is listed for the write, changed or
// not; a field whose value is refused is not, and a refused patch lists none.
void tst_PatchChecker::givenFieldsChangedOrNot() {
    // The land rate of 30 and the unown_table of 0 are what the file holds; only the surf rate is
    // new, 11 in place of 10.
    const PatchCheck check = checked(R"({"routes": [{"row": 141, "land_rate": 30, "surf_rate": 11},
        {"row": 140, "unown_table": 0}]})");
    QCOMPARE(mistakesOf(check), QStringList{});
    QStringList given;
    for (const GivenField& field : check.given) {
        given << QString("row %1 %2").arg(field.row).arg(
                     QString::fromStdString(RouteTextFields::path(RouteTextFields::fields().at(field.field))));
    }
    // Three fields are given but one is changed. The list keeps row 141 before row 140, as the
    // patch has them.
    QCOMPARE(given, (QStringList{"row 141 land_rate", "row 141 surf_rate", "row 140 unown_table"}));
    QCOMPARE(changesOf(check), QStringList{"row 141 surf_rate 10 11"});

    // The land rate is acceptable by itself, but the surf rate of 300 refuses the patch, and the
    // list must then be empty and not hold the good half.
    const PatchCheck refused = checked(R"({"routes": [{"row": 141, "land_rate": 30, "surf_rate": 300}]})");
    QVERIFY(refused.given.empty());
}

QTEST_GUILESS_MAIN(tst_PatchChecker)
#include "tst_PatchChecker.moc"
