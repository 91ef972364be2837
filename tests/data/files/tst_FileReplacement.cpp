// A whole file replaced on a real disk: the new bytes and the old permissions
// in place, or, after a failure at any step, the old file byte for byte and
// mode for mode with nothing left beside it; what is not a regular file
// refused without waiting; a symbolic link followed or refused as asked.
#include "data/files/ArchiveError.h"
#include "data/files/FileReplacement.h"
#include "tests/data/CaughtArchiveError.h"
#include "tests/data/FileSizeLimit.h"
#include "tests/support/FixtureArchive.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

Q_DECLARE_METATYPE(fernwick::FileReplacement::Step)
Q_DECLARE_METATYPE(std::errc)

namespace fernwick {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Step = FileReplacement::Step;
using Link = FileReplacement::Link;

Bytes pattern(std::size_t length, std::uint8_t seed) {
    Bytes bytes(length);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + seed + i / 251);
    }
    return bytes;
}

void writeFile(const fs::path& path, const Bytes& bytes) {
    FixtureArchive archive;
    archive.bytes() = bytes;
    archive.writeTo(path);
}

unsigned modeOf(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? static_cast<unsigned>(status.st_mode) & 07777u : 0u;
}

QString reasonOf(const std::optional<ArchiveError>& error) {
    return error ? QString::fromStdString(error->reason()) : QStringLiteral("(no error)");
}

QString message(std::errc error) {
    return QString::fromStdString(std::make_error_code(error).message());
}

// Runs the action on a thread of its own and gives up on it after a while, so
// that a replacement that waits on a FIFO fails the test instead of hanging
// it; the FIFO is then opened for reading, which lets a waiting open return.
std::optional<ArchiveError> withoutWaiting(const fs::path& fifo, const std::function<void()>& action,
                                           bool& waited) {
    auto running = std::async(std::launch::async, [&] { return archiveErrorOf(action); });
    waited = running.wait_for(std::chrono::seconds(10)) != std::future_status::ready;
    if (waited) {
        const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        running.wait();
        ::close(reader);
    }
    return running.get();
}

} // namespace

class tst_FileReplacement : public QObject {
    Q_OBJECT

private slots:
    void init();

    void replacesTheFileWhole_data();
    void replacesTheFileWhole();
    void failedStepLeavesTheOldFile_data();
    void failedStepLeavesTheOldFile();
    void failedStepWithoutOldFileLeavesNone();
    void fullDiskLeavesTheOldFile();
    void refusesWhatIsNotAFileWithoutWaiting_data();
    void refusesWhatIsNotAFileWithoutWaiting();
    void followedLinkReplacesItsFile();
    void refusedLinkLeavesBothAlone();
    void copyOfAFileLongerThanOnePiece();
    void copyOfAnUnreadableFileLeavesTheTarget();

private:
    [[nodiscard]] fs::path at(const char* name) const { return fs::path(dir_->filePath(name).toStdString()); }
    [[nodiscard]] fs::path target() const { return at("routes.json"); }
    // Every name in the folder, hidden ones included.
    [[nodiscard]] QStringList names() const {
        QStringList all;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir_->path().toStdString())) {
            all << QString::fromStdString(entry.path().filename().string());
        }
        all.sort();
        return all;
    }

    const Bytes old_ = pattern(5000, 1);
    const Bytes new_ = pattern(7000, 2);
    std::unique_ptr<QTemporaryDir> dir_; // a new one for every test
};

void tst_FileReplacement::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

namespace {

// What refusesWhatIsNotAFileWithoutWaiting puts at the target.
enum class Thing { Directory, Fifo, LinkToFifo };

// A source that reads its first piece and fails at the second, as a disk
// that goes bad half-way through a copy does.
class FailsAfterOnePiece final : public FileAccess {
public:
    std::unique_ptr<OpenFile> open(const fs::path& path, Mode) override {
        class File final : public OpenFile {
        public:
            explicit File(fs::path path) : path_(std::move(path)) {}
            [[nodiscard]] std::uint64_t size() const override { return 3u << 20; }
            void readAt(std::uint64_t offset, std::span<std::uint8_t> out) override {
                if (offset > 0) {
                    throw ArchiveError(path_, "the disk gave an input/output error");
                }
                std::fill(out.begin(), out.end(), 0x5A);
            }
            void writeAt(std::uint64_t, std::span<const std::uint8_t>) override {}
            void flush() override {}

        private:
            fs::path path_;
        };
        return std::make_unique<File>(path);
    }
};

} // namespace

} // namespace fernwick

Q_DECLARE_METATYPE(fernwick::Thing)

