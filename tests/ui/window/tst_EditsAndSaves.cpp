// What a save writes after the user has worked in the boxes of a real route:
// passing through a box, with Tab or the mouse, changes nothing; a box the user
// changed is mended as the focus leaves it; a save finishes the edit of the box
// with the focus as if the focus had left it; and a save refuses, naming the
// slot, the levels no rule has mended.

#include "editor/FieldRules.h"
#include "tests/support/FixtureArchive.h"
#include "tests/ui/ArchiveWindow.h"
#include "tests/ui/UserKeys.h"
#include "tests/ui/WindowControls.h"
#include "ui/window/frmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <memory>

using namespace fernwick;

namespace {

using A = ControlArray;
using Bytes = ArchiveWindow::Bytes;

constexpr int Route = 140; // "Route 201"

// Where a field lies, counted here on its own: the route's block starts at
// 1516 + 424 * row; a water section's slot i keeps its maximum level at
// 4 + 8 * i and its minimum one byte further; a walking slot's level word is at
// 4 + 8 * i of the block.
std::size_t blockAt(int relative) {
    return static_cast<std::size_t>(1516 + 424 * Route + relative);
}
constexpr int Surf = 204;
constexpr int OldRod = 292;
constexpr int GoodRod = 336;
constexpr int SuperRod = 380;
std::size_t waterMax(int section, int slot) {
    return blockAt(section + 4 + 8 * slot);
}
std::size_t waterMin(int section, int slot) {
    return waterMax(section, slot) + 1;
}

// A route as the game's own files keep many: levels of 0 in the water slots it
// does not use, and a slot whose stored minimum lies above its maximum.
FixtureArchive routeWithUnusedSlots() {
    FixtureArchive archive = FixtureArchive::withSavableValues(1);
    for (const int slot : {3, 4}) {
        archive.setField(Route, {A::txtLevelMinOR, slot}, 0);
        archive.setField(Route, {A::txtLevelMaxOR, slot}, 0);
    }
    archive.setField(Route, {A::txtLevelMinSR, 4}, 0);
    archive.setField(Route, {A::txtLevelMaxSR, 4}, 0);
    archive.setField(Route, {A::txtLevelMinGR, 2}, 0);
    archive.setField(Route, {A::txtLevelMaxGR, 2}, 5);
    archive.setField(Route, {A::txtLevelAll, 2}, 0);
    archive.setField(Route, {A::txtLevelMinOR, 1}, 40);
    archive.setField(Route, {A::txtLevelMaxOR, 1}, 5);
    archive.setField(Route, {A::txtLevelMinSurf, 1}, 20);
    archive.setField(Route, {A::txtLevelMaxSurf, 1}, 30);
    archive.setField(Route, {A::txtLevelAll, 5}, 12);
    archive.setByte(static_cast<ArchiveOffset>(blockAt(OldRod)), 25); // txtEncRateOR
    return archive;
}

// Text dragged from elsewhere and dropped on a box that does not have the
// focus, at its left or right end.
void dropText(QLineEdit* box, const QString& text, bool atEnd) {
    QMimeData data;
    data.setText(text);
    const QPoint at(atEnd ? box->width() - 2 : 2, box->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &drop);
}

} // namespace

Q_DECLARE_METATYPE(ControlRef)

class tst_EditsAndSaves : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ArchiveWindow> user;
    FixtureArchive stored = routeWithUnusedSlots();

    // The route loaded, the focus in the route list.
    void loadRoute() {
        user = std::make_unique<ArchiveWindow>();
        user->write(stored);
        user->open(user->path());
        user->clickRow(Route);
        QCOMPARE(user->window().windowTitle(), QStringLiteral("Fernwick - Route 201 - d_enc_data.narc (Diamond)"));
    }

    // Every editing box's text, by name.
    [[nodiscard]] QMap<QString, QString> boxTexts() const {
        QMap<QString, QString> texts;
        for (const QString& name : WindowControls::editingBoxNames()) {
            if (auto* number = user->window().findChild<QLineEdit*>(name))
                texts.insert(name, number->text());
            else
                texts.insert(name, user->window().findChild<QComboBox*>(name)->currentText());
        }
        return texts;
    }

    // The focus in the box, its whole text selected, as Tab leaves it.
    void focusOn(ControlRef box) const {
        QVERIFY(user->tabTo(user->numberBox(box)));
        QVERIFY(user->numberBox(box)->hasSelectedText() || user->numberBox(box)->text().isEmpty());
    }

