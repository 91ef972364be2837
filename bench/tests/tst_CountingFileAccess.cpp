// What the counting file access writes down of a piece of work, and the floor
// made from it: the same reads and writes through one bare opening.

#include "bench/CountingFileAccess.h"
#include "data/files/ArchiveError.h"

#include <QTemporaryDir>
#include <QTest>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>
#include <vector>

using namespace fernwick;

namespace {

using Kind = FileTranscript::Operation::Kind;

// The rows lean on this length: reading(200, 56) ends exactly at 256, and writing(255, …) touches
// the last byte.
constexpr std::size_t FileLength = 256;

// As 7 is odd, i * 7 + 3 modulo 256 gives 256 different values, so a byte that lands at a wrong
// offset shows. Index 36 gives 255, and index 37 gives 262, stored as 6.
std::vector<std::uint8_t> pattern() {
    std::vector<std::uint8_t> bytes(FileLength);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return bytes;
}

// Replaces what the path held. The stream closes on return, so the bytes are written out before a
// test opens the file.
void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Stream buffer iterators take the bytes raw, whitespace included. A file that cannot be opened
// gives an empty vector.
std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One step of a piece of work: "r OFFSET LENGTH", "w OFFSET BYTE BYTE…",
// "f" for a flush; each piece opens the file once per "o" (read) or "O"
// (read and write).
struct Step {
    char what;
    // Stays 0 for openings and flushes, which have no place in the file.
    std::uint64_t offset = 0;
    std::vector<std::uint8_t> bytes; // written; for a read, its length in bytes.size()
};
using Work = std::vector<Step>;

// Plays the steps through one handle. The work must begin with an opening, since the handle is
// null until then; a later opening replaces it, and the former file is released only after the new
// one is open. An exception from any step passes to the caller and ends the work there.
void run(FileAccess& files, const std::filesystem::path& path, const Work& work) {
    std::unique_ptr<OpenFile> file;
    for (const Step& step : work) {
        switch (step.what) {
        case 'o':
            file = files.open(path, FileAccess::Mode::Read);
            break;
        case 'O':
            file = files.open(path, FileAccess::Mode::ReadWrite);
            break;
        case 'r': {
            // Takes only its size from the step; the bytes read are dropped, as the tests look at
            // the transcript and the final file.
            std::vector<std::uint8_t> into(step.bytes.size());
            file->readAt(step.offset, into);
            break;
        }
        case 'w':
            file->writeAt(step.offset, step.bytes);
            break;
        case 'f':
            file->flush();
            break;
        default:
            QFAIL("no such step");
        }
    }
}

Step opening(FileAccess::Mode mode) {
    return {mode == FileAccess::Mode::Read ? 'o' : 'O', 0, {}};
}

Step reading(std::uint64_t offset, std::size_t length) {
    return {'r', offset, std::vector<std::uint8_t>(length)};
}

Step writing(std::uint64_t offset, std::vector<std::uint8_t> bytes) {
    return {'w', offset, std::move(bytes)};
}

Step flushing() {
    return {'f', 0, {}};
}

constexpr FileAccess::Mode Read = FileAccess::Mode::Read;
constexpr FileAccess::Mode ReadWrite = FileAccess::Mode::ReadWrite;

} // namespace

// The test table stores its cells by meta-type, which this supplies for Work. The macro has to
// stand outside every namespace.
Q_DECLARE_METATYPE(Work)

class tst_CountingFileAccess : public QObject {
    Q_OBJECT
private slots:
    // QTest pairs the slots by name: the one ending in _data fills the table, then its partner
    // runs once for each row.
    void transcriptAndFloor_data();
    void transcriptAndFloor();
    void aRefusedOpeningIsWrittenDown();
    void theFloorFailsWhereTheWorkWould();
};

void tst_CountingFileAccess::transcriptAndFloor_data() {
    QTest::addColumn<Work>("work");
    QTest::addColumn<int>("openings");
    QTest::addColumn<qulonglong>("bytesRead");
    QTest::addColumn<qulonglong>("bytesWritten");
    QTest::addColumn<bool>("flushed");

    QTest::newRow("reads only") << Work{opening(Read), reading(0, 16), reading(200, 56)} << 1
                                << qulonglong(72) << qulonglong(0) << false;
    // Both openings count, and the totals run across them: 12 + 8 = 20 bytes read, 3 written.
    QTest::newRow("two openings, a write and a flush")
        << Work{opening(Read),  reading(0, 12),         opening(ReadWrite),
                reading(40, 8), writing(44, {9, 8, 7}), flushing()}
        << 2 << qulonglong(20) << qulonglong(3) << true;
    // Order matters here: bytes 10 to 13 must end as 1, 1, 5, 1, while a replay with the writes
    // swapped would leave four ones. The overlapped byte counts twice, so 4 + 1 = 5 bytes are
    // written.
    QTest::newRow("writes in turn with reads, the later write over the earlier")
        << Work{opening(ReadWrite), writing(10, {1, 1, 1, 1}), reading(0, 32), writing(12, {5}),
                flushing()}
        << 1 << qulonglong(32) << qulonglong(5) << true;
    QTest::newRow("a write never flushed") << Work{opening(ReadWrite), writing(255, {0xEE})} << 1
                                           << qulonglong(0) << qulonglong(1) << false;
}

