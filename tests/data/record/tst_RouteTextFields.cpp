// The text form's fields: each key where the disassembly's files put it, with the
// length and the members of its list; the fields cover every byte of a record but
// the unused ones, hold the window's fields at their start, and move their values
// little-endian within their own bytes.
#include "data/formats/EncounterFile.h"
#include "data/record/RouteBlockLayout.h"
#include "data/record/RouteTextFields.h"

#include <QTest>

#include <algorithm>
#include <set>

using namespace fernwick;

// Qt Test runs a slot once for each row of the _data function that bears its name. The two slots
// without such a function walk all the fields themselves, so together they cover the record as a
// whole while the tables check chosen places.
class tst_RouteTextFields : public QObject {
    Q_OBJECT

private slots:
    void keysLieInTheirOrderAndPlace_data();
    void keysLieInTheirOrderAndPlace();
    void entriesHoldTheirMembersInByteOrder_data();
    void entriesHoldTheirMembersInByteOrder();
    void fieldsLeaveOnlyTheUnusedBytes();
    void windowFieldsStartTheirTextFields();
    void writeMovesItsOwnBytesLittleEndian_data();
    void writeMovesItsOwnBytesLittleEndian();
    void pathNamesKeyEntryAndMember_data();
    void pathNamesKeyEntryAndMember();
};

void tst_RouteTextFields::keysLieInTheirOrderAndPlace_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("fieldCount");
    QTest::addColumn<bool>("objects");

    // Each offset follows from the lengths before it: land_encounters starts at 4 and has 12
    // entries of 8 bytes, so swarms starts at 100. The one gap lies after surf_encounters, which
    // ends at 208 + 5 * 8 = 248 while old_rod_rate starts at 292.
    struct Row {
        const char* key;
        int offset;
        // Zero marks a single value, which is not the same as a list of one entry.
        int entries;
        // Entries times members for a list of objects, such as 12 * 2 = 24 or 5 * 3 = 15; the
        // number of entries for a plain list, and 1 for a single value.
        int fields;
        bool objects;
    };
    // As the community's files order their keys, which is the order of the bytes.
    const Row rows[] = {
        {"land_rate", 0, 0, 1, false},         {"land_encounters", 4, 12, 24, true},
        {"swarms", 100, 2, 2, false},          {"day", 108, 2, 2, false},
        {"night", 116, 2, 2, false},           {"radar", 124, 4, 4, false},
        {"rate_form0", 140, 0, 1, false},      {"rate_form1", 144, 0, 1, false},
        {"rate_form2", 148, 0, 1, false},      {"rate_form3", 152, 0, 1, false},
        {"rate_form4", 156, 0, 1, false},      {"unown_table", 160, 0, 1, false},
        {"ruby", 164, 2, 2, false},            {"sapphire", 172, 2, 2, false},
        {"emerald", 180, 2, 2, false},         {"firered", 188, 2, 2, false},
        {"leafgreen", 196, 2, 2, false},       {"surf_rate", 204, 0, 1, false},
        {"surf_encounters", 208, 5, 15, true}, {"old_rod_rate", 292, 0, 1, false},
        {"old_rod_encounters", 296, 5, 15, true}, {"good_rod_rate", 336, 0, 1, false},
        {"good_rod_encounters", 340, 5, 15, true}, {"super_rod_rate", 380, 0, 1, false},
        {"super_rod_encounters", 384, 5, 15, true},
    };
    // Each row looks only at its own position, so a key missing from this table would go unnoticed
    // without the comparison of the counts.
    QCOMPARE(static_cast<int>(std::size(rows)), RouteTextFields::KeyCount);
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i) {
        const Row& row = rows[i];
        QTest::newRow(row.key) << i << row.key << row.offset << row.entries << row.fields << row.objects;
    }
}

