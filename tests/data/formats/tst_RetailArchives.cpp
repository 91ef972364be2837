// The archives of Platinum as the game holds them, rebuilt from the community's
// files of every record and of encdata_ex (tests/cli/community) and compared
// with the SHA-1 of the retail file that the community's disassembly records
// (platinum.us/filesys.sha1): the encounter archive the records pack into, the
// encdata_ex the extra encounters encode into, and the Pokédex's area archive
// the rules rebuild from both. A rule of the rebuild that differs from the
// game's changes a list, and the archive no longer is the game's.
#include "data/formats/ExtraEncounters.h"
#include "data/formats/NarcMembers.h"
#include "data/formats/PokedexArchive.h"
#include "data/game/PokedexAreas.h"
#include "tests/support/FixtureCommunity.h"
#include "tests/support/FixturePokedex.h"
#include "tests/support/RetailPokedexMaps.h"

#include <QCryptographicHash>
#include <QTest>

using namespace fernwick;

namespace {

QByteArray sha1Of(const std::vector<std::uint8_t>& bytes) {
    return QCryptographicHash::hash(
               QByteArrayView(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())),
               QCryptographicHash::Sha1)
        .toHex();
}

} // namespace

class tst_RetailArchives : public QObject {
    Q_OBJECT

private slots:
    void recordsPackIntoTheGamesArchive();
    void extraEncountersEncodeIntoTheGamesFile();
    void pokedexRebuildsIntoTheGamesArchive();
};

// res/field/encounters/pl_enc_data.narc
void tst_RetailArchives::recordsPackIntoTheGamesArchive() {
    QCOMPARE(sha1Of(FixtureCommunity::archive()), QByteArray("d9bf534c175c3c991e77fff985c099723499e1eb"));
}

// res/field/encounters/encdata_ex.narc
void tst_RetailArchives::extraEncountersEncodeIntoTheGamesFile() {
    NarcMembers narc;
    narc.members = ExtraEncountersFile::encode(FixtureCommunity::extra(DsGame::Platinum), DsGame::Platinum, {});
    QCOMPARE(sha1Of(narc.build()), QByteArray("0832d441d7e543e14d68e9df7e9118b472d67833"));
}

// res/field/encounters/zukan_enc_platinum.narc
void tst_RetailArchives::pokedexRebuildsIntoTheGamesArchive() {
    const std::vector<RecordBytes> records = FixturePokedex::records(FixtureCommunity::archive());
    const PokedexAreas::AreaLists lists =
        PokedexAreas::rebuild(records, FixtureCommunity::extra(DsGame::Platinum).pokedexSpecies());
    const PokedexArchive archive = PokedexArchive::make(RetailPokedexMaps::platinumMembers(), lists);
    QCOMPARE(sha1Of(archive.build()), QByteArray("00d042c278d7a76bff49d4f317dd522604887368"));
}

QTEST_GUILESS_MAIN(tst_RetailArchives)
#include "tst_RetailArchives.moc"