private slots:
    void cleanup() { user.reset(); }

    void passingThroughChangesNothing();
    void leavingAChangedBoxMendsIt_data();
    void leavingAChangedBoxMendsIt();
    void saveFinishesTheFocusedEdit_data();
    void saveFinishesTheFocusedEdit();
    void saveRefusesLevelsNoRuleMended_data();
    void saveRefusesLevelsNoRuleMended();
};

// Tab from the route list through every box to the scroll bar, back again with
// Shift+Tab, and a click into each water level box: no box changes, the route
// shows no edit, and a save leaves the file byte for byte as it was.
void tst_EditsAndSaves::passingThroughChangesNothing() {
    loadRoute();
    QCOMPARE(user->numberBox({A::txtLevelMinOR, 3})->text(), QStringLiteral("0"));
    QCOMPARE(user->numberBox({A::txtLevelMinOR, 1})->text(), QStringLiteral("40"));
    const QMap<QString, QString> loaded = boxTexts();

    QWidget* scrollBar = user->window().findChild<QScrollBar*>(QStringLiteral("HScroll"));
    QVERIFY(user->tabTo(scrollBar));
    for (int presses = 0; presses < 250 && QApplication::focusWidget() != user->routeList();
         ++presses)
        user->press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), user->routeList());
    for (const char* water : {"Surf", "OR", "GR", "SR"}) {
        for (int slot = 0; slot < 5; ++slot) {
            for (const char* end : {"Min", "Max"}) {
                auto* box = user->window().findChild<QLineEdit*>(WindowControls::indexed(
                    qPrintable(QStringLiteral("txtLevel%1%2")
                                   .arg(QLatin1String(end), QLatin1String(water))),
                    slot));
                QTest::mouseClick(box, Qt::LeftButton);
                QCOMPARE(QApplication::focusWidget(), box);
            }
        }
    }
    user->press(Qt::Key_Tab);

    QCOMPARE(boxTexts(), loaded);
    QVERIFY(!user->window().isWindowModified());
    user->save();
    QVERIFY2(user->catcher().texts().isEmpty(), qPrintable(user->catcher().texts().join(u'\n')));
    QVERIFY(user->onDisk() == stored.bytes());
}

void tst_EditsAndSaves::leavingAChangedBoxMendsIt_data() {
    QTest::addColumn<ControlRef>("box");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("left");    // the box's text once left
    QTest::addColumn<QString>("partner"); // its partner's text once left; empty for none
    QTest::addColumn<int>("at");          // where the box's byte lies (a rate or a water level)
    QTest::addColumn<int>("partnerAt");

    QTest::newRow("0 typed over a stored 0, and its partner follows")
        << ControlRef{A::txtLevelMinOR, 3} << "0"
        << "1"
        << "1" << int(waterMin(OldRod, 3)) << int(waterMax(OldRod, 3));
    QTest::newRow("a stored 0 deleted, above its stored 0 minimum")
        << ControlRef{A::txtLevelMaxSR, 4} << "{BS}"
        << "1"
        << "0" << int(waterMax(SuperRod, 4)) << int(waterMin(SuperRod, 4));
    QTest::newRow("0 typed over a minimum below its maximum")
        << ControlRef{A::txtLevelMinGR, 2} << "0"
        << "1"
        << "5" << int(waterMin(GoodRod, 2)) << int(waterMax(GoodRod, 2));
    QTest::newRow("a rate emptied") << ControlRef{A::txtEncRateOR, 0} << "{BS}"
                                    << "0"
                                    << "" << int(blockAt(OldRod)) << -1;
    QTest::newRow("a minimum raised above its maximum")
        << ControlRef{A::txtLevelMinSurf, 1} << "45"
        << "45"
        << "45" << int(waterMin(Surf, 1)) << int(waterMax(Surf, 1));
}

