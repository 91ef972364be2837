// A file that can be read but not written: its boxes show the route but take no
// change, the status bar says read-only, and File > Save As copies the file and
// goes on with the copy, where edits save and the original stays as it was. The
// refusal comes from a file boundary that refuses to write files named
// "locked…", so that the test shows it under any user, root included.
#include "data/files/ArchiveError.h"
#include "tests/support/FixtureArchive.h"
#include "tests/ui/ArchiveWindow.h"
#include "ui/window/StatusMessages.h"
#include "ui/window/frmMain.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <memory>

using namespace fernwick;
namespace fs = std::filesystem;

namespace {

// Used both as the row in lstRoutes and as the index of the record in the archive, so the two
// orders have to match.
constexpr int Route = 140; // "Route 201"
// Where the route's record starts in the archive: 1516 bytes come before the first record and each
// takes 424, so record 140 starts at 1516 + 59360 = 60876. The tests below find the walking rate's
// low byte at this very offset.
constexpr std::size_t RouteBlock = 1516 + 424 * Route;

// Refuses by name and mode together. A read of "locked.narc" still goes through to the system,
// which is what lets the window show the route, and names such as "mine.narc" or "guarded.narc"
// are not touched at all.
class LockedFiles final : public FileAccess {
public:
    std::unique_ptr<OpenFile> open(const fs::path& path, Mode mode) override {
        if (mode == Mode::ReadWrite && path.filename().string().starts_with("locked"))
            throw ArchiveError(path, "Permission denied");
        return FileAccess::system().open(path, mode);
    }
};

} // namespace

// Qt Test runs the private slots as tests on one object of this class, with init() before and
// cleanup() after each. The window is therefore built anew for every test, while the file boundary
// and the fixture archive last through all of them.
class tst_ReadOnlyWindow : public QObject {
    Q_OBJECT

private:
    // Declared before user, so it is destroyed after the window that was given it.
    LockedFiles files;
    std::unique_ptr<ArchiveWindow> user;
    // Constant, because every test compares files on disk with its bytes and one test must not
    // shift the baseline of the next.
    const FixtureArchive archive = FixtureArchive::withSavableValues(1);

    [[nodiscard]] StatusMessages* bar() const { return user->find<StatusMessages>("statusBar"); }

    // The locked archive open, Route 201 loaded. Its name says no game, so Open
    // asks, and the user says Platinum.
    void openLocked() {
        // The answer has to be waiting before open() is called, since the question comes up while
        // the file is being opened.
        user->catcher().answerWith(QStringLiteral("Platinum"));
        user->open(user->path(QStringLiteral("locked.narc")));
        QCOMPARE(user->catcher().texts().size(), 1);
        QVERIFY2(user->catcher().texts().front().startsWith(QStringLiteral("Which game is")),
                 qPrintable(user->catcher().texts().front()));
        // Dropping the question's text lets the tests read texts() as only what was said after
        // opening.
        user->catcher().clear();
        user->find<QListWidget>("lstRoutes")->setCurrentRow(Route);
        QVERIFY(user->catcher().texts().isEmpty());
    }

private slots:
    void init() {
        user = std::make_unique<ArchiveWindow>(files, ArchiveWindow::Layout::AsOpened);
        user->write(archive, QStringLiteral("locked.narc"));
    }
    void cleanup() { user.reset(); }

    void boxesRefuseEveryChange();
    void saveAsGoesOnWithAWritableCopy();
    void saveAsRefusesTheFileItself();
    void aFileWithoutWriteBitsIsReadOnly();
};