namespace fernwick {

void tst_FileReplacement::replacesTheFileWhole_data() {
    QTest::addColumn<int>("oldMode"); // -1: no file there
    QTest::addColumn<bool>("ownerMayWrite");
    QTest::addColumn<int>("mode");
    const mode_t mask = ::umask(0);
    ::umask(mask);
    QTest::newRow("a file of its owner and group") << 0640 << false << 0640;
    QTest::newRow("a read-only file stays read-only") << 0444 << false << 0444;
    QTest::newRow("a read-only file, made writable by its owner") << 0444 << true << 0644;
    QTest::newRow("a new name") << -1 << false << static_cast<int>(0666 & ~mask);
}

void tst_FileReplacement::replacesTheFileWhole() {
    QFETCH(int, oldMode);
    QFETCH(bool, ownerMayWrite);
    QFETCH(int, mode);
    if (oldMode >= 0) {
        writeFile(target(), old_);
        QCOMPARE(::chmod(target().c_str(), static_cast<mode_t>(oldMode)), 0);
    }

    FileReplacement::replace(target(), new_, {Link::Follow, ownerMayWrite});

    QCOMPARE(FixtureArchive::readFile(target()), new_);
    QCOMPARE(modeOf(target()), static_cast<unsigned>(mode));
    QCOMPARE(names(), QStringList{"routes.json"});
}

void tst_FileReplacement::failedStepLeavesTheOldFile_data() {
    QTest::addColumn<Step>("step");
    QTest::addColumn<std::errc>("error");
    QTest::addColumn<QString>("what");
    QTest::newRow("creating the new file") << Step::Create << std::errc::no_space_on_device
                                           << QStringLiteral("it cannot be written");
    QTest::newRow("writing") << Step::Write << std::errc::no_space_on_device << QStringLiteral("it cannot be written");
    QTest::newRow("flushing") << Step::Flush << std::errc::io_error
                              << QStringLiteral("its new contents cannot be flushed to the disk");
    QTest::newRow("giving the permissions") << Step::Permissions << std::errc::operation_not_permitted
                                            << QStringLiteral("the new file cannot be given the old one's permissions");
    QTest::newRow("closing") << Step::Close << std::errc::io_error << QStringLiteral("it cannot be written");
    QTest::newRow("renaming") << Step::Rename << std::errc::cross_device_link << QStringLiteral("it cannot be replaced");
}

// Each step in turn fails as the system would make it fail: the steps before
// it were taken, and yet the old file is as it was and the new one is gone.
void tst_FileReplacement::failedStepLeavesTheOldFile() {
    QFETCH(Step, step);
    QFETCH(std::errc, error);
    QFETCH(QString, what);
    writeFile(target(), old_);
    QCOMPARE(::chmod(target().c_str(), 0640), 0);
    QList<Step> taken;
    const FileReplacement::Failure failure = [&](Step asked) {
        taken << asked;
        return asked == step ? std::make_error_code(error) : std::error_code();
    };

    const std::optional<ArchiveError> failed = archiveErrorOf([&] {
        FileReplacement replacement(target(), {}, failure);
        replacement.append(new_);
        replacement.commit();
    });

    QCOMPARE(reasonOf(failed), what + ": " + message(error) + "; it was left as it was");
    QCOMPARE(failed->path(), target());
    QVERIFY(!failed->mayHaveWritten());
    QCOMPARE(taken.back(), step);
    QCOMPARE(taken.size(), static_cast<qsizetype>(step) + 1);
    QCOMPARE(FixtureArchive::readFile(target()), old_);
    QCOMPARE(modeOf(target()), 0640u);
    QCOMPARE(names(), QStringList{"routes.json"});
}

// Where no file stood, none stands after the failure, and the reason does not
// speak of an old file.
void tst_FileReplacement::failedStepWithoutOldFileLeavesNone() {
    const auto failure = [](Step asked) {
        return asked == Step::Rename ? std::make_error_code(std::errc::cross_device_link) : std::error_code();
    };
    const std::optional<ArchiveError> failed = archiveErrorOf([&] {
        FileReplacement replacement(target(), {}, failure);
        replacement.append(new_);
        replacement.commit();
    });
    QCOMPARE(reasonOf(failed), "it cannot be replaced: " + message(std::errc::cross_device_link));
    QCOMPARE(names(), QStringList());
}

// A real failure of the system: no byte may be written past 4096, as on a
// disk that fills up half-way through the new file.
void tst_FileReplacement::fullDiskLeavesTheOldFile() {
    writeFile(target(), old_);
    std::optional<ArchiveError> failed;
    {
        const FileSizeLimit limit(4096);
        if (!limit.applied()) {
            QSKIP("The file size limit cannot be lowered here.");
        }
        failed = archiveErrorOf([&] { FileReplacement::replace(target(), new_, {}); });
    }
    QCOMPARE(reasonOf(failed), "it cannot be written: " + message(std::errc::file_too_large) +
                                   "; it was left as it was");
    QCOMPARE(FixtureArchive::readFile(target()), old_);
    QCOMPARE(names(), QStringList{"routes.json"});
}

void tst_FileReplacement::refusesWhatIsNotAFileWithoutWaiting_data() {
    QTest::addColumn<Thing>("thing");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("a directory") << Thing::Directory << QStringLiteral("it is a directory, not a file")
                                 << QStringList{"routes.json"};
    QTest::newRow("a FIFO") << Thing::Fifo << QStringLiteral("it is a FIFO (named pipe), not a file")
                            << QStringList{"routes.json"};
    QTest::newRow("a link to a FIFO") << Thing::LinkToFifo << QStringLiteral("it is a FIFO (named pipe), not a file")
                                      << QStringList{"pipe", "routes.json"};
}

void tst_FileReplacement::refusesWhatIsNotAFileWithoutWaiting() {
    QFETCH(Thing, thing);
    QFETCH(QString, reason);
    QFETCH(QStringList, names);
    const fs::path fifo = thing == Thing::LinkToFifo ? at("pipe") : target();
    if (thing == Thing::Directory) {
        fs::create_directory(target());
    } else {
        QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);
    }
    if (thing == Thing::LinkToFifo) {
        fs::create_symlink("pipe", target());
    }

