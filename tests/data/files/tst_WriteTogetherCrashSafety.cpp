// A write of several pieces is one write: a process killed at any moment of
// writes that change a ROM's header, a FAT entry, the records of an archive and
// a rewritten Pokédex archive together leaves, once the file is opened for
// editing again, every piece old or every piece new, and no other byte changed.
// A child process writes two versions in turn until it is killed, at random
// moments. The child's writes into the file go a page at a time with a pause
// after each, as the system's own copy goes page by page, so that kills land
// inside the pieces' writes as often as in the rest (this program stands in for
// the system's pwrite, its definition coming before the C library's).
#include "data/files/ArchiveError.h"
#include "data/files/FileAccess.h"
#include "data/files/WriteJournal.h"
#include "tests/support/FixtureArchive.h"
#include "tests/support/KillHarness.h"

#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <vector>

#ifndef _WIN32
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>
#endif

using namespace fernwick;

namespace {

using Bytes = std::vector<std::uint8_t>;

// 2,000, or 300 in a sanitized build, where each fork of the test process costs
// tens of milliseconds (set by the build).
constexpr int Kills = FERNWICK_WRITE_KILLS;

constexpr std::size_t FileLength = 400'000;

// Set in the child: its writes into the file go a page at a time.
bool pageByPage = false;

struct Place {
    std::uint64_t offset;
    std::size_t length;
};

// The header, a FAT entry, every record of an encounter archive and a Pokédex archive.
constexpr Place Places[] = {{0, 0x160}, {0x1000 + 8 * 12, 8}, {70'000, 424 * 183}, {200'000, 120'000}};

Bytes counting(std::size_t length, std::uint8_t start) {
    Bytes bytes(length);
    for (std::size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<std::uint8_t>(start + i * 7 + i / 251);
    }
    return bytes;
}

// The pieces of one version of the write.
std::vector<Bytes> version(std::uint8_t start) {
    std::vector<Bytes> pieces;
    for (const Place& place : Places) {
        pieces.push_back(counting(place.length, static_cast<std::uint8_t>(start + pieces.size())));
    }
    return pieces;
}

void writeVersion(const std::filesystem::path& path, const std::vector<Bytes>& pieces) {
    std::vector<SpanWrite> spans;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        spans.push_back({Places[i].offset, pieces[i]});
    }
    const auto file = FileAccess::system().open(path, FileAccess::Mode::ReadWrite);
    file->writeTogether(spans);
    file->flush();
}

Bytes fileWith(Bytes file, const std::vector<Bytes>& pieces) {
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::copy(pieces[i].begin(), pieces[i].end(), file.begin() + static_cast<std::ptrdiff_t>(Places[i].offset));
    }
    return file;
}

} // namespace

#ifndef _WIN32
extern "C" ssize_t pwrite(int descriptor, const void* data, size_t count, off_t offset) {
    static const auto real = reinterpret_cast<ssize_t (*)(int, const void*, size_t, off_t)>(dlsym(RTLD_NEXT, "pwrite"));
    std::error_code error;
    if (!pageByPage ||
        std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor), error).extension() != ".nds") {
        return real(descriptor, data, count, offset);
    }
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::size_t done = 0;
    while (done < count) {
        const std::size_t page = 4096 - static_cast<std::size_t>(offset + static_cast<off_t>(done)) % 4096;
        const ssize_t wrote = real(descriptor, bytes + done, std::min(page, count - done),
                                   offset + static_cast<off_t>(done));
        if (wrote <= 0) {
            return done > 0 ? static_cast<ssize_t>(done) : wrote;
        }
        done += static_cast<std::size_t>(wrote);
        const timespec pause{0, 20'000};
        nanosleep(&pause, nullptr);
    }
    return static_cast<ssize_t>(done);
}
#endif

class tst_WriteTogetherCrashSafety : public QObject {
    Q_OBJECT

private slots:
    void killedWritesLeaveEveryPieceOldOrEveryPieceNew();
};

void tst_WriteTogetherCrashSafety::killedWritesLeaveEveryPieceOldOrEveryPieceNew() {
#ifdef _WIN32
    QSKIP("Killing a process at a random moment is shown with fork and SIGKILL.");
#else
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::filesystem::path path = dir.filePath("rom.nds").toStdString();
    const Bytes original = counting(FileLength, 1);
    {
        FixtureArchive archive;
        archive.bytes() = original;
        archive.writeTo(path);
    }
    const std::vector<Bytes> versions[] = {version(10), version(100)};
    const Bytes files[] = {fileWith(original, versions[0]), fileWith(original, versions[1])};

    // The kills fall anywhere in the first three writes of a child, however
    // long a write takes in this build. The file holds the second version,
    // which the child's first write replaces with the first.
    pageByPage = true;
    const auto oneWrite =
        KillHarness::durationOf(4, [&](int i) { writeVersion(path, versions[i % 2]); });
    pageByPage = false;
    QCOMPARE(FixtureArchive::readFile(path), files[1]);
    KillHarness harness({.kills = Kills, .seed = 20270104, .latest = 3 * oneWrite});
    int journals = 0;
    int torn = 0;
    const auto writeUntilKilled = [&] {
        pageByPage = true;
        for (int v = 0;; v = 1 - v) {
            writeVersion(path, versions[v]);
        }
    };
    const auto inspect = [&](int kill) {
        const Bytes left = FixtureArchive::readFile(path);
        journals += WriteJournal::present(path) ? 1 : 0;
        torn += left != files[0] && left != files[1] ? 1 : 0;
        // The opening for editing finishes a write the kill cut short.
        try {
            static_cast<void>(FileAccess::system().open(path, FileAccess::Mode::ReadWrite));
        } catch (const ArchiveError& error) {
            QFAIL(qPrintable(QString("kill %1: %2").arg(kill).arg(QString::fromStdString(error.reason()))));
        }
        QVERIFY(!WriteJournal::present(path));
        const Bytes now = FixtureArchive::readFile(path);
        QVERIFY2(now == files[0] || now == files[1],
                 qPrintable(QString("kill %1 left a file with some pieces of each version").arg(kill)));
        harness.held(now == files[1] ? KillHarness::Held::Old : KillHarness::Held::New);
    };
    if (!harness.run(writeUntilKilled, inspect)) {
        return;
    }
    // Kills fell in writes that were cut short, and the journal finished them.
    QVERIFY2(
        journals > 0 && torn > 0,
        qPrintable(
            QString("%1; %2 journals, %3 torn").arg(harness.summary()).arg(journals).arg(torn)));
    qInfo("%s; %d journals found, %d of them over a torn write", qPrintable(harness.summary()),
          journals, torn);
#endif
}

QTEST_GUILESS_MAIN(tst_WriteTogetherCrashSafety)
#include "tst_WriteTogetherCrashSafety.moc"
