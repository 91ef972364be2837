// The journal on real files: a write that could tear goes through one, which
// goes once the write is flushed; an opening for editing finishes the write of
// a journal that is the file's own, an opening for reading never writes, and
// every other journal (planted, stale, another file's, too long, a link, a FIFO,
// one that cannot be removed) is refused with its name, used for nothing and
// left where it is.
#include "data/files/ArchiveError.h"
#include "data/files/FileAccess.h"
#include "data/files/JournalFormat.h"
#include "data/files/MemoryFile.h"
#include "data/files/WriteJournal.h"
#include "tests/data/CaughtArchiveError.h"
#include "tests/data/ReadOnlyFile.h"
#include "tests/support/FixtureArchive.h"
#include "tests/support/FixtureJournal.h"

#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace fernwick;

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Mode = FileAccess::Mode;

// Byte i is start + 7i + i / 251, cut to eight bits. The last term keeps one page from repeating
// the next: 7i alone comes round every 256 bytes, but at i = 4096 the division has added 16, so a
// page written to the wrong place shows.
Bytes counting(std::size_t length, std::uint8_t start) {
    Bytes bytes(length);
    for (std::size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<std::uint8_t>(start + i * 7 + i / 251);
    }
    return bytes;
}

// Writes over the file in place, as a program that restores a copy does: the
// file keeps its inode.
void writeWhole(const fs::path& path, const Bytes& bytes) {
    // Truncating and refilling keeps the inode, which the tests that make a journal first and
    // rewrite the file afterwards depend on. The stream closes on return, so the bytes are in the
    // file before the caller's next step.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Takes the file by value, so Before and other arguments stay as they were and calls can be
// nested, the innermost applied first. Nothing checks the range: offset plus the length of bytes
// must not pass the file's end, as with 19992 + 8 = 20000.
Bytes patched(Bytes file, std::uint64_t offset, const Bytes& bytes) {
    std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(offset));
    return file;
}

// Turns a missing error into text, so that a test expecting a refusal fails in its comparison and
// returns there. The tests compare the reason before they use error-> for this cause.
QString reasonOf(const std::optional<ArchiveError>& error) {
    return error ? QString::fromStdString(error->reason()) : QStringLiteral("(no error)");
}

// A folder whose write permission is taken for as long as the object lives.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(fs::path path) : path_(std::move(path)) {
        // Without write permission on the folder, entries can be neither made nor removed in it,
        // while a file already inside can still be written. That is how a journal gets stuck
        // beside a file that was saved.
        fs::permissions(path_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }
    // The owner's permission is enough for the entries to be removed again, by a later opening as
    // well as by the temporary folder's own clean-up.
    ~ReadOnlyFolder() { fs::permissions(path_, fs::perms::owner_write, fs::perm_options::add); }
    // A copy's destructor would give the permission back while the first object still stands for a
    // locked folder.
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // Tries the folder instead of reading its permission bits, since a privileged user such as
    // root can write in spite of them. Tests skip themselves when this returns false.
    [[nodiscard]] bool refusesWrites() const {
        const fs::path probe = path_ / "probe";
        // O_EXCL makes success mean that a new entry was made, which is the very thing the folder
        // has to refuse.
        const int descriptor = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (descriptor < 0) {
            return true;
        }
        ::close(descriptor);
        fs::remove(probe);
        return false;
    }

private:
    fs::path path_;
};

// Runs an opening or a write on a thread of its own, so that one that waits
// for a FIFO's other end fails the test instead of hanging it.
template <typename Action>
std::optional<ArchiveError> withoutWaiting(const fs::path& fifo, Action action, bool& waited) {
    // The lambda holds the action by reference, which is sound because both paths below wait for
    // the thread before this function returns.
    auto running = std::async(std::launch::async, [&] { return archiveErrorOf(action); });
    // Ten seconds is only the limit for a call that hangs; one that returns is noticed at once.
    // The caller has to check waited before the error, because a call that was let go late may end
    // with another reason.
    waited = running.wait_for(std::chrono::seconds(10)) != std::future_status::ready;
    if (waited) {
        // O_RDWR makes this descriptor a reader and a writer at once, so a call blocked on opening
        // either end is released.
        const int other = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK); // lets the waiting call return
        // The descriptor stays open until the call is over; without this wait the other end could
        // vanish while the call still uses the FIFO.
        running.wait();
        ::close(other);
    }
    // An exception that left the action's thread is thrown again here, in the test's own thread.
    return running.get();
}

} // namespace

