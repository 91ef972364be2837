// File > Save As onto a file that is already there: the copy takes its place
// whole, or, when the copy cannot be written (a disk that fills up), that file
// stays as it was, the window stays on the file in use and the warning says
// nothing was changed.
#include "tests/support/FixtureArchive.h"
#include "tests/ui/ArchiveWindow.h"
#include "ui/window/StatusMessages.h"
#include "ui/window/frmMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#ifndef _WIN32
#include "tests/data/FileSizeLimit.h"
#endif

using namespace fernwick;

namespace {

// What stands at the copy's name before the Save As: not an archive, and
// shorter than one, so that only its own bytes can show it untouched.
const std::vector<std::uint8_t> OldBytes(3000, 0x42);

// The archive in use, written; the old file at the copy's name.
FixtureArchive writeArchiveAndOldFile(const ArchiveWindow& user) {
    FixtureArchive archive = FixtureArchive::withSavableValues(1);
    user.write(archive);
    FixtureArchive old;
    old.bytes() = OldBytes;
    user.write(old, QStringLiteral("copy.narc"));
    return archive;
}

[[maybe_unused]] QString quoted(const QString& text) {
    return QStringLiteral("\u201C%1\u201D").arg(QDir::toNativeSeparators(text));
}

} // namespace

class tst_SaveAs : public QObject {
    Q_OBJECT

private slots:
    void replacesTheFileThereWhole();
    void fullDiskLeavesTheFileThere();
};

void tst_SaveAs::replacesTheFileThereWhole() {
    ArchiveWindow user;
    const FixtureArchive archive = writeArchiveAndOldFile(user);
    const auto readOnly = QFile::ReadOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(user.path(QStringLiteral("copy.narc")), readOnly));
    user.open(user.path());

    user.saveAs(user.path(QStringLiteral("copy.narc")));

    QVERIFY(user.catcher().texts().isEmpty());
    QCOMPARE(user.window().archivePath(), user.path(QStringLiteral("copy.narc")));
    QCOMPARE(user.onDisk(QStringLiteral("copy.narc")), archive.bytes());
    // The old file's permissions, and the owner may write: the copy is made to be edited.
#ifdef Q_OS_WIN
    // Windows keeps one read-only flag, which Qt shows for every class of user.
    QVERIFY(QFileInfo(user.path(QStringLiteral("copy.narc"))).isWritable());
#else
    QCOMPARE(QFile::permissions(user.path(QStringLiteral("copy.narc"))) & ~(QFile::ReadUser | QFile::WriteUser),
             readOnly | QFile::WriteOwner);
#endif
    QCOMPARE(QDir(user.path(QString())).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"copy.narc", "d_enc_data.narc"}));
}

// The system refuses every byte past 4096 while the copy is written: a real
// failed write, as on a full disk, of an archive far longer than that.
void tst_SaveAs::fullDiskLeavesTheFileThere() {
#ifdef _WIN32
    QSKIP("the file size limit is a POSIX one");
#else
    ArchiveWindow user;
    const FixtureArchive archive = writeArchiveAndOldFile(user);
    user.open(user.path());
    const QString caption = user.window().windowTitle();
    {
        const FileSizeLimit limit(4096);
        if (!limit.applied())
            QSKIP("The file size limit cannot be lowered here.");
        user.saveAs(user.path(QStringLiteral("copy.narc")));
    }

    QVERIFY(QFile::exists(user.path(QStringLiteral("copy.narc"))));
    QVERIFY(user.onDisk(QStringLiteral("copy.narc")) == OldBytes);
    QCOMPARE(user.onDisk(), archive.bytes());
    QCOMPARE(QDir(user.path(QString())).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"copy.narc", "d_enc_data.narc"}));
    QCOMPARE(user.catcher().texts(),
             QStringList{QStringLiteral("Could not copy %1 to %2: it cannot be written: File too large; it was left "
                                        "as it was. Nothing was changed.")
                             .arg(quoted(user.path()), quoted(user.path(QStringLiteral("copy.narc"))))});
    QCOMPARE(user.window().archivePath(), user.path());
    QCOMPARE(user.window().windowTitle(), caption);
    QCOMPARE(user.window().findChild<StatusMessages*>(QStringLiteral("statusBar"))->message(),
             QStringLiteral("Could not copy the file to copy.narc"));
#endif
}

QTEST_MAIN(tst_SaveAs)
#include "tst_SaveAs.moc"
