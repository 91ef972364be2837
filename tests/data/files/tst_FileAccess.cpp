// The file boundary on real files: only a regular file opens, and never by
// waiting; reads and writes move exactly the bytes asked for, and every range,
// short transfer and failure is refused with its reason.
#include "data/files/ArchiveError.h"
#include "data/files/FileAccess.h"
#include "tests/data/CaughtArchiveError.h"
#include "tests/data/FileSizeLimit.h"
#include "tests/data/ReadOnlyFile.h"
#include "tests/support/FixtureArchive.h"

#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <limits>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <system_error>
#include <unistd.h>

// Checks FileAccess against real files in a temporary directory, comparing both the reason of each
// refusal and the bytes left on disk. Before every test function and every data row, init() writes
// the same 8192-byte pattern to one path, so a test may shrink or overwrite that file freely. A
// typical test opens the path through FileAccess::system(), runs one call inside archiveErrorOf(),
// and then compares the outcome with text or bytes worked out by hand. The disk is read back by
// path and not through the OpenFile under test, so the object cannot vouch for itself.
Q_DECLARE_METATYPE(fernwick::FileAccess::Mode)

namespace fernwick {

namespace {

namespace fs = std::filesystem;
using Mode = FileAccess::Mode;

constexpr std::size_t FileLength = 8192;

// Multiplying by 13 alone would repeat every 256 bytes; adding i / 256 shifts each block by one,
// so a transfer that is off by whole blocks still shows. Byte 0 is 0, while byte 256 is 3328 + 1,
// which is 1 after the cast.
std::vector<std::uint8_t> pattern() {
    std::vector<std::uint8_t> bytes(FileLength);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 13 + i / 256);
    }
    return bytes;
}

void writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    FixtureArchive archive;
    archive.bytes() = bytes;
    archive.writeTo(path);
}

// A missing error becomes a text of its own, so a QCOMPARE on the reason fails readably. As
// QCOMPARE leaves the test on failure, tests that compare the reason first may dereference the
// optional afterwards.
QString reasonOf(const std::optional<ArchiveError>& error) {
    return error ? QString::fromStdString(error->reason()) : QStringLiteral("(no error)");
}

// The expected text is asked of the system, because its wording differs between platforms.
QString systemMessage(std::errc error) {
    return QString::fromStdString(std::make_error_code(error).message());
}

// What refusesWhatIsNotAFile puts at the path it opens.
enum class Thing { Missing, Directory, Fifo, Socket, CharacterDevice, BlockDevice };

// The first block device the system shows, if the machine has one.
std::optional<fs::path> someBlockDevice() {
    // With an error code the iterator does not throw when /dev cannot be opened; it equals the
    // end, the loop does not run and the result is empty.
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/dev", error)) {
        if (entry.is_block_file(error)) {
            return entry.path();
        }
    }
    return std::nullopt;
}

} // namespace

} // namespace fernwick

// The macro has to stand in the global namespace and after the enum's definition, hence the
// namespace closed above and opened again below. Without it the enum could not be a column of test
// data.
Q_DECLARE_METATYPE(fernwick::Thing)

namespace fernwick {

class tst_FileAccess : public QObject {
    Q_OBJECT

private slots:
    void init();