// Qt Test calls init() before each test function and again before each row of its data, so rows
// don't see one another's journal or changed file. The folders live as long as the object, so
// whatever else a test puts into them stays for the next row.
class tst_WriteJournal : public QObject {
    Q_OBJECT

private slots:
    void init();
    void canTear_data();
    void canTear();
    void flushedWriteLeavesNoJournal();
    void writeOverAJournaledOneFlushesItFirst();
    void writeTogetherJournalsEveryPieceFirst();
    void writeTogetherRefusesBeforeAnyByte_data();
    void writeTogetherRefusesBeforeAnyByte();
    void cutWriteIsFinishedByAnOpeningForEditing_data();
    void cutWriteIsFinishedByAnOpeningForEditing();
    void openingForReadingNeverWrites_data();
    void openingForReadingNeverWrites();
    void readOnlyFileSaysWhatFinishingNeeds();
    void journalsNotOfTheFileAreRefused_data();
    void journalsNotOfTheFileAreRefused();
    void journalOfAWriteNotBegunIsDropped_data();
    void journalOfAWriteNotBegunIsDropped();
    void linkedJournalsAreNeverFollowed_data();
    void linkedJournalsAreNeverFollowed();
    void aFifoForAJournalNeverHangs();
    void journalThatCannotGoStopsTheNextWrite();

private:
    [[nodiscard]] fs::path filePath() const { return dir_.filePath("file.narc").toStdString(); }
    // Asks WriteJournal for the name, so the tests plant their journals exactly where an opening
    // looks for them.
    [[nodiscard]] fs::path journalPath() const { return WriteJournal::pathOf(filePath()); }
    QTemporaryDir dir_;
    // A second folder, for a link's target that isn't beside the file.
    QTemporaryDir outside_;
};

// Four whole pages of 4096 bytes (16384) and 3616 bytes of a fifth. Tests take it both as the
// file's first content and as the proof that nothing was written.
const Bytes Before = counting(20000, 3);

void tst_WriteJournal::init() {
    QVERIFY(dir_.isValid());
    QVERIFY(outside_.isValid());
    // Removes the entry itself, be it a file, a link or a FIFO, without following a link, and is
    // no error when there is none.
    fs::remove(journalPath());
    writeWhole(filePath(), Before);
}

// The rows pin one rule: a write can tear when its first and last byte lie on different pages of
// 4096 bytes. From 4000, 96 bytes end at byte 4095, still on page 0; 97 bytes end at 4096, on page
// 1. A write of no bytes touches no page.
void tst_WriteJournal::canTear_data() {
    QTest::addColumn<qulonglong>("offset");
    QTest::addColumn<qulonglong>("count");
    QTest::addColumn<bool>("tears");

    QTest::newRow("nothing") << 4090ull << 0ull << false;
    QTest::newRow("a record inside a page") << 1516ull << 424ull << false;
    QTest::newRow("ends on the page's last byte") << 4000ull << 96ull << false;
    QTest::newRow("one byte into the next page") << 4000ull << 97ull << true;
    QTest::newRow("a record across a page boundary") << 3900ull << 424ull << true;
    QTest::newRow("every record of an archive") << 1516ull << 77592ull << true;
}

void tst_WriteJournal::canTear() {
    QFETCH(qulonglong, offset);
    QFETCH(qulonglong, count);
    QFETCH(bool, tears);
    QCOMPARE(WriteJournal::canTear(offset, count), tears);
    // One piece of a write tears as that write does; an empty one beside it adds nothing.
    const Bytes bytes(count, 1);
    // In the row of no bytes both pieces are empty, so a list of pieces isn't taken for a tearing
    // write merely because it has two entries.
    const SpanWrite pieces[] = {{offset, bytes}, {100, {}}};
    QCOMPARE(WriteJournal::canTear(pieces), tears);
}

