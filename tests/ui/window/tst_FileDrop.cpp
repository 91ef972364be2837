// A file dragged from a file manager and dropped on the main window opens as
// File > Open opens it, wherever on the window it is let go; a text dragged
// onto a box still goes into the box.
#include "tests/support/FixtureArchive.h"
#include "tests/support/FixtureRom.h"
#include "tests/ui/ArchiveWindow.h"
#include "ui/window/frmMain.h"

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <memory>

using namespace fernwick;

namespace {

// A drag at `place` on the window, as the window system hands it on: to the
// control under the pointer that takes drops, or else the nearest one round it
// that does, up to the window. The drag enters, moves and, when accepted, drops.
// True when the drop was taken.
bool dragAndDrop(QWidget& window, QPoint place, const QMimeData& data) {
    QWidget* target = window.childAt(place);
    while (target != nullptr && target != &window && !target->acceptDrops())
        target = target->parentWidget();
    if (target == nullptr || !target->acceptDrops())
        target = &window;
    const QPointF at = target->mapFrom(&window, place);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data,
                          Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(at.toPoint(), enter.dropAction(), &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    if (!move.isAccepted())
        return false;
    QDropEvent drop(at, move.dropAction(), &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

std::unique_ptr<QMimeData> fileDrag(const QString& path) {
    auto data = std::make_unique<QMimeData>();
    data->setUrls({QUrl::fromLocalFile(path)});
    // File managers put the path in as text too, which a text box would take.
    data->setText(path);
    return data;
}

QPoint centreOf(const QWidget& control, const QWidget& window) {
    return control.mapTo(&window, control.rect().center());
}

} // namespace

class tst_FileDrop : public QObject {
    Q_OBJECT

private slots:
    void droppedFileOpens_data();
    void droppedFileOpens();
    void droppedPlatinumRomOpensItsOwnArchive();
    void droppedFileThatIsNoArchiveIsRefused();
    void textDraggedOntoABoxGoesIntoIt();
};

void tst_FileDrop::droppedFileOpens_data() {
    QTest::addColumn<QString>("onto");
    QTest::newRow("the route list") << "lstRoutes";
    QTest::newRow("a rate box") << "txtEncRateWalk";
    QTest::newRow("a species box") << "cboPokeAll(2)";
    QTest::newRow("a frame") << "frSurf";
}

// A first archive is open and a route loaded, so that the boxes take drops
// too; the second archive, dropped, takes its place.
void tst_FileDrop::droppedFileOpens() {
    QFETCH(QString, onto);
    ArchiveWindow user;
    user.write(FixtureArchive::withSavableValues(1));
    user.write(FixtureArchive::withSavableValues(2), QStringLiteral("p_enc_data.narc"));
    user.open(user.path());
    user.clickRow(140);
    QWidget& window = user.window();
    QWidget* control = window.findChild<QWidget*>(onto);
    QVERIFY(control != nullptr);
    const QString dropped = user.path(QStringLiteral("p_enc_data.narc"));
    const std::unique_ptr<QMimeData> data = fileDrag(dropped);

    QVERIFY(dragAndDrop(window, centreOf(*control, window), *data));
    QTRY_COMPARE(user.window().archivePath(), dropped);
    QCOMPARE(user.selectedRow(), -1); // as after Open: no route of the new file is loaded yet
    QVERIFY(user.catcher().texts().isEmpty());
    if (auto* box = qobject_cast<QLineEdit*>(control))
        QVERIFY2(!box->text().contains(u'/'), qPrintable(box->text()));
}

// The route loads from pl_enc_data.narc, whose values differ from those of the
// Diamond and Pearl archives beside it.
void tst_FileDrop::droppedPlatinumRomOpensItsOwnArchive() {
    ArchiveWindow user;
    FixtureArchive platinum;
    platinum.setByte(1516 + 424 * 140, 61); // Route 201's walking rate
    FixtureArchive rom;
    rom.bytes() = FixtureRom::platinum(platinum.bytes()).bytes();
    user.write(rom, QStringLiteral("platinum.nds"));
    const QString dropped = user.path(QStringLiteral("platinum.nds"));
    const std::unique_ptr<QMimeData> data = fileDrag(dropped);

    QVERIFY(dragAndDrop(user.window(), centreOf(*user.routeList(), user.window()), *data));
    QTRY_COMPARE(user.window().archivePath(), dropped);
    user.clickRow(140);
    QCOMPARE(user.window().windowTitle(), QStringLiteral("Fernwick - Route 201 - platinum.nds (Platinum)"));
    QCOMPARE(user.numberBox({ControlArray::txtEncRateWalk, 0})->text(), QStringLiteral("61"));
    QVERIFY(user.catcher().texts().isEmpty());
}

void tst_FileDrop::droppedFileThatIsNoArchiveIsRefused() {
    ArchiveWindow user;
    QFile notes(user.path(QStringLiteral("notes.txt")));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    QVERIFY(notes.write("route notes\n") > 0);
    notes.close();
    const std::unique_ptr<QMimeData> data = fileDrag(notes.fileName());
    QWidget& window = user.window();
    QVERIFY(dragAndDrop(window, centreOf(*user.routeList(), window), *data));
    QTRY_COMPARE(user.catcher().texts().size(), 1);
    QVERIFY2(user.catcher().texts().front().contains(QStringLiteral("notes.txt")),
             qPrintable(user.catcher().texts().front()));
    QVERIFY(user.window().archivePath().isEmpty());
}

void tst_FileDrop::textDraggedOntoABoxGoesIntoIt() {
    ArchiveWindow user;
    user.write(FixtureArchive::withSavableValues(1));
    user.open(user.path());
    user.clickRow(140);
    QLineEdit* rate = user.numberBox({ControlArray::txtEncRateSR, 0});
    rate->clear();
    QMimeData data;
    data.setText(QStringLiteral("42"));
    QWidget& window = user.window();
    QVERIFY(dragAndDrop(window, centreOf(*rate, window), data));
    QCOMPARE(rate->text(), QStringLiteral("42"));
    QCOMPARE(user.window().archivePath(), user.path());
}

QTEST_MAIN(tst_FileDrop)
#include "tst_FileDrop.moc"