    bool waited = false;
    const std::optional<ArchiveError> refused =
        withoutWaiting(fifo, [&] { FileReplacement::replace(target(), new_, {}); }, waited);

    QVERIFY2(!waited, "the replacement waited for the other end of the FIFO");
    QCOMPARE(reasonOf(refused), reason);
    QCOMPARE(refused->path(), target());
    QCOMPARE(this->names(), names);
    QVERIFY(thing == Thing::Directory ? fs::is_directory(target()) : fs::is_fifo(fifo));
}

// routes.json leads through a relative link to a file in another folder; a
// link that leads to no file yet makes its file.
void tst_FileReplacement::followedLinkReplacesItsFile() {
    QTemporaryDir outside;
    const fs::path shared = outside.filePath("shared.json").toStdString();
    writeFile(shared, old_);
    QCOMPARE(::chmod(shared.c_str(), 0600), 0);
    fs::create_symlink(shared, at("middle.json"));
    fs::create_symlink("middle.json", target());
    fs::create_symlink("made.json", at("new.json"));

    FileReplacement::replace(target(), new_, {Link::Follow});
    FileReplacement::replace(at("new.json"), old_, {Link::Follow});

    QCOMPARE(FixtureArchive::readFile(shared), new_);
    QCOMPARE(modeOf(shared), 0600u);
    QCOMPARE(fs::read_symlink(target()), fs::path("middle.json"));
    QCOMPARE(fs::read_symlink(at("middle.json")), shared);
    QCOMPARE(FixtureArchive::readFile(at("made.json")), old_);
    QCOMPARE(fs::read_symlink(at("new.json")), fs::path("made.json"));
    QCOMPARE(names(), (QStringList{"made.json", "middle.json", "new.json", "routes.json"}));
    QCOMPARE(QDir(outside.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"shared.json"});
}

void tst_FileReplacement::refusedLinkLeavesBothAlone() {
    QTemporaryDir outside;
    const fs::path shared = outside.filePath("shared.json").toStdString();
    writeFile(shared, old_);
    fs::create_symlink(shared, target());

    const std::optional<ArchiveError> refused =
        archiveErrorOf([&] { FileReplacement::replace(target(), new_, {Link::Refuse}); });

    QCOMPARE(reasonOf(refused), u"it is a symbolic link, and a file written here never follows one; it was "
                                u"left as it was");
    QCOMPARE(FixtureArchive::readFile(shared), old_);
    QCOMPARE(fs::read_symlink(target()), shared);
    QCOMPARE(names(), QStringList{"routes.json"});
}

// A copy is read and written a piece of 1 MiB at a time; the last piece is short.
void tst_FileReplacement::copyOfAFileLongerThanOnePiece() {
    const Bytes source = pattern((5u << 19) + 77, 3);
    writeFile(at("game.nds"), source);
    writeFile(target(), old_);
    QCOMPARE(::chmod(target().c_str(), 0640), 0);

    FileReplacement::replaceWithCopy(target(), FileAccess::system(), at("game.nds"), {});

    QCOMPARE(FixtureArchive::readFile(target()), source);
    QCOMPARE(modeOf(target()), 0640u);
    QCOMPARE(FixtureArchive::readFile(at("game.nds")), source);
    QCOMPARE(names(), (QStringList{"game.nds", "routes.json"}));
}

// The source fails after the first piece was written into the new file.
void tst_FileReplacement::copyOfAnUnreadableFileLeavesTheTarget() {
    writeFile(target(), old_);
    FailsAfterOnePiece files;

    const std::optional<ArchiveError> failed =
        archiveErrorOf([&] { FileReplacement::replaceWithCopy(target(), files, at("game.nds"), {}); });

    QCOMPARE(reasonOf(failed), u"the disk gave an input/output error");
    QCOMPARE(failed->path(), at("game.nds"));
    QCOMPARE(FixtureArchive::readFile(target()), old_);
    QCOMPARE(names(), QStringList{"routes.json"});
}

} // namespace fernwick

QTEST_GUILESS_MAIN(fernwick::tst_FileReplacement)
#include "tst_FileReplacement.moc"