void tst_WriteJournal::flushedWriteLeavesNoJournal() {
    const Bytes bytes = counting(9000, 200);
    {
        const auto file = FileAccess::system().open(filePath(), Mode::ReadWrite);
        // Bytes 3000 to 11999 lie on pages 0 to 2, so this write needs a journal.
        file->writeAt(3000, bytes);
        // Until the flush, the journal keeps the write safe.
        QVERIFY(fs::exists(journalPath()));
        file->flush();
        QVERIFY(!fs::exists(journalPath()));
        // A write inside one page needs none.
        file->writeAt(100, Bytes(10, 9));
        QVERIFY(!fs::exists(journalPath()));
    }
    // Read after the handle is closed, so the comparison covers what closing leaves behind too.
    QCOMPARE(FixtureArchive::readFile(filePath()), patched(patched(Before, 3000, bytes), 100, Bytes(10, 9)));
}

void tst_WriteJournal::writeOverAJournaledOneFlushesItFirst() {
    // Else a kill would leave the journal's pages neither as before nor as
    // journaled, and the journal refused.
    const Bytes bytes = counting(12000, 200);
    const auto file = FileAccess::system().open(filePath(), Mode::ReadWrite);
    file->writeAt(1000, bytes);
    // Bytes 15000 to 15003 share page 3 with the end of the journaled write, which stops at 12999.
    // What counts is whether bytes overlap, not whether a page is shared.
    file->writeAt(15000, Bytes(4, 1)); // beside it: the journal stays
    QVERIFY(fs::exists(journalPath()));
    // Four bytes inside one page need no journal of their own, so once the earlier write is
    // flushed none is left.
    file->writeAt(5000, Bytes(4, 2)); // over it
    QVERIFY(!fs::exists(journalPath()));
    // Makes a journal again for the next check, and puts the first bytes back over the four at
    // 5000, which is why the expected file at the end doesn't show them.
    file->writeAt(1000, bytes);
    // Bytes 12996 to 13003: the first four lie in the journaled write, the last four after it. The
    // file is 20000 bytes long, so this call doesn't lengthen it, yet it has to keep the same rule
    // as writeAt.
    file->writeLengthening(12996, Bytes(8, 3)); // over it, from inside the file
    QVERIFY(!fs::exists(journalPath()));
    QCOMPARE(FixtureArchive::readFile(filePath()),
             patched(patched(patched(Before, 1000, bytes), 15000, Bytes(4, 1)), 12996, Bytes(8, 3)));
}

void tst_WriteJournal::writeTogetherJournalsEveryPieceFirst() {
    // Three pieces each inside a page: apart, a kill could still leave some written.
    const Bytes header(16, 0xA1);
    const Bytes record = counting(424, 50);
    const Bytes entry(8, 0xC3);
    // Given out of order on purpose: the journal is expected to hold them by rising offset. They
    // lie on pages 2, 0 and 4, and the last ends exactly at the file's end, 19992 + 8 = 20000.
    const SpanWrite pieces[] = {{9000, record}, {0, header}, {19992, entry}};
    const auto file = FileAccess::system().open(filePath(), Mode::ReadWrite);
    file->writeTogether(pieces);

    // Has to be read before the flush, which removes it.
    const JournalFormat::Decoded journal = JournalFormat::decode(FixtureArchive::readFile(journalPath()));
    QCOMPARE(journal.form, JournalFormat::Form::Whole);
    // The identity ties a journal to one file; a copy with the same bytes has another, as the
    // refusal of another file's journal shows.
    QCOMPARE(journal.journal.file, file->identity());
    QCOMPARE(journal.journal.pieces.size(), std::size_t{3});
    QCOMPARE(journal.journal.pieces[0].offset, std::uint64_t{0});
    QCOMPARE(journal.journal.pieces[0].bytes, header);
    QCOMPARE(journal.journal.pieces[1].offset, std::uint64_t{9000});
    QCOMPARE(journal.journal.pieces[1].bytes, record);
    QCOMPARE(journal.journal.pieces[2].bytes, entry);
    const Bytes after = patched(patched(patched(Before, 0, header), 9000, record), 19992, entry);
    // The pieces are in the file before the flush already; the flush afterwards changes only
    // whether the journal is there.
    QCOMPARE(FixtureArchive::readFile(filePath()), after);

    file->flush();
    QVERIFY(!fs::exists(journalPath()));
    QCOMPARE(FixtureArchive::readFile(filePath()), after);
}