// Typing "0" into a level box and leaving it still gives "1", as emptying it
// does; the partner follows; the save writes what the boxes show.
void tst_EditsAndSaves::leavingAChangedBoxMendsIt() {
    QFETCH(ControlRef, box);
    QFETCH(QString, keys);
    QFETCH(QString, left);
    QFETCH(QString, partner);
    QFETCH(int, at);
    QFETCH(int, partnerAt);
    loadRoute();
    focusOn(box);
    UserKeys::type(user->window().windowHandle(), keys);
    user->press(Qt::Key_Tab);

    QCOMPARE(user->numberBox(box)->text(), left);
    Bytes expected = stored.bytes();
    expected.at(static_cast<std::size_t>(at)) = static_cast<std::uint8_t>(left.toInt());
    if (partnerAt >= 0) {
        QCOMPARE(user->numberBox(FieldRules::partner(box))->text(), partner);
        expected.at(static_cast<std::size_t>(partnerAt)) =
            static_cast<std::uint8_t>(partner.toInt());
    }
    // Once left, the box is passed through like any other.
    QVERIFY(user->tabTo(user->numberBox(box)));
    user->press(Qt::Key_Tab);
    user->save();
    QVERIFY2(user->catcher().texts().isEmpty(), qPrintable(user->catcher().texts().join(u'\n')));
    QVERIFY(user->onDisk() == expected);
}

void tst_EditsAndSaves::saveFinishesTheFocusedEdit_data() {
    QTest::addColumn<ControlRef>("box");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("byMenu"); // File > Save by its access keys rather than Ctrl+S
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("partner");
    QTest::addColumn<QList<int>>("writes"); // offset, value, offset, value...

    using Writes = QList<int>;
    QTest::newRow("minimum typed above its maximum")
        << ControlRef{A::txtLevelMinSurf, 1} << "60" << false << "60"
        << "60" << Writes{int(waterMin(Surf, 1)), 60, int(waterMax(Surf, 1)), 60};
    QTest::newRow("maximum typed below its minimum")
        << ControlRef{A::txtLevelMaxSurf, 1} << "5" << false << "5"
        << "5" << Writes{int(waterMin(Surf, 1)), 5, int(waterMax(Surf, 1)), 5};
    QTest::newRow("through the File menu")
        << ControlRef{A::txtLevelMinSurf, 1} << "60" << true << "60"
        << "60" << Writes{int(waterMin(Surf, 1)), 60, int(waterMax(Surf, 1)), 60};
    QTest::newRow("water level 0")
        << ControlRef{A::txtLevelMaxSurf, 1} << "0" << false << "1"
        << "1" << Writes{int(waterMin(Surf, 1)), 1, int(waterMax(Surf, 1)), 1};
    QTest::newRow("walking level 0") << ControlRef{A::txtLevelAll, 5} << "0" << false << "1"
                                     << "" << Writes{int(blockAt(4 + 8 * 5)), 1};
    QTest::newRow("walking level emptied")
        << ControlRef{A::txtLevelAll, 5} << "{BS}" << false << "1"
        << "" << Writes{int(blockAt(4 + 8 * 5)), 1};
    QTest::newRow("rate emptied") << ControlRef{A::txtEncRateOR, 0} << "{BS}" << false << "0"
                                  << "" << Writes{int(blockAt(OldRod)), 0};
    QTest::newRow("a box the user did not change")
        << ControlRef{A::txtLevelMinOR, 1} << "" << false << "40"
        << "5" << Writes{};
}