// The transcript tells what the work did, in its order; its floor leaves the
// file as the work left it.
void tst_CountingFileAccess::transcriptAndFloor() {
    QFETCH(Work, work);
    QFETCH(int, openings);
    QFETCH(qulonglong, bytesRead);
    QFETCH(qulonglong, bytesWritten);
    QFETCH(bool, flushed);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::filesystem::path worked = folder.filePath("worked.bin").toStdString();
    const std::filesystem::path replayed = folder.filePath("replayed.bin").toStdString();
    // Both files start out equal, so a difference at the end can only come from the replay.
    writeFile(worked, pattern());
    writeFile(replayed, pattern());

    CountingFileAccess files;
    run(files, worked, work);
    const FileTranscript& transcript = files.transcript();
    QCOMPARE(transcript.openings(), openings);
    QCOMPARE(qulonglong(transcript.bytesRead()), bytesRead);
    QCOMPARE(qulonglong(transcript.bytesWritten()), bytesWritten);
    QCOMPARE(transcript.flushed(), flushed);
    // Each step must give exactly one operation. A mismatch leaves the test here, before the loop
    // uses a step's index on the operations.
    QCOMPARE(transcript.operations.size(), work.size());
    for (std::size_t i = 0; i < work.size(); ++i) {
        const FileTranscript::Operation& operation = transcript.operations[i];
        switch (work[i].what) {
        case 'r':
            QCOMPARE(operation.kind, Kind::Read);
            QCOMPARE(operation.offset, work[i].offset);
            QCOMPARE(operation.length, work[i].bytes.size());
            break;
        case 'w':
            QCOMPARE(operation.kind, Kind::Write);
            QCOMPARE(operation.offset, work[i].offset);
            QVERIFY(operation.written == work[i].bytes);
            break;
        case 'f':
            QCOMPARE(operation.kind, Kind::Flush);
            break;
        default:
            // What remains are the two openings, told apart by their mode.
            QCOMPARE(operation.kind, Kind::Open);
            QCOMPARE(operation.mode,
                     work[i].what == 'o' ? FileAccess::Mode::Read : FileAccess::Mode::ReadWrite);
        }
    }

    replayBare(replayed, transcript);
    QVERIFY(readFile(replayed) == readFile(worked));
    // Equal files alone would also pass if no write had reached either. This asks that the content
    // changed exactly when the row writes, so a row's bytes must differ from the pattern: at 255
    // it holds 252, and the row writes 238.
    QCOMPARE(readFile(replayed) == pattern(), bytesWritten == 0);
}

void tst_CountingFileAccess::aRefusedOpeningIsWrittenDown() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    CountingFileAccess files;
    QVERIFY_THROWS_EXCEPTION(
        ArchiveError, run(files, folder.filePath("missing.bin").toStdString(), {opening(Read)}));
    // The attempt counts although it threw, so the transcript holds openings asked for, not just
    // those that succeeded.
    QCOMPARE(files.transcript().openings(), 1);
    files.forget();
    QVERIFY(files.transcript().operations.empty());
}

// A read past the end fails in the floor as in the work, rather than letting
// the floor do less than the work did.
void tst_CountingFileAccess::theFloorFailsWhereTheWorkWould() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::filesystem::path path = folder.filePath("short.bin").toStdString();
    writeFile(path, pattern());
    // Built by hand, so that the replay alone is tested, without work that would fail first.
    FileTranscript transcript;
    transcript.operations.push_back({Kind::Open, 0, 0, {}, FileAccess::Mode::Read});
    // Starts at 252 and asks for 8 bytes where only 4 are left before the end at 256.
    transcript.operations.push_back({Kind::Read, FileLength - 4, 8, {}, FileAccess::Mode::Read});
    // The bare replay reports a std::system_error, unlike the ArchiveError that a refused opening
    // gives through the counting access.
    QVERIFY_THROWS_EXCEPTION(std::system_error, replayBare(path, transcript));
}

// No widgets are made, so a core application is enough. The moc output is included below because
// the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(tst_CountingFileAccess)
#include "tst_CountingFileAccess.moc"
