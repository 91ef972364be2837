#include "tests/support/SampleArchive.h"

#include "data/game/RouteTable.h"
#include "data/game/SpeciesTable.h"
#include "data/record/RouteBlockLayout.h"
#include "editor/FieldCaptions.h"

#include <QTest>

#include <array>
#include <span>

using namespace fernwick;

namespace {

using Record = std::span<const std::uint8_t>;

Record recordOf(const FixtureArchive& archive, int row) {
    return Record(archive.bytes())
        .subspan(static_cast<std::size_t>(RouteTable::blockOffset(row)), RouteBlockLayout::BlockLength);
}

Section sectionOf(const RouteField& field) {
    return infoOf(field.control.array).section;
}

std::uint32_t rateOf(Record record, Section section) {
    for (const RouteField& field : RouteBlockLayout::fields()) {
        if (field.kind == FieldKind::Rate && sectionOf(field) == section) {
            return RouteBlockLayout::read(record, field);
        }
    }
    return 0;
}

QString where(int row, const RouteField& field) {
    return QString::fromUtf8(RouteTable::name(row)) + QStringLiteral(": ") +
           QString::fromStdString(boxCaption(field.control));
}

} // namespace

// The sample is what a user tries the programs on: it must read as a real
// archive would, and its Route 201 as README's example shows it.
class tst_SampleArchive : public QObject {
    Q_OBJECT

private slots:
    // Every slot of a section whose rate is above 0 holds a species with a name
    // and a level of 2 to 70 (a water slot's lowest at most its highest); every
    // slot of a section whose rate is 0 is empty, species and levels 0.
    void everySlotIsRealOrEmptyByItsRate() {
        const FixtureArchive archive = SampleArchive::build();
        for (int row = 0; row < RouteTable::RowCount; ++row) {
            const Record record = recordOf(archive, row);
            for (const RouteField& field : RouteBlockLayout::fields()) {
                const std::uint32_t value = RouteBlockLayout::read(record, field);
                const bool used = rateOf(record, sectionOf(field)) > 0;
                switch (field.kind) {
                case FieldKind::Rate:
                    QVERIFY2(value <= 100, qPrintable(where(row, field)));
                    break;
                case FieldKind::Species:
                    QVERIFY2(used ? value >= 1 && value < SpeciesTable::NameCount : value == 0,
                             qPrintable(where(row, field) + QStringLiteral(" holds ") + QString::number(value)));
                    break;
                default:
                    QVERIFY2(used ? value >= 2 && value <= 70 : value == 0,
                             qPrintable(where(row, field) + QStringLiteral(" holds level ") + QString::number(value)));
                }
                if (field.kind == FieldKind::WaterMinLevel) {
                    const RouteField highest = RouteBlockLayout::fields().at(
                        static_cast<std::size_t>(RouteBlockLayout::fieldIndexOf(field.control) + 1));
                    QCOMPARE(highest.kind, FieldKind::WaterMaxLevel);
                    QVERIFY2(value <= RouteBlockLayout::read(record, highest), qPrintable(where(row, field)));
                }
            }
        }
    }

    // Each kind of encounter is met on some routes and not on others, as in the
    // games: towns have no grass, most places no water.
    void eachKindIsFilledOnSomeRoutesAndEmptyOnOthers() {
        const FixtureArchive archive = SampleArchive::build();
        for (const Section section :
             {Section::Walking, Section::Surf, Section::OldRod, Section::GoodRod, Section::SuperRod}) {
            int filled = 0;
            for (int row = 0; row < RouteTable::RowCount; ++row) {
                filled += rateOf(recordOf(archive, row), section) > 0 ? 1 : 0;
            }
            QVERIFY2(filled >= 5, qPrintable(QString::number(filled)));
            QVERIFY2(filled <= RouteTable::RowCount - 5, qPrintable(QString::number(filled)));
        }
    }

    // The bytes no field covers, the forms' words among them, are 0: West Sea
    // forms and the Unown table of twenty letters, as most routes of a game hold.
    void bytesNoFieldCoversAreZero() {
        const FixtureArchive archive = SampleArchive::build();
        for (int row = 0; row < RouteTable::RowCount; ++row) {
            const Record record = recordOf(archive, row);
            for (const std::int32_t at : RouteBlockLayout::untouchedBytes()) {
                QVERIFY2(record[static_cast<std::size_t>(at)] == 0,
                         qPrintable(QString::fromUtf8(RouteTable::name(row)) + QStringLiteral(" byte ") + QString::number(at)));
            }
        }
    }

    // README's example raises Route 201's walking rate from 30 and replaces its
    // one Kricketot, in walking slot 11, by a text replacement of the export.
    void route201IsTheOneReadmeEdits() {
        const FixtureArchive archive = SampleArchive::build();
        const int row = 140;
        QCOMPARE(RouteTable::id(row), std::string_view("route_201"));
        const Record record = recordOf(archive, row);
        QCOMPARE(rateOf(record, Section::Walking), 30u);
        int kricketots = 0;
        for (const RouteField& field : RouteBlockLayout::fields()) {
            if (field.kind == FieldKind::Species && RouteBlockLayout::read(record, field) == 401) {
                ++kricketots;
                QCOMPARE(field.control, (ControlRef{ControlArray::cboPokeAll, 10}));
            }
        }
        QCOMPARE(kricketots, 1);
        QCOMPARE(archive.field(row, {ControlArray::cboPokeAll, 0}), std::uint16_t{396}); // Starly
    }
};

QTEST_GUILESS_MAIN(tst_SampleArchive)
#include "tst_SampleArchive.moc"