// Ctrl+S at once, the focus still in the box: the box's focus-lost rules have
// run before the write, and the file holds what the window shows. The focus
// stays where it was, and the route has no edit left.
void tst_EditsAndSaves::saveFinishesTheFocusedEdit() {
    QFETCH(ControlRef, box);
    QFETCH(QString, keys);
    QFETCH(bool, byMenu);
    QFETCH(QString, shown);
    QFETCH(QString, partner);
    QFETCH(QList<int>, writes);
    loadRoute();
    focusOn(box);
    UserKeys::type(user->window().windowHandle(), keys);
    QCOMPARE(QApplication::focusWidget(), user->numberBox(box));

    if (byMenu) {
        auto* fileMenu = user->window().findChild<QMenu*>(QStringLiteral("mnuFile"));
        user->press(Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(fileMenu->isVisible());
        QTest::keyClick(fileMenu, Qt::Key_S);
        QTRY_VERIFY(!fileMenu->isVisible());
    } else {
        user->save();
    }

    QVERIFY2(user->catcher().texts().isEmpty(), qPrintable(user->catcher().texts().join(u'\n')));
    QCOMPARE(user->numberBox(box)->text(), shown);
    if (!partner.isEmpty())
        QCOMPARE(user->numberBox(FieldRules::partner(box))->text(), partner);
    Bytes expected = stored.bytes();
    for (qsizetype i = 0; i + 1 < writes.size(); i += 2)
        expected.at(static_cast<std::size_t>(writes[i])) = static_cast<std::uint8_t>(writes[i + 1]);
    QVERIFY(user->onDisk() == expected);
    QCOMPARE(QApplication::focusWidget(), user->numberBox(box));
    QVERIFY(!user->window().isWindowModified());
}

void tst_EditsAndSaves::saveRefusesLevelsNoRuleMended_data() {
    QTest::addColumn<ControlRef>("box");
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<bool>("atEnd");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("problem"); // empty: nothing to refuse
    QTest::addColumn<QString>("mended");  // the partner's text once the box has been left

    QTest::newRow("a 0 dropped after a minimum, above its maximum")
        << ControlRef{A::txtLevelMinSurf, 1} << "0" << true << "100"
        << "SURF, slot 2: the lowest level 100 is above the highest, 30."
        << "100";
    QTest::newRow("a 1 dropped before a maximum still below its minimum")
        << ControlRef{A::txtLevelMaxOR, 1} << "1" << false << "15"
        << "OLD ROD, slot 2: the lowest level 40 is above the highest, 15."
        << "15";
    // "05" is the 5 the file holds: the stored minimum above it stays as stored.
    QTest::newRow("a 0 dropped before a maximum, leaving its value")
        << ControlRef{A::txtLevelMaxOR, 1} << "0" << false << "05"
        << ""
        << "05";
}

// Text dropped on a box that never had the focus is an edit no focus-lost rule
// has seen: a save refuses the slot it leaves out of order, names it and writes
// nothing; once the focus has passed through the box, its rules have run and
// the save goes through.
void tst_EditsAndSaves::saveRefusesLevelsNoRuleMended() {
    QFETCH(ControlRef, box);
    QFETCH(QString, dropped);
    QFETCH(bool, atEnd);
    QFETCH(QString, shown);
    QFETCH(QString, problem);
    QFETCH(QString, mended);
    loadRoute();
    QLineEdit* target = user->numberBox(box);
    QLineEdit* otherEnd = user->numberBox(FieldRules::partner(box));
    focusOn({A::txtEncRateWalk, 0});
    dropText(target, dropped, atEnd);
    QCOMPARE(target->text(), shown);
    QCOMPARE(QApplication::focusWidget(), user->numberBox({A::txtEncRateWalk, 0}));

    user->save();

    if (problem.isEmpty()) {
        QVERIFY2(user->catcher().texts().isEmpty(),
                 qPrintable(user->catcher().texts().join(u'\n')));
        QVERIFY(user->onDisk() == stored.bytes());
        return;
    }
    QCOMPARE(user->catcher().texts().size(), 1);
    const QString warning = user->catcher().texts().front();
    QVERIFY2(warning.contains(QLatin1Char('\n') + problem + QLatin1Char('\n')),
             qPrintable(warning));
    QVERIFY2(warning.endsWith(QStringLiteral("Nothing was written.")), qPrintable(warning));
    QVERIFY(user->onDisk() == stored.bytes());
    QCOMPARE(target->text(), shown);
    QVERIFY(user->window().isWindowModified());

    QVERIFY(user->tabTo(target));
    user->press(Qt::Key_Tab);
    QCOMPARE(otherEnd->text(), mended);
    user->save();
    QCOMPARE(user->catcher().texts().size(), 1);
    Bytes expected = stored.bytes();
    const int section = box.array == A::txtLevelMinSurf ? Surf : OldRod;
    expected.at(waterMin(section, box.index)) = static_cast<std::uint8_t>(mended.toInt());
    expected.at(waterMax(section, box.index)) = static_cast<std::uint8_t>(mended.toInt());
    QVERIFY(user->onDisk() == expected);
}

QTEST_MAIN(tst_EditsAndSaves)
#include "tst_EditsAndSaves.moc"