void tst_WriteJournal::writeTogetherRefusesBeforeAnyByte_data() {
    QTest::addColumn<qulonglong>("secondOffset");
    QTest::addColumn<qulonglong>("secondLength");
    QTest::addColumn<QString>("reason");
    // 19990 + 20 = 20010, ten bytes past the end. writeTogether refuses to lengthen the file, even
    // by a piece that begins inside it.
    QTest::newRow("a piece past the end") << 19990ull << 20ull
                                          << "it is 20000 bytes long; writing the 20 bytes from byte 19990 would "
                                             "lengthen it";
    // Bytes 5100 to 5109 lie wholly within 5000 to 5199. The reason names the piece with the
    // higher offset first.
    QTest::newRow("pieces overlapping") << 5100ull << 10ull
                                        << "the 10 bytes from byte 5100 overlap the 200 bytes from byte 5000 of "
                                           "the same write";
}

void tst_WriteJournal::writeTogetherRefusesBeforeAnyByte() {
    QFETCH(qulonglong, secondOffset);
    QFETCH(qulonglong, secondLength);
    QFETCH(QString, reason);
    const Bytes first(200, 0x11);
    const Bytes second(secondLength, 0x22);
    // The first piece is valid by itself, so a write that checked piece by piece would have put
    // 200 bytes of 0x11 at 5000 before it met the second.
    const SpanWrite pieces[] = {{5000, first}, {secondOffset, second}};
    const auto file = FileAccess::system().open(filePath(), Mode::ReadWrite);
    const auto error = archiveErrorOf([&] { file->writeTogether(pieces); });
    QCOMPARE(reasonOf(error), reason);
    QVERIFY(!error->mayHaveWritten());
    QCOMPARE(FixtureArchive::readFile(filePath()), Before);
    // The pieces are checked before the journal is made too; one left here would stand for a write
    // that was refused.
    QVERIFY(!fs::exists(journalPath()));

    // A file in memory refuses the same, before its first piece.
    MemoryFile memory(Before);
    QCOMPARE(reasonOf(archiveErrorOf([&] { memory.writeTogether(pieces); })), reason);
    QCOMPARE(memory.bytes(), Before);
}

void tst_WriteJournal::cutWriteIsFinishedByAnOpeningForEditing_data() {
    QTest::addColumn<int>("written"); // bytes of the write that reached the file before the kill
    QTest::newRow("none") << 0;
    // The write starts at byte 1000, so 4096 - 1000 = 3096 of its bytes fill the file up to the
    // first page boundary, and 7192 up to the second. The cuts fall where a page by page copy
    // would stop.
    QTest::newRow("its first page") << 4096 - 1000;
    QTest::newRow("two pages") << 2 * 4096 - 1000;
    QTest::newRow("all of it") << 12000;
}

void tst_WriteJournal::cutWriteIsFinishedByAnOpeningForEditing() {
    QFETCH(int, written);
    // A kill after the journal and before (or during) the file's own write.
    const Bytes bytes = counting(12000, 90);
    // The journal is made while the file is still untouched, and the file is written after it, the
    // order of a real save. Made the other way round, it would describe a file that had already
    // changed.
    WriteJournal::record(filePath(), FixtureJournal::of(filePath(), 1000, bytes));
    // With nothing written the file isn't touched at all, so its times stay those of before the
    // journal, as after a kill between the two steps.
    if (written > 0) {
        writeWhole(filePath(), patched(Before, 1000, Bytes(bytes.begin(), bytes.begin() + written)));
    }

    {
        const auto file = FileAccess::system().open(filePath(), Mode::ReadWrite);
        Bytes seen(Before.size());
        file->readAt(0, seen);
        // The write is complete as soon as the opening returns; a caller never reads the torn
        // state through this handle.
        QCOMPARE(seen, patched(Before, 1000, bytes));
        QCOMPARE(file->size(), std::uint64_t{20000});
    }
    QVERIFY(!fs::exists(journalPath()));
    QCOMPARE(FixtureArchive::readFile(filePath()), patched(Before, 1000, bytes));
}

