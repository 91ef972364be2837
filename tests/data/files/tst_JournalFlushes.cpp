// The order in which a journaled write reaches the disk, seen at the system
// calls: the journal is written and flushed before the file's first byte, and
// goes only after the file's flush; a write finished from its journal is
// flushed before the journal goes. This program stands in for the system's
// pwrite, fdatasync and unlink (its own definitions come before the C
// library's) to note each call on the file or its journal.
#include "data/files/FileAccess.h"
#include "tests/support/FixtureArchive.h"
#include "tests/support/FixtureJournal.h"

#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#ifdef __linux__
#include <dlfcn.h>
#include <unistd.h>
#endif

using namespace fernwick;

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Calls noted while `noting` is set: "pwrite file.narc", "fdatasync file.narc.fernwick-journal".
bool noting = false;
std::vector<std::string> calls;

#ifdef __linux__
void note(const char* call, const std::string& path) {
    if (noting) {
        calls.push_back(std::string(call) + " " + fs::path(path).filename().string());
    }
}

std::string pathOf(int descriptor) {
    std::error_code error;
    return fs::read_symlink("/proc/self/fd/" + std::to_string(descriptor), error).string();
}

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}
#endif

} // namespace

#ifdef __linux__
extern "C" {

ssize_t pwrite(int descriptor, const void* data, size_t count, off_t offset) {
    static const auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    if (noting) {
        note("pwrite", pathOf(descriptor));
    }
    return real(descriptor, data, count, offset);
}

int fdatasync(int descriptor) {
    static const auto real = next<int (*)(int)>("fdatasync");
    if (noting) {
        note("fdatasync", pathOf(descriptor));
    }
    return real(descriptor);
}

int unlink(const char* path) noexcept {
    static const auto real = next<int (*)(const char*)>("unlink");
    note("unlink", path);
    return real(path);
}

} // extern "C"
#endif

class tst_JournalFlushes : public QObject {
    Q_OBJECT

private slots:
    void init();
    void journalIsFlushedBeforeTheFileIsWritten();
    void finishedWriteIsFlushedBeforeItsJournalGoes();

private:
    [[nodiscard]] fs::path filePath() const { return dir_.filePath("file.narc").toStdString(); }
    QTemporaryDir dir_;
};

void tst_JournalFlushes::init() {
#ifndef __linux__
    QSKIP("The system's calls are stood in for on Linux.");
#endif
    QVERIFY(dir_.isValid());
    FixtureArchive archive;
    archive.bytes() = Bytes(20000, 0x5A);
    archive.writeTo(filePath());
    calls.clear();
}

void tst_JournalFlushes::journalIsFlushedBeforeTheFileIsWritten() {
    const auto file = FileAccess::system().open(filePath(), FileAccess::Mode::ReadWrite);
    noting = true;
    file->writeAt(1000, Bytes(12000, 0x11));
    file->flush();
    noting = false;
    QCOMPARE(calls, (std::vector<std::string>{"pwrite file.narc.fernwick-journal",
                                              "fdatasync file.narc.fernwick-journal", "pwrite file.narc",
                                              "fdatasync file.narc", "unlink file.narc.fernwick-journal"}));
}

void tst_JournalFlushes::finishedWriteIsFlushedBeforeItsJournalGoes() {
    const Bytes bytes(12000, 0x22);
    FixtureJournal::plant(filePath(), 1000, bytes);
    noting = true;
    static_cast<void>(FileAccess::system().open(filePath(), FileAccess::Mode::ReadWrite));
    noting = false;
    QCOMPARE(calls, (std::vector<std::string>{"pwrite file.narc", "fdatasync file.narc",
                                              "unlink file.narc.fernwick-journal"}));
    Bytes expected(20000, 0x5A);
    std::copy(bytes.begin(), bytes.end(), expected.begin() + 1000);
    QCOMPARE(FixtureArchive::readFile(filePath()), expected);
}

QTEST_GUILESS_MAIN(tst_JournalFlushes)
#include "tst_JournalFlushes.moc"
