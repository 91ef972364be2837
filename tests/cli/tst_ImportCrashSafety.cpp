// An import is one write: a process killed at any moment of imports that change
// every route leaves the file holding the whole of one patch or the whole of the
// other, never some routes of each, and no byte outside the routes' fields
// changed. A child process imports two patches in turn until it is killed, at
// random moments.
#include "cli/ImportCommand.h"
#include "data/files/FileAccess.h"
#include "data/files/WriteJournal.h"
#include "tests/cli/RecordPlaces.h"
#include "tests/support/FixtureArchive.h"
#include "tests/support/KillHarness.h"

#include <QTemporaryDir>
#include <QTest>
#include <string>

using namespace fernwick;
using namespace fernwick::RecordPlaces;

namespace {

// 2,000, or 300 in a sanitized build, where each fork of the test process costs
// tens of milliseconds (set by the build).
constexpr int Kills = FERNWICK_IMPORT_KILLS;

// A patch giving every route the same land, surf and super rod rates.
std::string patchOf(int landRate, int surfRate, int superRodRate) {
    std::string text = R"({"routes": [)";
    for (int row = 0; row < FixtureArchive::RecordCount; ++row) {
        text += (row > 0 ? ", " : "") + std::string(R"({"row": )") + std::to_string(row) +
                R"(, "land_rate": )" + std::to_string(landRate) + R"(, "surf_rate": )" +
                std::to_string(surfRate) + R"(, "super_rod_rate": )" +
                std::to_string(superRodRate) + "}";
    }
    return text + "]}";
}

} // namespace

class tst_ImportCrashSafety : public QObject {
    Q_OBJECT

private slots:
    void killedImportsLeaveWholePatches();
};

void tst_ImportCrashSafety::killedImportsLeaveWholePatches() {
#ifdef _WIN32
    QSKIP("Killing a process at a random moment is shown with fork and SIGKILL.");
#else
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::filesystem::path path = dir.filePath("d_enc_data.narc").toStdString();
    const FixtureArchive archive = FixtureArchive::withSavableValues(1);
    archive.writeTo(path);
    const std::string patches[] = {patchOf(10, 20, 30), patchOf(200, 210, 220)};

    // The file as each patch leaves it.
    std::vector<Bytes> versions;
    for (const std::string& patch : patches) {
        const ImportOutcome outcome = importPatch(FileAccess::system(), path, patch, false);
        QVERIFY(outcome.check.mistakes.empty());
        versions.push_back(FixtureArchive::readFile(path));
    }
    QVERIFY(versions[0] != versions[1]);
    for (int row = 0; row < FixtureArchive::RecordCount; ++row) {
        QCOMPARE(get32(versions[0], row, LandRate), 10u);
        QCOMPARE(get32(versions[1], row, SuperRod), 220u);
    }

    // The kills fall anywhere in the first three imports of a child, however
    // long an import takes in this build. The file holds the second patch,
    // which the child's first import replaces with the first.
    const auto oneImport = KillHarness::durationOf(4, [&](int i) {
        static_cast<void>(importPatch(FileAccess::system(), path, patches[i % 2], false));
    });
    KillHarness harness({.kills = Kills, .seed = 20261225, .latest = 3 * oneImport});
    const auto importUntilKilled = [&] {
        // Import the two patches in turn until killed.
        for (int version = 0;; version = 1 - version) {
            static_cast<void>(importPatch(FileAccess::system(), path, patches[version], false));
        }
    };
    const auto inspect = [&](int kill) {
        // The next opening for editing finishes a write the kill cut short, from its journal.
        static_cast<void>(FileAccess::system().open(path, FileAccess::Mode::ReadWrite));
        QVERIFY(!std::filesystem::exists(WriteJournal::pathOf(path)));
        const Bytes now = FixtureArchive::readFile(path);
        QVERIFY2(now == versions[0] || now == versions[1],
                 qPrintable(
                     QString("kill %1 left a file that is neither patch applied whole").arg(kill)));
        harness.held(now == versions[1] ? KillHarness::Held::Old : KillHarness::Held::New);
    };
    if (!harness.run(importUntilKilled, inspect)) {
        return;
    }
    qInfo("%s", qPrintable(harness.summary()));
#endif
}

QTEST_GUILESS_MAIN(tst_ImportCrashSafety)
#include "tst_ImportCrashSafety.moc"