    void opensARegularFile();
    void readAt_data();
    void readAt();
    void readAt_shortReadIsAnError();
    void refusesWhatIsNotAFile_data();
    void refusesWhatIsNotAFile();
    void refusesWithoutPermission();
    void writeAt_writesExactlyItsBytes();
    void writeAt_refusesPastTheEnd_data();
    void writeAt_refusesPastTheEnd();
    void writeAt_neverLengthensAFileThatShrank();
    void writeAt_refusedWhenOpenedForReading();
    void writeAt_shortAndFailedWrites();

private:
    [[nodiscard]] fs::path filePath() const { return dir_.filePath("file.bin").toStdString(); }
    // Opens the file afresh by its path, so it shows what reached the file and not what an open
    // object believes.
    [[nodiscard]] std::vector<std::uint8_t> onDisk() const {
        return FixtureArchive::readFile(filePath());
    }
    // One directory serves the whole run, so anything a row creates in it besides file.bin is
    // still there for the next row.
    QTemporaryDir dir_;
};

void tst_FileAccess::init() {
    QVERIFY(dir_.isValid());
    writeFile(filePath(), pattern());
}

void tst_FileAccess::opensARegularFile() {
    // ReadWrite is included to show that opening for writing neither empties nor alters the file,
    // which the comparison after the loop confirms.
    for (const Mode mode : {Mode::Read, Mode::ReadWrite}) {
        const auto file = FileAccess::system().open(filePath(), mode);
        QVERIFY(file);
        QCOMPARE(file->size(), std::uint64_t{FileLength});
    }
    QCOMPARE(onDisk(), pattern());
}

void tst_FileAccess::readAt_data() {
    QTest::addColumn<quint64>("offset");
    QTest::addColumn<quint64>("length");
    QTest::addColumn<QString>("reason"); // empty when the read succeeds

    constexpr auto Max = std::numeric_limits<quint64>::max();
    QTest::newRow("inside") << quint64{1000} << quint64{424} << QString();
    QTest::newRow("the first byte") << quint64{0} << quint64{1} << QString();
    QTest::newRow("up to the last byte") << quint64{FileLength - 16} << quint64{16} << QString();
    // The empty range at 8192 ends exactly at the file's length, so it is valid; the same offset
    // with one byte is not.
    QTest::newRow("nothing, at the end") << quint64{FileLength} << quint64{0} << QString();
    QTest::newRow("one byte past the end")
        << quint64{FileLength - 16} << quint64{17}
        << QStringLiteral("it is 8192 bytes long; the 17 bytes from byte 8176 lie past its end");
    QTest::newRow("at the end")
        << quint64{FileLength} << quint64{1}
        << QStringLiteral("it is 8192 bytes long; the 1 byte from byte 8192 lie past its end");
    // In 64 bits, Max - 3 + 8 wraps to 4, which a check of offset + length against 8192 would
    // accept. The range must be checked without that sum overflowing.
    QTest::newRow("an offset that wraps round")
        << Max - 3 << quint64{8}
        << QStringLiteral("it is 8192 bytes long; the 8 bytes from byte %1 lie past its end")
               .arg(Max - 3);
}

void tst_FileAccess::readAt() {
    QFETCH(quint64, offset);
    QFETCH(quint64, length);
    QFETCH(QString, reason);

    const auto file = FileAccess::system().open(filePath(), Mode::Read);
    // Filled with 0xEE because the pattern starts with 0: in a zeroed buffer, a read of the first
    // byte that stored nothing would pass.
    std::vector<std::uint8_t> out(length, 0xEE);
    const auto error = archiveErrorOf([&] { file->readAt(offset, out); });

    if (reason.isEmpty()) {
        QVERIFY2(!error, qPrintable(reasonOf(error)));
        const std::vector<std::uint8_t> all = pattern();
        QCOMPARE(out, std::vector<std::uint8_t>(all.begin() + static_cast<std::ptrdiff_t>(offset),
                                                all.begin() +
                                                    static_cast<std::ptrdiff_t>(offset + length)));
    } else {
        QCOMPARE(reasonOf(error), reason);
        QCOMPARE(error->path(), filePath());
    }
}

void tst_FileAccess::readAt_shortReadIsAnError() {
    const auto file = FileAccess::system().open(filePath(), Mode::Read);
    // Shortened after the open, so bytes 2990 to 3009 lie within the 8192 bytes seen then, but
    // only 3000 - 2990 = 10 of them still exist. The read must report this and not return a partly
    // filled buffer.
    fs::resize_file(filePath(), 3000);
    std::vector<std::uint8_t> out(20);

    const auto error = archiveErrorOf([&] { file->readAt(2990, out); });

    QCOMPARE(reasonOf(error), u"only 10 of the 20 bytes from byte 2990 could be read: it became "
                              u"shorter while it was open");
}

void tst_FileAccess::refusesWhatIsNotAFile_data() {
    QTest::addColumn<Thing>("thing");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("reason");

    for (const auto& [label, mode] :
         {std::pair{"reading", Mode::Read}, {"writing", Mode::ReadWrite}}) {
        QTest::addRow("missing, %s", label)
            << Thing::Missing << mode << systemMessage(std::errc::no_such_file_or_directory);
        QTest::addRow("directory, %s", label)
            << Thing::Directory << mode << QStringLiteral("it is a directory, not a file");
        QTest::addRow("FIFO without a writer, %s", label)
            << Thing::Fifo << mode << QStringLiteral("it is a FIFO (named pipe), not a file");
        QTest::addRow("socket, %s", label)
            << Thing::Socket << mode << QStringLiteral("it is a socket, not a file");
        QTest::addRow("character device, %s", label)
            << Thing::CharacterDevice << mode
            << QStringLiteral("it is a character device, not a file");
    }
    // Read only: a block device is never opened for writing, not even by mistake.
    if (someBlockDevice()) {
        // The row exists only if a device was found, which is what lets the test dereference
        // someBlockDevice() without a check.
        QTest::newRow("block device, reading")
            << Thing::BlockDevice << Mode::Read
            << QStringLiteral("it is a block device, not a file");
    }
}

void tst_FileAccess::refusesWhatIsNotAFile() {
    QFETCH(Thing, thing);
    QFETCH(Mode, mode);
    QFETCH(QString, reason);

    fs::path path = dir_.filePath("thing").toStdString();
    // Clears what the row before left, since mkfifo, bind and the like fail on a name that exists.
    // It must come before the switch, where the path may turn into a real device under /dev.
    fs::remove_all(path);
    int socketDescriptor = -1;
    switch (thing) {
    case Thing::Missing:
        break;
    case Thing::Directory:
        fs::create_directory(path);
        break;
    case Thing::Fifo:
        QCOMPARE(::mkfifo(path.c_str(), 0600), 0);
        break;
    case Thing::Socket: {
        // Binding the socket is what creates its entry in the file system; the descriptor stays
        // open until the attempt to open the path is over.
        socketDescriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(socketDescriptor >= 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path is a short fixed array. The strict comparison keeps room for the terminating
        // zero, which the zeroed structure supplies after the copy.
        QVERIFY(path.string().size() < sizeof(address.sun_path));
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        QCOMPARE(
            ::bind(socketDescriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)),
            0);
        break;
    }
    case Thing::CharacterDevice:
        path = "/dev/null";
        break;
    case Thing::BlockDevice:
        path = *someBlockDevice();
        break;
    }

    // A FIFO opened in the usual way would wait for a writer for ever; the open
    // runs on its own thread so that such a wait fails the test instead of hanging it.
    auto opening = std::async(std::launch::async, [&] {
        return archiveErrorOf([&] { const auto file = FileAccess::system().open(path, mode); });
    });
    if (opening.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Opening the write end releases a reader that waits in open. Without this the test would
        // hang even after the timeout, because the future of std::async waits for its thread when
        // destroyed.
        const int writer =
            ::open(path.c_str(), O_WRONLY | O_NONBLOCK); // lets the waiting open return
        // The write end stays open until the waiting open has returned.
        opening.wait();
        ::close(writer);
        QFAIL("opening waited for the other end of the FIFO");
    }
    const std::optional<ArchiveError> error = opening.get();
    if (socketDescriptor >= 0) {
        ::close(socketDescriptor);
    }

    QCOMPARE(reasonOf(error), reason);
    QCOMPARE(error->path(), path);
    // what() joins path and reason with a colon, so the reason itself must not repeat the path.
    QCOMPARE(QString::fromUtf8(error->what()),
             QString::fromStdString(path.string()) + ": " + reason);
}

void tst_FileAccess::refusesWithoutPermission() {
    const ReadOnlyFile readOnly(filePath());
    // Root may write despite the missing permission, and then there is no refusal to check.
    if (!readOnly.refusesWrites()) {
        QSKIP(ReadOnlyFile::WritableReason);
    }
    const auto error = archiveErrorOf(
        [&] { const auto file = FileAccess::system().open(filePath(), Mode::ReadWrite); });
    // Opened while the permission is still withdrawn, to show that reading does not ask for the
    // right to write.
    const auto reading = FileAccess::system().open(filePath(), Mode::Read);

    QCOMPARE(reasonOf(error), systemMessage(std::errc::permission_denied));
    QCOMPARE(reading->size(), std::uint64_t{FileLength});
}

void tst_FileAccess::writeAt_writesExactlyItsBytes() {
    std::vector<std::uint8_t> expected = pattern();
    {
        const auto file = FileAccess::system().open(filePath(), Mode::ReadWrite);
        const std::vector<std::uint8_t> middle{0xA1, 0xA2, 0xA3};
        const std::vector<std::uint8_t> last{0xB1, 0xB2};
        file->writeAt(1516, middle);
        file->writeAt(FileLength - 2, last);
        // An empty write at the very end lengthens nothing, so it is accepted, like the empty read
        // there.
        file->writeAt(FileLength, {});
        file->flush();
        std::copy(middle.begin(), middle.end(), expected.begin() + 1516);
        std::copy(last.begin(), last.end(), expected.end() - 2);
    }
    // Compared after the inner block has closed the file. Comparing the whole file also catches
    // stray writes beside bytes 1516 to 1518 and the last two.
    QCOMPARE(onDisk(), expected);
}

void tst_FileAccess::writeAt_refusesPastTheEnd_data() {
    QTest::addColumn<quint64>("offset");
    QTest::addColumn<quint64>("length");
    QTest::addColumn<QString>("reason");

    constexpr auto Max = std::numeric_limits<quint64>::max();
    QTest::newRow("one byte past the end")
        << quint64{FileLength - 4} << quint64{5}
        << QStringLiteral(
               "it is 8192 bytes long; writing the 5 bytes from byte 8188 would lengthen it");
    QTest::newRow("at the end")
        << quint64{FileLength} << quint64{1}
        << QStringLiteral(
               "it is 8192 bytes long; writing the 1 byte from byte 8192 would lengthen it");
    // Max + 2 wraps to 1, which would pass for an end well inside the file.
    QTest::newRow("an offset that wraps round")
        << Max << quint64{2}
        << QStringLiteral(
               "it is 8192 bytes long; writing the 2 bytes from byte %1 would lengthen it")
               .arg(Max);
}

void tst_FileAccess::writeAt_refusesPastTheEnd() {
    QFETCH(quint64, offset);
    QFETCH(quint64, length);
    QFETCH(QString, reason);

    const auto file = FileAccess::system().open(filePath(), Mode::ReadWrite);
    const std::vector<std::uint8_t> bytes(length, 0x77);
    const auto error = archiveErrorOf([&] { file->writeAt(offset, bytes); });

    QCOMPARE(reasonOf(error), reason);
    // The range is refused before any byte moves, so the error must tell the caller that the file
    // is untouched.
    QVERIFY(!error->mayHaveWritten());
    QCOMPARE(onDisk(), pattern());
}

void tst_FileAccess::writeAt_neverLengthensAFileThatShrank() {
    const auto file = FileAccess::system().open(filePath(), Mode::ReadWrite);
    // Bytes 3500 to 3509 fit the length seen at the open but not the present 3000. A write that
    // trusted the old length would make the file 3510 bytes long, with a gap of zeros from byte
    // 3000, so the length has to be asked again at the write.
    fs::resize_file(filePath(), 3000);
    const std::vector<std::uint8_t> bytes(10, 0x77);

    const auto error = archiveErrorOf([&] { file->writeAt(3500, bytes); });

    QCOMPARE(reasonOf(error),
             u"it is 3000 bytes long; writing the 10 bytes from byte 3500 would lengthen it");
    QCOMPARE(fs::file_size(filePath()), std::uintmax_t{3000});
}

void tst_FileAccess::writeAt_refusedWhenOpenedForReading() {
    const auto file = FileAccess::system().open(filePath(), Mode::Read);
    const std::vector<std::uint8_t> bytes(4, 0x77);

    const auto error = archiveErrorOf([&] { file->writeAt(100, bytes); });

    // The reason is the file object's own wording, not a system message as for a missing
    // permission.
    QCOMPARE(reasonOf(error), u"it was opened for reading only");
    QCOMPARE(onDisk(), pattern());
}

void tst_FileAccess::writeAt_shortAndFailedWrites() {
    const auto file = FileAccess::system().open(filePath(), Mode::ReadWrite);
    std::optional<ArchiveError> shortWrite;
    std::optional<ArchiveError> failedWrite;
    {
        // The system stores the bytes below the limit and no byte at or past it.
        const FileSizeLimit limit(4096);
        if (!limit.applied()) {
            QSKIP("The file size limit cannot be lowered here.");
        }
        // Bytes 4000 to 4199 straddle the limit: 4096 - 4000 = 96 are stored and 104 are not. The
        // second write starts at 5000, wholly past the limit, so the system refuses it outright.
        const std::vector<std::uint8_t> bytes(200, 0x77);
        shortWrite = archiveErrorOf([&] { file->writeAt(4000, bytes); });
        failedWrite = archiveErrorOf([&] { file->writeAt(5000, std::span(bytes).first(10)); });
    }
    std::vector<std::uint8_t> expected = pattern();
    // Only the 96 bytes below the limit change; the failed write leaves the pattern at 5000 as it
    // was.
    std::fill(expected.begin() + 4000, expected.begin() + 4096, 0x77);

    QCOMPARE(reasonOf(shortWrite), u"only 96 of the 200 bytes from byte 4000 were written");
    // A short write has altered the file and must say so; the failed one below stored nothing. A
    // caller can tell from this flag whether the old contents still stand.
    QVERIFY(shortWrite->mayHaveWritten());
    QCOMPARE(reasonOf(failedWrite), "the 10 bytes from byte 5000 could not be written: " +
                                        systemMessage(std::errc::file_too_large));
    QVERIFY(!failedWrite->mayHaveWritten());
    QCOMPARE(onDisk(), expected);
}

} // namespace fernwick

// Supplies main() with an application object that needs no display.
QTEST_GUILESS_MAIN(fernwick::tst_FileAccess)
#include "tst_FileAccess.moc"
