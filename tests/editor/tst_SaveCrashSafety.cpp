// A save is one write: a process killed at any moment of a save leaves the
// route's record holding the old bytes or the new ones, never a mix, and no byte
// outside the record changed. A child process saves in a loop, each save
// changing every field, and is killed at random moments; kills leave both the
// record before a save and the one after it.
#include "editor/RouteRecord.h"
#include "tests/editor/FormModel.h"
#include "tests/support/FixtureArchive.h"
#include "tests/support/KillHarness.h"

#include <QTemporaryDir>
#include <QTest>

using namespace fernwick;

namespace {

constexpr int Route = 140; // "Route 201"
constexpr std::size_t Block = 1516 + 424 * Route;
constexpr int Kills = 200;

// Fills every box with values of one version: every field differs between
// version 0 and version 1, and each is a value the save writes as it stands.
void fill(FormModel& form, int version) {
    for (const RouteField& field : RouteBlockLayout::fields()) {
        if (field.kind == FieldKind::Species) {
            form.species(field.control).pick(version == 0 ? 16 : 493);
        } else if (field.kind == FieldKind::Rate) {
            form.setText(field.control, version == 0 ? "20" : "200");
        } else {
            form.setText(field.control, version == 0 ? "5" : "50");
        }
    }
}

// The high half of a species word: 0 once the species is written, as the game
// reads the whole word.
bool inSpeciesHighHalf(std::size_t at) {
    for (const RouteField& field : RouteBlockLayout::fields()) {
        const auto high = static_cast<std::size_t>(field.relativeOffset) + 2;
        if (field.kind == FieldKind::Species && (at == high || at == high + 1)) {
            return true;
        }
    }
    return false;
}

std::vector<std::uint8_t> recordOf(const std::vector<std::uint8_t>& file) {
    return {file.begin() + static_cast<std::ptrdiff_t>(Block),
            file.begin() + static_cast<std::ptrdiff_t>(Block + RecordLength)};
}

} // namespace

class tst_SaveCrashSafety : public QObject {
    Q_OBJECT

private slots:
    void killedSavesLeaveWholeVersions();
};

void tst_SaveCrashSafety::killedSavesLeaveWholeVersions() {
#ifdef _WIN32
    QSKIP("Killing a process at a random moment is shown with fork and SIGKILL.");
#else
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::filesystem::path path = dir.filePath("d_enc_data.narc").toStdString();
    const FixtureArchive archive = FixtureArchive::withSavableValues(1);
    archive.writeTo(path);

    // The two versions' records, as one save of each writes them.
    RouteRecord record;
    OpenedArchive file = record.open(path);
    std::vector<std::vector<std::uint8_t>> versions;
    for (const int version : {0, 1}) {
        FormModel form;
        record.load(form, file, static_cast<ArchiveOffset>(Block));
        fill(form, version);
        record.save(form, file);
        versions.push_back(recordOf(FixtureArchive::readFile(path)));
    }
    QVERIFY(versions[0] != versions[1]);
    for (std::size_t at = 0; at < RecordLength; ++at) {
        const bool owned = versions[0][at] != versions[1][at];
        // Every field changes between the versions; the untouched bytes stay.
        if (!owned) {
            QCOMPARE(versions[0][at], inSpeciesHighHalf(at) ? std::uint8_t{0} : recordOf(archive.bytes())[at]);
        }
    }

    // The kills fall anywhere in the first three saves of a child, however
    // long a save takes in this build. The child's first save writes version
    // 0 over the version 1 that the file holds now.
    const auto oneSave = KillHarness::durationOf(4, [&](int i) {
        FormModel form;
        record.load(form, file, static_cast<ArchiveOffset>(Block));
        fill(form, i % 2);
        record.save(form, file);
    });
    QCOMPARE(recordOf(FixtureArchive::readFile(path)), versions[1]);
    KillHarness harness({.kills = Kills, .seed = 20261224, .latest = 3 * oneSave});
    const std::vector<std::uint8_t> outside = archive.bytes();
    const auto saveUntilKilled = [&] {
        // Save the two versions in turn until killed.
        RouteRecord saver;
        FormModel form;
        saver.load(form, file, static_cast<ArchiveOffset>(Block));
        for (int version = 0;; version = 1 - version) {
            fill(form, version);
            saver.save(form, file);
        }
    };
    const auto inspect = [&](int kill) {
        std::vector<std::uint8_t> now = FixtureArchive::readFile(path);
        QCOMPARE(now.size(), outside.size());
        const std::vector<std::uint8_t> saved = recordOf(now);
        QVERIFY2(saved == versions[0] || saved == versions[1],
                 qPrintable(QString("kill %1 left a record that is neither version").arg(kill)));
        std::copy(outside.begin() + static_cast<std::ptrdiff_t>(Block),
                  outside.begin() + static_cast<std::ptrdiff_t>(Block + RecordLength),
                  now.begin() + static_cast<std::ptrdiff_t>(Block));
        QVERIFY2(now == outside, qPrintable(QString("kill %1 changed a byte outside the record").arg(kill)));
        harness.held(saved == versions[1] ? KillHarness::Held::Old : KillHarness::Held::New);
    };
    if (!harness.run(saveUntilKilled, inspect)) {
        return;
    }
    qInfo("%s", qPrintable(harness.summary()));
#endif
}

QTEST_GUILESS_MAIN(tst_SaveCrashSafety)
#include "tst_SaveCrashSafety.moc"