void tst_RouteTextFields::keysLieInTheirOrderAndPlace() {
    QFETCH(int, position);
    QFETCH(QString, key);
    QFETCH(int, offset);
    QFETCH(int, entries);
    QFETCH(int, fieldCount);
    QFETCH(bool, objects);

    const TextKey& found = RouteTextFields::keys().at(static_cast<std::size_t>(position));
    // The name is passed with its length, so nothing here relies on a zero byte after it.
    QCOMPARE(QString::fromUtf8(found.name.data(), static_cast<qsizetype>(found.name.size())), key);
    // This compares addresses: findKey has to return the very element of keys(), not an equal
    // copy.
    QCOMPARE(RouteTextFields::findKey(key.toStdString()), &found);
    // firstField is an index into the list of all fields, and the key's own fields follow from
    // there without a gap.
    QCOMPARE(RouteTextFields::fields().at(static_cast<std::size_t>(found.firstField)).offset, offset);
    QCOMPARE(found.entries, entries);
    QCOMPARE(found.fieldCount, fieldCount);
    QCOMPARE(found.objects, objects);
    // A species list's elements lie 4 bytes apart, each a 32-bit value.
    if (!objects) {
        // Lists of objects are left to entriesHoldTheirMembersInByteOrder. A single value goes
        // through this loop once, with i at 0.
        for (int i = 0; i < fieldCount; ++i) {
            const TextField& field = RouteTextFields::fields().at(static_cast<std::size_t>(found.firstField + i));
            QCOMPARE(field.offset, offset + 4 * i);
            QCOMPARE(field.width, 4);
            // A value outside any list has entry -1: land_rate gives -1, while the two fields of
            // swarms give 0 and 1.
            QCOMPARE(field.entry, entries == 0 ? -1 : i);
        }
    }
}

void tst_RouteTextFields::entriesHoldTheirMembersInByteOrder_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("entry");
    // The three lists run in parallel, one element for each member of the entry, and must be
    // equally long within a row.
    QTest::addColumn<QStringList>("members");
    QTest::addColumn<QList<int>>("offsets");
    QTest::addColumn<QList<int>>("widths");

    QTest::newRow("land, first") << "land_encounters" << 0 << QStringList{"level", "species"} << QList<int>{4, 8}
                                 << QList<int>{4, 4};
    // Entry 11 starts at 4 + 11 * 8 = 92, and its species follows the 4 bytes of the level.
    QTest::newRow("land, last") << "land_encounters" << 11 << QStringList{"level", "species"} << QList<int>{92, 96}
                                << QList<int>{4, 4};
    // The water slots store the highest level before the lowest, then two bytes
    // of nothing before the species.
    QTest::newRow("surf, first") << "surf_encounters" << 0 << QStringList{"level_max", "level_min", "species"}
                                 << QList<int>{208, 209, 212} << QList<int>{1, 1, 4};
    // The third entry has index 2, so it starts at 296 + 2 * 8 = 312.
    QTest::newRow("old rod, third") << "old_rod_encounters" << 2 << QStringList{"level_max", "level_min", "species"}
                                    << QList<int>{312, 313, 316} << QList<int>{1, 1, 4};
    QTest::newRow("super rod, last") << "super_rod_encounters" << 4
                                     << QStringList{"level_max", "level_min", "species"} << QList<int>{416, 417, 420}
                                     << QList<int>{1, 1, 4};
}