void tst_ReadOnlyWindow::boxesRefuseEveryChange() {
    openLocked();
    QCOMPARE(user->window().windowTitle(),
             QStringLiteral("Fernwick - Route 201 - locked.narc (Platinum) (read-only)"));
    QVERIFY(bar()->showsReadOnly());
    QVERIFY(!user->find<QAction>("mnuSave")->isEnabled());
    QVERIFY(user->find<QAction>("mnuSaveAs")->isEnabled());

    auto* rate = user->find<QLineEdit>("txtEncRateWalk");
    const QString shownRate = rate->text();
    // The box stays enabled: a change is refused when it is tried, not by greying out the box.
    QVERIFY(rate->isEnabled());
    rate->setFocus();
    rate->selectAll();
    // With all the text selected, an accepted 7 would replace the whole rate, an accepted
    // Backspace would empty it and the paste below would leave 9. Each way in is tried before the
    // text is compared once.
    QTest::keyClicks(rate, QStringLiteral("7"));
    QTest::keyClick(rate, Qt::Key_Backspace);
    QGuiApplication::clipboard()->setText(QStringLiteral("9"));
    QTest::keyClick(rate, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(rate->text(), shownRate);
    QVERIFY2(bar()->message().startsWith(QStringLiteral("locked.narc is read-only")),
             qPrintable(bar()->message()));

    auto* species = user->find<QComboBox>("cboPokeSurf(1)");
    const int shownSpecies = species->currentIndex();
    const QString shownName = species->currentText();
    species->setFocus();
    // An editable combo box can change in several ways, tried in turn here: Down steps to the next
    // item, typing edits the name, and Alt+Down opens the list to choose from.
    QTest::keyClick(species, Qt::Key_Down);
    QTest::keyClicks(species, QStringLiteral("pi"));
    QTest::keyClick(species, Qt::Key_Down, Qt::AltModifier);
    QVERIFY(!species->view()->isVisible());
    // An angle delta of -120 is one wheel notch downwards, which would move an ordinary combo box
    // on by one item.
    QWheelEvent wheel(QPointF(5, 5), species->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(species, &wheel);
    // Four pixels in from the right edge and halfway down, so that the click lands on the
    // drop-down arrow and not in the text.
    QTest::mouseClick(species, Qt::LeftButton, {}, QPoint(species->width() - 4, species->height() / 2));
    QVERIFY(!species->view()->isVisible());
    QCOMPARE(species->currentIndex(), shownSpecies);
    QCOMPARE(species->currentText(), shownName);

    // Nothing changed, so nothing is marked, saved or asked about.
    user->press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(user->window().windowTitle(),
             QStringLiteral("Fernwick - Route 201 - locked.narc (Platinum) (read-only)"));
    // Leaving the route is the moment a pending change would be asked about, so an empty list of
    // texts here shows that none of the refused input counted as an edit.
    user->find<QListWidget>("lstRoutes")->setCurrentRow(Route + 1);
    QVERIFY(user->catcher().texts().isEmpty());
    QCOMPARE(user->onDisk(QStringLiteral("locked.narc")), archive.bytes());
}

void tst_ReadOnlyWindow::saveAsGoesOnWithAWritableCopy() {
    openLocked();
    const QString copy = user->path(QStringLiteral("mine.narc"));
    // Set before the shortcut is pressed, because the file chooser is answered while Save As runs.
    user->answerChooserWith(copy);
    user->press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(user->catcher().texts().isEmpty()); // the copy is of the game of the file it copies
    QCOMPARE(user->window().archivePath(), copy);
    QCOMPARE(user->window().windowTitle(),
             QStringLiteral("Fernwick - Route 201 - mine.narc (Platinum)"));
    QVERIFY(!bar()->showsReadOnly());
    QVERIFY(user->find<QAction>("mnuSave")->isEnabled());
    QCOMPARE(user->onDisk(QStringLiteral("mine.narc")), archive.bytes());
    QCOMPARE(bar()->message(), QStringLiteral("Copied the file to mine.narc and saved Route 201 "
                                              "there: nothing had changed, no byte written"));

    auto* rate = user->find<QLineEdit>("txtEncRateWalk");
    rate->setFocus();
    rate->selectAll();
    QTest::keyClicks(rate, QStringLiteral("7"));
    QCOMPARE(rate->text(), QStringLiteral("7"));
    user->press(Qt::Key_S, Qt::ControlModifier);
    std::vector<std::uint8_t> edited = archive.bytes();
    // Only the rate's low byte is expected to differ. 7 fits in one byte and the rate's other
    // bytes keep their values, which is why the status line counts 1 byte written.
    edited[RouteBlock] = 7;
    QCOMPARE(user->onDisk(QStringLiteral("mine.narc")), edited);
    QCOMPARE(user->onDisk(QStringLiteral("locked.narc")), archive.bytes());
    QCOMPARE(bar()->message(), QStringLiteral("Saved Route 201: 1 byte written"));

    // Save As from a writable file saves the edits into the new copy only.
    rate->selectAll();
    QTest::keyClicks(rate, QStringLiteral("8"));
    user->answerChooserWith(user->path(QStringLiteral("second.narc")));
    user->press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    // The same buffer serves for both files: with 8 it is what second.narc must hold, and set back
    // to 7 it is what the earlier save left in mine.narc.
    edited[RouteBlock] = 8;
    QCOMPARE(user->onDisk(QStringLiteral("second.narc")), edited);
    edited[RouteBlock] = 7;
    QCOMPARE(user->onDisk(QStringLiteral("mine.narc")), edited);
    QCOMPARE(user->window().windowTitle(),
             QStringLiteral("Fernwick - Route 201 - second.narc (Platinum)"));
    QVERIFY(user->catcher().texts().isEmpty());
}

void tst_ReadOnlyWindow::saveAsRefusesTheFileItself() {
    openLocked();
    user->answerChooserWith(user->path(QStringLiteral("locked.narc")));
    user->press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    // openLocked() has cleared the question about the game, so the one text left is the refusal.
    QCOMPARE(user->catcher().texts().size(), 1);
    QVERIFY2(
        user->catcher().texts().front().contains(QStringLiteral("would replace the file itself")),
        qPrintable(user->catcher().texts().front()));
    QCOMPARE(user->window().archivePath(), user->path(QStringLiteral("locked.narc")));
    QCOMPARE(user->onDisk(QStringLiteral("locked.narc")), archive.bytes());
}


// The mode alone makes a file read-only, for root too, whom the system would
// let write it; Save As makes a copy that can be written.
void tst_ReadOnlyWindow::aFileWithoutWriteBitsIsReadOnly() {
    // The name does not start with "locked", so LockedFiles passes the file on to the system and
    // the refusal tested here can come only from the file's mode.
    const fs::path guarded(user->path(QStringLiteral("guarded.narc")).toStdString());
    // Written before the mode is changed, while the file still has its write permission.
    archive.writeTo(guarded);
    // Without an option, fs::permissions replaces the whole mode, so the file ends up as 0444 with
    // every write bit gone.
    fs::permissions(guarded, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    user->catcher().answerWith(QStringLiteral("Platinum"));
    user->open(user->path(QStringLiteral("guarded.narc")));
    user->catcher().clear();
    user->find<QListWidget>("lstRoutes")->setCurrentRow(Route);
    QCOMPARE(user->window().windowTitle(),
             QStringLiteral("Fernwick - Route 201 - guarded.narc (Platinum) (read-only)"));
    QVERIFY(bar()->showsReadOnly());
    QVERIFY(!user->find<QAction>("mnuSave")->isEnabled());
    // Pasting a route would change the record, so it is off together with Save.
    QVERIFY(!user->find<QAction>("mnuPasteRoute")->isEnabled());
    auto* rate = user->find<QLineEdit>("txtEncRateWalk");
    const QString shownRate = rate->text();
    rate->setFocus();
    rate->selectAll();
    QTest::keyClicks(rate, QStringLiteral("7"));
    QCOMPARE(rate->text(), shownRate);
    const QString screenshots = qEnvironmentVariable("FERNWICK_SCREENSHOT_DIR");
    if (!screenshots.isEmpty())
        QVERIFY(user->window().grab().save(
            QDir(screenshots).filePath(QStringLiteral("readOnlyByMode.png"))));

    // The copy must not take over the mode of the file it came from: the title loses "(read-only)"
    // and the next save goes through.
    user->answerChooserWith(user->path(QStringLiteral("mine.narc")));
    user->press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(user->window().windowTitle(),
             QStringLiteral("Fernwick - Route 201 - mine.narc (Platinum)"));
    QVERIFY(!bar()->showsReadOnly());
    // The box is the same widget as before Save As, so the pointer found while it refused input
    // now reaches one that accepts it.
    rate->setFocus();
    rate->selectAll();
    QTest::keyClicks(rate, QStringLiteral("7"));
    user->press(Qt::Key_S, Qt::ControlModifier);
    std::vector<std::uint8_t> edited = archive.bytes();
    edited[RouteBlock] = 7;
    QCOMPARE(user->onDisk(QStringLiteral("mine.narc")), edited);
    QCOMPARE(user->onDisk(QStringLiteral("guarded.narc")), archive.bytes());
    QVERIFY(user->catcher().texts().isEmpty());
    // The add option keeps the read bits and gives back only the owner's write bit, so 0444
    // becomes 0644.
    fs::permissions(guarded, fs::perms::owner_write, fs::perm_options::add);
}

QTEST_MAIN(tst_ReadOnlyWindow)
#include "tst_ReadOnlyWindow.moc"