void tst_WriteJournal::openingForReadingNeverWrites_data() {
    QTest::addColumn<bool>("whole"); // a whole journal of the file's own, or a cut one
    QTest::newRow("a whole journal of its own") << true;
    QTest::newRow("a cut journal") << false;
}

void tst_WriteJournal::openingForReadingNeverWrites() {
    QFETCH(bool, whole);
    Bytes journal = FixtureJournal::of(filePath(), 1000, counting(12000, 90));
    // A length of 4096 cuts off most of the 12000 bytes. An opening for editing would drop such a
    // journal, but one for reading may not even remove it, so it gives the same reason as for a
    // whole one.
    if (!whole) {
        journal.resize(4096);
    }
    writeWhole(journalPath(), journal);

    const auto error = archiveErrorOf([&] { const auto file = FileAccess::system().open(filePath(), Mode::Read); });
    QCOMPARE(reasonOf(error), QStringLiteral("an earlier write of Fernwick was cut off; open the file for editing "
                                             "to finish it (its journal is “file.narc.fernwick-journal”, beside it)"));
    QCOMPARE(error->path(), filePath());
    QCOMPARE(FixtureArchive::readFile(filePath()), Before);
    QCOMPARE(FixtureArchive::readFile(journalPath()), journal);
}

void tst_WriteJournal::readOnlyFileSaysWhatFinishingNeeds() {
    const Bytes bytes = counting(12000, 90);
    // Made before the permission is taken, since a journal needs a folder that can be written to.
    WriteJournal::record(filePath(), FixtureJournal::of(filePath(), 1000, bytes));
    const ReadOnlyFile readOnly(filePath());
    if (!readOnly.refusesWrites()) {
        QSKIP(ReadOnlyFile::WritableReason);
    }
    const auto error = archiveErrorOf([&] { const auto file = FileAccess::system().open(filePath(), Mode::Read); });
    // Start and end are compared apart, because the journal's name stands between them.
    QVERIFY2(reasonOf(error).startsWith("an earlier write of Fernwick was cut off; open the file for editing to "
                                        "finish it"),
             qPrintable(reasonOf(error)));
    QVERIFY2(reasonOf(error).endsWith("It cannot be finished here: the file and its folder need write permission "
                                      "for that"),
             qPrintable(reasonOf(error)));
    QCOMPARE(FixtureArchive::readFile(filePath()), Before);
    QVERIFY(fs::exists(journalPath()));
}

void tst_WriteJournal::journalsNotOfTheFileAreRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    const QString name = "the journal “file.narc.fernwick-journal” beside it ";
    // Shared by the rows whose journal is readable but doesn't fit the file any more; the other
    // rows bring an ending of their own.
    const QString removeIt = ", so it was not used; if the file is as it should be, remove that journal";
    QTest::newRow("planted, 8 bytes") << "planted"
                                      << name + "is not a journal this version of Fernwick can use (it is a journal "
                                                "of another version of Fernwick, which this version cannot check), "
                                                "so it was not used; remove it or move it away if the file is as "
                                                "it should be";
    QTest::newRow("another file's") << "another file's" << name + "was written for another file (or for one this "
                                                                  "file replaced)" +
                                                           removeIt;
    QTest::newRow("stale, the file restored as it was")
        << "restored as before" << name + "holds a write that was cut short, but another program changed the file "
                                          "since" +
                                       removeIt;
    QTest::newRow("stale, the file restored to other bytes")
        << "restored otherwise" << name + "holds a write that was cut short, but another program changed the file "
                                          "since" +
                                       removeIt;
    QTest::newRow("the file made shorter")
        << "shorter" << name + "holds a write that was cut short, but the file's length has changed since (it was "
                               "20000 bytes long, it is 19000 now), so it was not used; remove that journal if the "
                               "file was replaced on purpose";
    QTest::newRow("cut, and the file written since")
        << "cut" << name + "holds a write that was cut short, but the journal is damaged and the file was written "
                           "since (it may hold part of that write), so it was not used; restore the file from a "
                           "copy, or remove the journal if the file is as it should be";
    // 8 MiB is 8388608 bytes, so this is one byte over the limit.
    QTest::newRow("longer than any of Fernwick's")
        << "long" << name + "cannot be used: it is 8388609 bytes long, longer than any journal Fernwick writes (8 "
                            "MiB), so it was not read, so it was not used; remove it or move it away if the file is "
                            "as it should be";
    // 2147483648 is one more than a signed 32-bit number holds, so a length kept in such a type
    // would come out negative and slip under the limit.
    QTest::newRow("2 GiB") << "2 GiB"
                           << name + "cannot be used: it is 2147483648 bytes long, longer than any journal Fernwick "
                                     "writes (8 MiB), so it was not read, so it was not used; remove it or move it "
                                     "away if the file is as it should be";
}