void tst_RouteTextFields::entriesHoldTheirMembersInByteOrder() {
    QFETCH(QString, key);
    QFETCH(int, entry);
    QFETCH(QStringList, members);
    QFETCH(QList<int>, offsets);
    QFETCH(QList<int>, widths);

    const TextKey* found = RouteTextFields::findKey(key.toStdString());
    QVERIFY(found != nullptr);
    // The key must be a list, as entries is the divisor: 24 / 12 gives 2 members for the land, 15
    // / 5 gives 3 for the water.
    const int perEntry = found->fieldCount / found->entries;
    // This has to hold before the loop, which uses perEntry as the bound for indexing the row's
    // lists.
    QCOMPARE(perEntry, members.size());
    for (int i = 0; i < perEntry; ++i) {
        // Fields lie entry by entry with the members side by side. The species of the third old
        // rod entry is thus firstField + 2 * 3 + 2.
        const TextField& field =
            RouteTextFields::fields().at(static_cast<std::size_t>(found->firstField + entry * perEntry + i));
        QCOMPARE(QString::fromUtf8(field.member.data(), static_cast<qsizetype>(field.member.size())), members[i]);
        QCOMPARE(field.entry, entry);
        QCOMPARE(field.offset, offsets[i]);
        QCOMPARE(field.width, widths[i]);
    }
}

void tst_RouteTextFields::fieldsLeaveOnlyTheUnusedBytes() {
    // One counter for each byte of the record, raised by every field that covers it. A field
    // reaching past the end makes at() throw, which fails the test too.
    std::vector<int> owners(RecordLength, 0);
    for (const TextField& field : RouteTextFields::fields()) {
        for (int i = 0; i < field.width; ++i) {
            ++owners.at(static_cast<std::size_t>(field.offset + i));
        }
    }
    std::set<int> expected;
    // The 44 bytes between the end of the surf entries and the old rod's rate.
    for (int at = 248; at < 292; ++at) {
        expected.insert(at);
    }
    // These are the offsets of the four water rates. The first slot starts 4 bytes later with its
    // two level bytes, so the unused pair lies at 6 and 7: 210 and 211 for the first surf slot.
    // Four sections of five slots give 40 bytes, and 84 with the gap.
    for (const int section : {204, 292, 336, 380}) {
        for (int slot = 0; slot < 5; ++slot) {
            expected.insert(section + 6 + 8 * slot);
            expected.insert(section + 7 + 8 * slot);
        }
    }
    std::set<int> uncovered;
    for (int at = 0; at < static_cast<int>(RecordLength); ++at) {
        // If two fields shared a byte, writing one would change the value of the other.
        QVERIFY2(owners[static_cast<std::size_t>(at)] <= 1, qPrintable(QString("byte %1 is in two fields").arg(at)));
        if (owners[static_cast<std::size_t>(at)] == 0) {
            uncovered.insert(at);
        }
    }
    QCOMPARE(uncovered, expected);
    // The sets are equal by now, so this ties the constant to the 84 bytes listed above.
    QCOMPARE(static_cast<int>(uncovered.size()), RouteTextFields::UncoveredByteCount);
}

void tst_RouteTextFields::windowFieldsStartTheirTextFields() {
    int hidden = 0;
    for (const TextField& field : RouteTextFields::fields()) {
        // A field without a control is one the window does not show.
        hidden += field.control ? 0 : 1;
    }
    QCOMPARE(hidden, 6); // rate_form0 to rate_form4 and unown_table
    for (const RouteField& window : RouteBlockLayout::fields()) {
        const int index = RouteTextFields::fieldIndexOf(window.control);
        // A negative index means that no text field belongs to the control; it must be caught
        // before the cast to an unsigned type.
        QVERIFY(index >= 0);
        const TextField& text = RouteTextFields::fields().at(static_cast<std::size_t>(index));
        // Both offsets count from the start of the record. As the values are little-endian, the
        // same start means the same low byte.
        QCOMPARE(text.offset, window.relativeOffset);
        // The window's byte or word is the low end of the text form's value.
        const bool waterLevel = window.kind == FieldKind::WaterMaxLevel || window.kind == FieldKind::WaterMinLevel;
        QCOMPARE(text.width, waterLevel ? 1 : 4);
        // A window field wider than its text field would reach into bytes that the text field does
        // not own.
        QVERIFY(text.width >= window.width);
        QCOMPARE(RouteTextFields::isSpecies(text), window.kind == FieldKind::Species);
    }
}

