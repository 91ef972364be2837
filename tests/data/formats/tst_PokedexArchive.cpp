// The Pokédex's area archive and the NARC form under it: members read back as
// they were built, the map members kept byte for byte through a rebuild of the
// lists, and archives that are not one refused with what is wrong.
#include "data/files/ArchiveError.h"
#include "data/formats/NarcMembers.h"
#include "data/formats/PokedexArchive.h"
#include "tests/data/CaughtArchiveError.h"
#include "tests/support/FixturePokedex.h"

#include <QTest>

#include <functional>

namespace fernwick {

namespace {

using PokedexAreas::AreaList;
using C = PokedexCategory;

// Stores the value little-endian, lowest byte first: 98 becomes 62 00 00 00 in hex. The checked
// at() throws if the four bytes would run past the end, so the buffer is never lengthened.
void put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes.at(at + i) = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// Lengths 3, 0, 5 and 1 cover padding, an empty member and an unpadded last one. In the GMIF they
// lie at 0-3, 4-4, 4-9 and 12-13. The offsets and messages in the malformed rows depend on these
// lengths, so changing a member means reworking them.
NarcMembers smallNarc() {
    NarcMembers narc;
    narc.members = {{1, 2, 3}, {}, {4, 5, 6, 7, 8}, {9}};
    return narc;
}

} // namespace

} // namespace fernwick

// QTest needs the metatype to carry the function in a data column. The macro specialises a Qt
// template, so it has to stand at global scope, which is why the namespace closes and reopens
// around it.
Q_DECLARE_METATYPE(std::function<void(std::vector<std::uint8_t>&)>)