void tst_WriteJournal::journalsNotOfTheFileAreRefused() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const Bytes bytes = counting(12000, 90);
    Bytes expected = Before;
    if (kind == "planted") {
        // The first version's journal of 8 bytes over the file's head, checksum and all.
        writeWhole(journalPath(), FixtureJournal::firstVersion(20000, 0, Bytes(8, 0xEE)));
    } else if (kind == "another file's") {
        // A copy of the file, and its journal copied beside this one.
        const fs::path copy = dir_.filePath("copy.narc").toStdString();
        // The same bytes as the file, so only the identity inside the journal can tell the two
        // apart.
        writeWhole(copy, Before);
        writeWhole(journalPath(), FixtureJournal::of(copy, 1000, bytes));
    } else if (kind == "restored as before" || kind == "restored otherwise") {
        // A kill after the write and before its journal went; an hour later
        // another program puts a copy back.
        writeWhole(journalPath(), FixtureJournal::of(filePath(), 1000, bytes, FixtureJournal::clockNow() - std::int64_t{3600'000'000'000}));
        // Starting at 4 instead of 3 makes each byte one higher than in Before. The other kind
        // puts back exactly the old bytes, which look like a write that never began; there the
        // time of the change has to tell.
        expected = kind == "restored as before" ? Before : counting(20000, 4);
        writeWhole(filePath(), expected);
        // The system keeps coarse times: the restore is given its own.
        fs::last_write_time(filePath(), fs::file_time_type::clock::now());
    } else if (kind == "shorter") {
        writeWhole(journalPath(), FixtureJournal::of(filePath(), 1000, bytes));
        // The journaled write ends at byte 13000 and would still fit into 19000 bytes. The changed
        // length alone is reason enough to refuse it.
        fs::resize_file(filePath(), 19000);
        expected.resize(19000);
    } else if (kind == "cut") {
        Bytes journal = FixtureJournal::of(filePath(), 1000, bytes);
        // A cut journal is normally dropped as one whose write hadn't begun. Here the file's time
        // moves on as well, so part of the write may be in the file, and the journal has to be
        // refused and kept.
        journal.resize(8192);
        writeWhole(journalPath(), journal);
        // The file's time moves on; its bytes stay as they were.
        fs::last_write_time(filePath(), fs::last_write_time(filePath()) + std::chrono::seconds(5));
    } else if (kind == "long") {
        writeWhole(journalPath(), FixtureJournal::of(filePath(), 1000, bytes));
        // The journal is whole and the file's own up to its old end; the zeros added by resizing
        // make it too long, so its length decides before its content can.
        fs::resize_file(journalPath(), JournalFormat::LargestJournal + 1);
    } else {
        // resize_file needs a file that exists, hence the empty one first.
        writeWhole(journalPath(), {});
        fs::resize_file(journalPath(), std::uintmax_t{2} << 30);
    }
    // Taken before the opening and compared after it. The length is enough to show that the
    // journal was left alone, and spares reading 2 GiB.
    const std::uintmax_t journalLength = fs::file_size(journalPath());

    const auto error =
        archiveErrorOf([&] { const auto file = FileAccess::system().open(filePath(), Mode::ReadWrite); });
    QCOMPARE(reasonOf(error), reason);
    QCOMPARE(error->path(), filePath());
    QVERIFY(!error->mayHaveWritten());
    QCOMPARE(FixtureArchive::readFile(filePath()), expected);
    QCOMPARE(fs::file_size(journalPath()), journalLength);
}

void tst_WriteJournal::journalOfAWriteNotBegunIsDropped_data() {
    QTest::addColumn<int>("keep"); // bytes of the journal left
    QTest::newRow("made, nothing in it") << 0;
    QTest::newRow("its head only") << 60;
    QTest::newRow("its first page") << 4096;
    // 60 + 16 + 12 + 9000 = 9088 bytes, the 9000 of the write among them. Even then the journal
    // isn't whole, and it isn't used.
    QTest::newRow("all but its checksum") << 60 + 16 + 4 * 3 + 9000;
}

// The journal is laid down after init() wrote the file, and the file isn't touched again. A
// journal comes before its write, so an incomplete one beside an unchanged file means the write
// hadn't begun, and dropping it loses nothing.
void tst_WriteJournal::journalOfAWriteNotBegunIsDropped() {
    QFETCH(int, keep);
    Bytes journal = FixtureJournal::of(filePath(), 100, counting(9000, 77));
    journal.resize(static_cast<std::size_t>(keep));
    writeWhole(journalPath(), journal);

    // The handle is let go at once; the opening alone has to remove the journal.
    static_cast<void>(FileAccess::system().open(filePath(), Mode::ReadWrite));
    QVERIFY(!fs::exists(journalPath()));
    QCOMPARE(FixtureArchive::readFile(filePath()), Before);
}

void tst_WriteJournal::linkedJournalsAreNeverFollowed_data() {
    QTest::addColumn<bool>("dangling");
    QTest::newRow("a link to nowhere") << true;
    QTest::newRow("a link to a file outside") << false;
}

void tst_WriteJournal::linkedJournalsAreNeverFollowed() {
    QFETCH(bool, dangling);
    const fs::path target = outside_.filePath("elsewhere").toStdString();
    // The second folder outlives the row and init() doesn't clear it, so a target of an earlier
    // row could otherwise make a dangling link lead somewhere.
    fs::remove(target);
    // A journal of the file's own, but reached through a link.
    const Bytes journal = FixtureJournal::of(filePath(), 1000, counting(12000, 90));
    if (!dangling) {
        writeWhole(target, journal);
    }
    fs::create_symlink(target, journalPath());

    const auto atOpening =
        archiveErrorOf([&] { const auto file = FileAccess::system().open(filePath(), Mode::ReadWrite); });
    QCOMPARE(reasonOf(atOpening), QStringLiteral("the journal “file.narc.fernwick-journal” beside it cannot be used: "
                                                 "it is a symbolic link, and a journal is never followed through "
                                                 "one, so it was not used; remove it or move it away if the file is "
                                                 "as it should be"));
    QVERIFY(reasonOf(archiveErrorOf([&] {
                         const auto file = FileAccess::system().open(filePath(), Mode::Read);
                     })).startsWith("an earlier write of Fernwick was cut off"));

    // A link planted after the opening: the write is refused before its first
    // byte, and nothing is made where the link leads.
    fs::remove(journalPath());
    // Nothing lies beside the file at this moment, so the opening succeeds and the link can meet
    // the write instead.
    const auto file = FileAccess::system().open(filePath(), Mode::ReadWrite);
    fs::create_symlink(target, journalPath());
    const auto atWrite = archiveErrorOf([&] { file->writeAt(1000, counting(12000, 90)); });
    QCOMPARE(reasonOf(atWrite), QStringLiteral("the journal of the save cannot be made: something of that name is "
                                               "already there"));
    // A journal that can't be made is reported under its own path, while the refusals at opening
    // carry the path of the file.
    QCOMPARE(atWrite->path(), journalPath());
    QVERIFY(!atWrite->mayHaveWritten());

    QCOMPARE(FixtureArchive::readFile(filePath()), Before);
    // exists() follows the link, so for the dangling one this shows that no file was made at its
    // target.
    QCOMPARE(fs::exists(target), !dangling);
    if (!dangling) {
        QCOMPARE(FixtureArchive::readFile(target), journal);
    }
    // is_symlink() looks at the link itself, so this holds for the dangling one too: the refused
    // write neither replaced nor removed it.
    QVERIFY(fs::is_symlink(journalPath()));
}

void tst_WriteJournal::aFifoForAJournalNeverHangs() {
    QCOMPARE(::mkfifo(journalPath().c_str(), 0600), 0);
    bool waited = false;
    const auto atOpening = withoutWaiting(
        journalPath(), [&] { const auto file = FileAccess::system().open(filePath(), Mode::ReadWrite); }, waited);
    // Checked before the reason, which means nothing once the call had to be released from
    // outside.
    QVERIFY2(!waited, "the opening waited for the other end of the FIFO");
    QCOMPARE(reasonOf(atOpening), QStringLiteral("the journal “file.narc.fernwick-journal” beside it cannot be used: "
                                                 "it is a FIFO (named pipe), not a file, so it was not used; remove "
                                                 "it or move it away if the file is as it should be"));

    fs::remove(journalPath());
    const auto file = FileAccess::system().open(filePath(), Mode::ReadWrite);
    QCOMPARE(::mkfifo(journalPath().c_str(), 0600), 0);
    // The handle is used on another thread here, but this one does nothing with it until the call
    // has ended.
    const auto atWrite = withoutWaiting(journalPath(), [&] { file->writeAt(1000, counting(12000, 90)); }, waited);
    QVERIFY2(!waited, "the write waited for the other end of the FIFO");
    QCOMPARE(reasonOf(atWrite), QStringLiteral("the journal of the save cannot be made: something of that name is "
                                               "already there"));
    QCOMPARE(FixtureArchive::readFile(filePath()), Before);
    QCOMPARE(fs::status(journalPath()).type(), fs::file_type::fifo);
}

void tst_WriteJournal::journalThatCannotGoStopsTheNextWrite() {
    // A folder of its own, so that taking its permission leaves the shared one writable.
    const fs::path folder = dir_.filePath("locked").toStdString();
    fs::create_directory(folder);
    const fs::path path = folder / "file.narc";
    writeWhole(path, Before);
    const Bytes bytes = counting(12000, 90);
    {
        const auto file = FileAccess::system().open(path, Mode::ReadWrite);
        file->writeAt(1000, bytes);
        // Locked only after the write, because making the journal needs the folder. Declared after
        // the handle, it is also destroyed before it, so the folder is writable again by the time
        // the file is closed.
        const ReadOnlyFolder locked(folder);
        if (!locked.refusesWrites()) {
            QSKIP(ReadOnlyFile::WritableReason);
        }
        // The write itself is on the disk; its journal cannot go.
        file->flush();
        // The flush doesn't throw over a journal that stays; the error comes with the next write.
        QVERIFY(fs::exists(WriteJournal::pathOf(path)));
        // Four bytes inside one page would need no journal. They are refused all the same, since
        // the old journal would be taken at the next opening for a write that was cut short.
        const auto next = archiveErrorOf([&] { file->writeAt(30, Bytes(4, 1)); });
        QCOMPARE(reasonOf(next), QStringLiteral("the journal “file.narc.fernwick-journal” of its last write cannot "
                                                "be removed (Permission denied), and it would stand for that write "
                                                "at the next opening; remove it before writing again"));
        QVERIFY(!next->mayHaveWritten());

        // The next opening for editing finds the write whole, and says the journal stays.
        const auto reopened =
            archiveErrorOf([&] { const auto again = FileAccess::system().open(path, Mode::ReadWrite); });
        QCOMPARE(reasonOf(reopened), QStringLiteral("a write that was cut short was finished from its journal, but "
                                                    "its journal “file.narc.fernwick-journal” cannot be removed "
                                                    "(Permission denied); remove it before the file is edited "
                                                    "again"));
        const auto reading = archiveErrorOf([&] { const auto again = FileAccess::system().open(path, Mode::Read); });
        QVERIFY2(reasonOf(reading).endsWith("the file and its folder need write permission for that"),
                 qPrintable(reasonOf(reading)));
    }
    // The file holds the first write only: the refused bytes at 30 aren't in it, and finishing the
    // write again from its journal changes nothing.
    QCOMPARE(FixtureArchive::readFile(path), patched(Before, 1000, bytes));
    // With the folder writable again, the opening finishes and removes it.
    static_cast<void>(FileAccess::system().open(path, Mode::ReadWrite));
    QVERIFY(!fs::exists(WriteJournal::pathOf(path)));
    QCOMPARE(FixtureArchive::readFile(path), patched(Before, 1000, bytes));
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc file has to be
// included below because the Q_OBJECT class is declared in this source and not in a header.
QTEST_GUILESS_MAIN(tst_WriteJournal)
#include "tst_WriteJournal.moc"