void tst_RouteTextFields::writeMovesItsOwnBytesLittleEndian_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<uint>("value");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes"); // what the field's bytes hold afterwards

    // Four different bytes, so that any wrong order shows. The lengths are given because a zero
    // byte would otherwise end the literal, as in the next row.
    QTest::newRow("land rate") << "land_rate" << 0x12345678u << 0 << QByteArray("\x78\x56\x34\x12", 4);
    // Slot 12 is entry 11, and its species lies at 4 + 11 * 8 + 4 = 96. 493 is 0x1ED, stored as ED
    // 01 00 00.
    QTest::newRow("species of slot 12") << "land_encounters[11].species" << 493u << 96
                                        << QByteArray("\xED\x01\x00\x00", 4);
    QTest::newRow("unown table") << "unown_table" << 0xFFFFFFFFu << 160 << QByteArray("\xFF\xFF\xFF\xFF", 4);
    // Entry 3 starts at 208 + 3 * 8 = 232 with level_max, so level_min is the single byte at 233;
    // 77 is 0x4D.
    QTest::newRow("a surf level") << "surf_encounters[3].level_min" << 77u << 233 << QByteArray("\x4D", 1);
}

void tst_RouteTextFields::writeMovesItsOwnBytesLittleEndian() {
    QFETCH(QString, path);
    QFETCH(uint, value);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);

    const auto& fields = RouteTextFields::fields();
    // The field is looked up by its path, so a wrong path fails here before anything is written.
    const auto field = std::find_if(fields.begin(), fields.end(), [&](const TextField& candidate) {
        return QString::fromStdString(RouteTextFields::path(candidate)) == path;
    });
    QVERIFY(field != fields.end());

    RecordBytes record;
    // No row expects the byte 0xAA, so a field byte left unwritten and a write outside the field
    // both show.
    record.fill(0xAA);
    RouteTextFields::write(record, *field, value);
    QCOMPARE(RouteTextFields::read(record, *field), value);
    for (int at = 0; at < static_cast<int>(RecordLength); ++at) {
        const bool inField = at >= offset && at < offset + bytes.size();
        // The cast to an unsigned byte matters where char is signed: 0xED would otherwise be
        // negative and never equal the record's byte.
        const auto expected =
            inField ? static_cast<std::uint8_t>(bytes[at - offset]) : static_cast<std::uint8_t>(0xAA);
        QVERIFY2(record[static_cast<std::size_t>(at)] == expected, qPrintable(QString("byte %1").arg(at)));
    }
}

void tst_RouteTextFields::pathNamesKeyEntryAndMember_data() {
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("path");

    // The offsets are those of a field's first byte: 20 is 4 + 2 * 8, the level of entry 2, and
    // 420 is 384 + 4 * 8 + 4, the species of the last super rod entry.
    QTest::newRow("rate") << 0 << "land_rate";
    QTest::newRow("walking level") << 20 << "land_encounters[2].level";
    QTest::newRow("plain list") << 104 << "swarms[1]";
    QTest::newRow("day species") << 108 << "day[0]";
    QTest::newRow("game") << 200 << "leafgreen[1]";
    QTest::newRow("water species") << 420 << "super_rod_encounters[4].species";
}

void tst_RouteTextFields::pathNamesKeyEntryAndMember() {
    QFETCH(int, offset);
    QFETCH(QString, path);
    const auto& fields = RouteTextFields::fields();
    // An offset names at most one field, since no two fields share a byte. An offset inside a
    // field, such as 21, would find nothing.
    const auto field =
        std::find_if(fields.begin(), fields.end(), [&](const TextField& candidate) { return candidate.offset == offset; });
    QVERIFY(field != fields.end());
    QCOMPARE(QString::fromStdString(RouteTextFields::path(*field)), path);
}

// The guiless main creates no GUI application, so the test runs without a display.
QTEST_GUILESS_MAIN(tst_RouteTextFields)
#include "tst_RouteTextFields.moc"
