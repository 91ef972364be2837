// File > Open Recent as a user meets it across runs of the program: the last
// five files opened, newest first, still there after a restart; choosing one
// opens it; a file gone leaves the list; and Open starts in the folder of the
// file opened last. The settings live in a temporary folder of each test.
#include "tests/support/FixtureArchive.h"
#include "tests/ui/ArchiveWindow.h"
#include "tests/ui/TemporarySettings.h"
#include "ui/window/frmMain.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTest>
#include <QWindow>
#include <memory>

using namespace fernwick;

class tst_RecentFiles : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TemporarySettings> settings;
    std::unique_ptr<ArchiveWindow> user;

    // A run of the program: a new window, as after start-up.
    frmMain& start() { return user->start(); }
    void quit() { user->end(); }
    // Where each Open dialog was asked to start.
    QStringList startFolders() const {
        QStringList folders;
        for (const clsCommonDialog::Request& request : user->chooserRequests())
            folders << request.initialDir;
        return folders;
    }

    // An archive at name in the test's folder; "roms/d_enc_data.narc" makes the
    // folder too. The names say the game, so that Open asks nothing.
    QString archive(const QString& name) const {
        const QString path = user->path(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        FixtureArchive().writeTo(path.toStdString());
        return QFileInfo(path).absoluteFilePath();
    }

    // Alt+F opens File, which lists the recent files anew; the entries of Open
    // Recent as the menu shows them. Esc closes File again.
    QStringList recentEntries() const {
        auto* file = user->window().findChild<QMenu*>(QStringLiteral("mnuFile"));
        user->press(Qt::Key_F, Qt::AltModifier);
        if (!QTest::qWaitFor([file] { return file->isVisible(); }))
            return {QStringLiteral("(File did not open)")};
        QStringList entries;
        for (const QAction* entry :
             user->window().findChild<QMenu*>(QStringLiteral("mnuRecent"))->actions())
            entries << entry->text();
        QTest::keyClick(file, Qt::Key_Escape);
        return entries;
    }

    // Alt+F, R for Open Recent, then the entry's digit, as from the keyboard.
    void chooseRecent(int position) const {
        auto* file = user->window().findChild<QMenu*>(QStringLiteral("mnuFile"));
        auto* recent = user->window().findChild<QMenu*>(QStringLiteral("mnuRecent"));
        user->press(Qt::Key_F, Qt::AltModifier);
        QVERIFY(QTest::qWaitFor([file] { return file->isVisible(); }));
        QTest::keyClick(file, Qt::Key_R);
        QVERIFY(QTest::qWaitFor([recent] { return recent->isVisible(); }));
        QTest::keyClick(recent, static_cast<Qt::Key>(Qt::Key_1 + position));
        QVERIFY(QTest::qWaitFor([file] { return !file->isVisible(); }));
    }

    // The entry's access key, and the path with the menu's own "&" doubled.
    static QString entry(int position, const QString& path) {
        return QStringLiteral("&%1 %2").arg(position).arg(
            QDir::toNativeSeparators(path).replace(u'&', "&&"));
    }

private slots:
    void init() {
        settings = std::make_unique<TemporarySettings>();
        user = std::make_unique<ArchiveWindow>(ArchiveWindow::Layout::AsOpened);
        quit(); // each case starts the program itself
    }
    void cleanup() { user.reset(); }

    void lastFiveSurviveARestart();
    void choosingAnEntryOpensItAndMovesItUp();
    void aFileThatIsGoneLeavesTheList();
    void openStartsInTheFolderOfTheLastFile();
    void emptyListIsDisabled();
};

void tst_RecentFiles::lastFiveSurviveARestart() {
    QStringList opened;
    start();
    for (const char* name :
         {"a/d_enc_data.narc", "b/d_enc_data.narc", "c/p_enc_data.narc", "d/pl_enc_data.narc",
          "e/PL_ENC_DATA.NARC", "f&g/d_enc_data.narc"}) {
        opened << archive(QString::fromLatin1(name));
        user->open(opened.back());
        QCOMPARE(user->window().archivePath(), opened.back());
    }
    // Opening a listed file again moves it up rather than listing it twice.
    user->open(opened.at(3));
    quit();

    start();
    QCOMPARE(recentEntries(),
             QStringList({entry(1, opened.at(3)), entry(2, opened.at(5)), entry(3, opened.at(4)),
                          entry(4, opened.at(2)), entry(5, opened.at(1))}));
    QVERIFY(user->window().archivePath().isEmpty()); // listed, not opened
}

void tst_RecentFiles::choosingAnEntryOpensItAndMovesItUp() {
    const QString first = archive(QStringLiteral("first/pl_enc_data.narc"));
    const QString second = archive(QStringLiteral("second/d_enc_data.narc"));
    start();
    user->open(first);
    user->open(second);
    quit();

    start();
    chooseRecent(1);
    QCOMPARE(user->window().archivePath(), first);
    QCOMPARE(user->window().openedFile()->game, std::optional(DsGame::Platinum));
    QVERIFY(user->catcher().texts().isEmpty());
    QCOMPARE(recentEntries(), QStringList({entry(1, first), entry(2, second)}));
}

void tst_RecentFiles::aFileThatIsGoneLeavesTheList() {
    const QString kept = archive(QStringLiteral("kept/p_enc_data.narc"));
    const QString gone = archive(QStringLiteral("gone/pl_enc_data.narc"));
    start();
    user->open(kept);
    user->open(gone);
    quit();
    QVERIFY(QFile::remove(gone));

    start();
    chooseRecent(0);
    QCOMPARE(user->catcher().texts().size(),
             1); // Open says why, as for a file chosen in the dialog
    QVERIFY(user->window().archivePath().isEmpty());
    QCOMPARE(recentEntries(), QStringList({entry(1, kept)}));
}

void tst_RecentFiles::openStartsInTheFolderOfTheLastFile() {
    start();
    user->open(QString()); // cancelled: nothing opened yet
    QCOMPARE(startFolders(), QStringList({QString()}));
    const QString inRoms = archive(QStringLiteral("roms/d_enc_data.narc"));
    user->open(inRoms);
    quit();

    start();
    user->open(QString());
    QCOMPARE(startFolders().back(), QFileInfo(inRoms).absolutePath());
}

void tst_RecentFiles::emptyListIsDisabled() {
    start();
    QCOMPARE(recentEntries(), QStringList());
    QVERIFY(
        !user->window().findChild<QMenu*>(QStringLiteral("mnuRecent"))->menuAction()->isEnabled());
}

QTEST_MAIN(tst_RecentFiles)
#include "tst_RecentFiles.moc"