namespace fernwick {

class tst_PokedexArchive : public QObject {
    Q_OBJECT

private slots:
    void membersReadBackAsBuilt();
    void malformedNarcsAreRefused_data();
    void malformedNarcsAreRefused();
    void listsRebuiltKeepTheMapMembers();
    void anArchiveOfAnotherMemberCountIsRefused();
};

void tst_PokedexArchive::membersReadBackAsBuilt() {
    const NarcMembers narc = smallNarc();
    const std::vector<std::uint8_t> bytes = narc.build();
    // Members start on 4-byte boundaries with 0xFF between: 3 bytes, pad, none, 5, pad, 1.
    QCOMPARE(bytes.size(), std::size_t{16 + 12 + 8 * 4 + 16 + 8 + 4 + 0 + 8 + 1});
    const NarcMembers back = NarcMembers::parse(bytes, "a.narc", "it");
    QCOMPARE(back.members, narc.members);
    QCOMPARE(back.nameSection.size(), std::size_t{16});
    // Bytes after the length the header gives are no part of the archive.
    std::vector<std::uint8_t> roomy = bytes;
    // The header still says 97 while the buffer is now 100 bytes long.
    roomy.insert(roomy.end(), {0xFF, 0xFF, 0x12});
    QCOMPARE(NarcMembers::parse(roomy, "a.narc", "it"), back);
    // A name section read is written back as it was.
    QCOMPARE(back.build(), bytes);
    NarcMembers named = back;
    // The section's own length field says 12, matching its 12 bytes. Being 4 shorter than the 16
    // built by default, it also shows that the GMIF is found from that length and not at a fixed
    // offset.
    named.nameSection = {'B', 'T', 'N', 'F', 12, 0, 0, 0, 0xAB, 0xCD, 0xEF, 0x01};
    QCOMPARE(NarcMembers::parse(named.build(), "a.narc", "it"), named);
}

void tst_PokedexArchive::malformedNarcsAreRefused_data() {
    QTest::addColumn<std::function<void(std::vector<std::uint8_t>&)>>("breakIt");
    QTest::addColumn<QString>("reason");
    // Wrapping the lambda in std::function gives the value exactly the column's type; a bare
    // lambda has a type of its own.
    QTest::newRow("magic") << std::function([](std::vector<std::uint8_t>& b) { b[0] = 'X'; })
                           << "it is not a NARC archive: it does not start with the 16 bytes of a NARC header.";
    QTest::newRow("length") << std::function([](std::vector<std::uint8_t>& b) { put32(b, 8, 98); })
                            << "it is not a NARC archive: its header gives its length as 98 bytes, but it is 97 bytes long.";
    // Byte 24 is the low byte of the BTAF's count. Five members would take 12 + 5 * 8 = 52 bytes,
    // but the section still says 44.
    QTest::newRow("member count") << std::function([](std::vector<std::uint8_t>& b) { b[24] = 5; })
                                  << "it is not a NARC archive: its BTAF is 44 bytes long, not the 52 that 5 members "
                                     "take, inside the archive.";
    // Entries of 8 bytes, start then end, begin at 28, so member 3's end is at 28 + 24 + 4 = 56.
    QTest::newRow("member past GMIF") << std::function([](std::vector<std::uint8_t>& b) { put32(b, 28 + 8 * 3 + 4, 200); })
                                      << "it is not a NARC archive: member 3 (from byte 12 to byte 200 of its GMIF) "
                                         "lies outside its GMIF.";
    QTest::newRow("member ends before it starts")
        << std::function([](std::vector<std::uint8_t>& b) { put32(b, 28 + 8 * 2 + 4, 2); })
        << "it is not a NARC archive: member 2 (from byte 4 to byte 2 of its GMIF) lies outside its GMIF.";
    // The GMIF follows the header, the BTAF and the name section: 16 + 44 + 16 = 76.
    QTest::newRow("GMIF tag") << std::function([](std::vector<std::uint8_t>& b) { b[76] = 'X'; })
                              << "it is not a NARC archive: its third section is not GMIF.";
}

void tst_PokedexArchive::malformedNarcsAreRefused() {
    QFETCH(std::function<void(std::vector<std::uint8_t>&)>, breakIt);
    QFETCH(QString, reason);
    std::vector<std::uint8_t> bytes = smallNarc().build();
    // The rows patch fixed offsets, which hold only for this layout.
    QCOMPARE(bytes.size(), std::size_t{97});
    breakIt(bytes);
    const auto error = archiveErrorOf([&] { (void)NarcMembers::parse(bytes, "a.narc", "it"); });
    QVERIFY(error);
    QCOMPARE(QString::fromStdString(error->reason()), reason);
}

void tst_PokedexArchive::listsRebuiltKeepTheMapMembers() {
    const std::vector<std::uint8_t> encounters = FixtureArchive().bytes();
    const PokedexAreas::AreaLists lists = FixturePokedex::listsFor(encounters);
    PokedexArchive archive = PokedexArchive::make(FixturePokedex::mapMembers(), PokedexAreas::AreaLists{});
    // The archive starts with empty lists, so it may hold the fixture's lists only if those are
    // empty too.
    QVERIFY(!archive.holds(lists) || lists == PokedexAreas::AreaLists{});
    archive.setLists(lists);
    QVERIFY(archive.holds(lists));

    const std::vector<std::uint8_t> bytes = archive.build();
    const PokedexArchive back = PokedexArchive::parse(bytes, "zukan.narc", "it");
    QCOMPARE(back.lists(), lists);
    QVERIFY(back.holds(lists));
    for (std::size_t i = 0; i < PokedexArchive::KeptMembers; ++i) {
        QCOMPARE(back.narc().members[i], FixturePokedex::mapMembers()[i]);
    }
    // Member 4 + 495 * category + species: species 0's field special list is
    // member 4 + 495 * 8, every field area of a used record.
    QCOMPARE(PokedexAreas::decode(back.narc().members[4 + 495 * 8]), lists.of(C::FieldSpecial, 0));
    // Without this, the comparison above could pass on two empty lists.
    QVERIFY(!lists.of(C::FieldSpecial, 0).empty());
    // One list changed is no longer held.
    PokedexAreas::AreaLists other = lists;
    // Appending makes the list longer, so it differs whatever it held before.
    other.of(C::FieldDay, 25).push_back(12);
    QVERIFY(!back.holds(other));
}

void tst_PokedexArchive::anArchiveOfAnotherMemberCountIsRefused() {
    // The bytes are a well-formed NARC, so only the member count can be refused: 4 + 495 * 10 =
    // 4954 are expected.
    const auto error = archiveErrorOf([] { (void)PokedexArchive::parse(smallNarc().build(), "z.narc", "its zukan"); });
    QVERIFY(error);
    QCOMPARE(QString::fromStdString(error->reason()), QStringLiteral("its zukan holds 4 members, not 4954."));
}

} // namespace fernwick

QTEST_GUILESS_MAIN(fernwick::tst_PokedexArchive)
#include "tst_PokedexArchive.moc"
