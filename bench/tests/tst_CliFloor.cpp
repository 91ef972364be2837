// The command line's floor as the benchmark tells it its steps: it makes the
// reads, prints the bytes it was told with the exit code it was told, writes
// a commit's bytes in their place with no journal left behind, and refuses
// steps it cannot carry out before printing anything. The kernel's count of
// its calls on a folder, as TracedCalls takes it, is one per call.

#include "bench/ChildProcess.h"
#include "bench/FloorSteps.h"
#include "bench/TracedCalls.h"

#include <QTemporaryDir>
#include <QTest>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace fernwick;

namespace {

constexpr std::size_t FileLength = 4096;

std::vector<std::uint8_t> pattern() {
    std::vector<std::uint8_t> bytes(FileLength);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return bytes;
}

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A file of the pattern in a folder of its own, and a folder for the steps.
struct Files {
    QTemporaryDir data;
    QTemporaryDir told;

    Files() {
        const std::vector<std::uint8_t> bytes = pattern();
        std::ofstream(file(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    [[nodiscard]] std::filesystem::path file() const { return data.filePath("d_enc_data.narc").toStdString(); }
    [[nodiscard]] std::filesystem::path steps() const { return told.filePath("steps.told").toStdString(); }

    [[nodiscard]] std::vector<std::string> floorWith(const FloorSteps& steps) const {
        steps.writeTo(this->steps());
        return {FERNWICK_CLI_FLOOR_PROGRAM, this->steps().string(), file().string()};
    }
};

} // namespace

class tst_CliFloor : public QObject {
    Q_OBJECT

private slots:
    void printsWhatItWasToldAfterItsReads();
    void aCommitWritesItsBytesAndRemovesItsJournal();
    void refusesStepsItCannotCarryOut_data();
    void refusesStepsItCannotCarryOut();
    void countsTheCallsOnAFolderAsTheKernelSeesThem();
    void aTraceCountsTheLinesThatNameTheFolder();
};

// Bytes of every value, a NUL among them, come out as they were told, with
// the exit code the command gave.
void tst_CliFloor::printsWhatItWasToldAfterItsReads() {
    const Files files;
    FloorSteps steps;
    steps.open(1, FloorSteps::Access::Read);
    steps.read(1, {0, 352});
    steps.read(1, {FileLength - 424, 424});
    steps.close(1);
    const std::string out = std::string("route 1: grass\n") + '\0' + "\xff\n";
    steps.print(1, out);

    const ChildProcess::Outcome outcome = ChildProcess::run(files.floorWith(steps));
    QCOMPARE(outcome.exitCode, 1);
    QCOMPARE(outcome.out, out);
    QCOMPARE(outcome.err, std::string());
    QVERIFY(readFile(files.file()) == pattern());
}

// The bytes land at their offset and nowhere else; the journal is gone.
void tst_CliFloor::aCommitWritesItsBytesAndRemovesItsJournal() {
    const Files files;
    const std::vector<std::uint8_t> written{0, 1, 2, 0xFF, 4};
    FloorSteps steps;
    steps.open(1, FloorSteps::Access::Write);
    steps.read(1, {100, 424});
    steps.commit(1, 1000, written);
    steps.close(1);
    steps.print(0, "5 bytes written\n");

    const ChildProcess::Outcome outcome = ChildProcess::run(files.floorWith(steps));
    QCOMPARE(outcome.exitCode, 0);
    QCOMPARE(outcome.out, std::string("5 bytes written\n"));
    std::vector<std::uint8_t> expected = pattern();
    std::copy(written.begin(), written.end(), expected.begin() + 1000);
    QVERIFY(readFile(files.file()) == expected);
    QVERIFY(!std::filesystem::exists(files.file().string() + ".journal"));
}

void tst_CliFloor::refusesStepsItCannotCarryOut_data() {
    QTest::addColumn<QString>("steps");
    QTest::newRow("a read past the end") << "open 1 r\nread 1 4000 424\nout 0 3\nyes";
    QTest::newRow("a file it was not given") << "open 2 r\nout 0 3\nyes";
    QTest::newRow("a step it does not know") << "seek 1 0\nout 0 3\nyes";
    QTest::newRow("more bytes to print than told") << "open 1 r\nout 0 30\nyes";
    QTest::newRow("nothing to print") << "open 1 r\nread 1 0 16\nclose 1\n";
}

// Exit 3 with nothing on standard output: a floor that did not do the work
// never passes for one that did.
void tst_CliFloor::refusesStepsItCannotCarryOut() {
    QFETCH(QString, steps);
    const Files files;
    std::ofstream(files.steps(), std::ios::binary) << steps.toStdString();
    const ChildProcess::Outcome outcome =
        ChildProcess::run({FERNWICK_CLI_FLOOR_PROGRAM, files.steps().string(), files.file().string()});
    QCOMPARE(outcome.exitCode, 3);
    QCOMPARE(outcome.out, std::string());
    QVERIFY(!outcome.err.empty());
}

// The commit's calls on the file and its journal, each once: the file's
// opening; the journal's opening, write, flush and close; the file's write
// and flush; the journal's removal; the file's close. The steps' own file
// lies in another folder and is not counted.
void tst_CliFloor::countsTheCallsOnAFolderAsTheKernelSeesThem() {
    if (!ChildProcess::run({"strace", "-V"}).out.starts_with("strace"))
        QSKIP("strace is not installed");
    const Files files;
    FloorSteps steps;
    steps.open(1, FloorSteps::Access::Write);
    steps.commit(1, 8, std::vector<std::uint8_t>{1, 2, 3});
    steps.close(1);
    steps.print(0, "written\n");
    const std::vector<std::string> floor = files.floorWith(steps);
    const std::filesystem::path trace = files.told.filePath("trace").toStdString();
    QCOMPARE(TracedCalls::onFolder(floor, files.file().parent_path(), trace), std::optional<int>(9));
}

void tst_CliFloor::aTraceCountsTheLinesThatNameTheFolder() {
    const std::string trace =
        "7 execve(\"/usr/bin/cli\", [\"cli\", \"/srv/roms/d.narc\"], 0x7ffc /* 5 vars */) = 0\n"
        "7 openat(AT_FDCWD, \"/srv/roms/d.narc\", O_RDWR|O_CLOEXEC) = 3</srv/roms/d.narc>\n"
        "7 openat(AT_FDCWD, \"/srv/roms-old/other\", O_RDONLY) = 4</srv/roms-old/other>\n"
        "7 pread64(3</srv/roms/d.narc>, \"NARC\", 16, 0) = 16\n"
        "7 unlink(\"/srv/roms/d.narc.journal\") = 0\n"
        "7 close(4</srv/roms-old/other>) = 0\n";
    QCOMPARE(TracedCalls::countIn(trace, "/srv/roms/"), 3);
}

QTEST_GUILESS_MAIN(tst_CliFloor)
#include "tst_CliFloor.moc"
