// The main window as the user meets it: what it shows and enables at start,
// where its controls stand, the Tab order, the menus, and the events that its
// editing boxes hand on to the window.

#include "data/RouteTable.h"
#include "data/SpeciesTable.h"
#include "ui/frmMain.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <set>

using namespace fernwick;

namespace {

constexpr const char* WaterSuffixes[] = {"Surf", "OR", "GR", "SR"};

QString indexed(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// The Tab order of the window, written out from its description: the route
// list; the five rates; the walking slots as species and level; the time of
// day and radar boxes; the cartridge boxes with RUBY's upper (odd) box first;
// each water frame row by row; the scroll bar.
QStringList expectedTabOrder() {
    QStringList order{"lstRoutes",    "txtEncRateWalk", "txtEncRateSurf",
                      "txtEncRateOR", "txtEncRateGR",   "txtEncRateSR"};
    for (int i = 0; i < 12; ++i)
        order << indexed("cboPokeAll", i) << indexed("txtLevelAll", i);
    for (int i = 0; i < 6; ++i)
        order << indexed("cboPokeTime", i);
    for (int i = 0; i < 4; ++i)
        order << indexed("cboPokePR", i);
    order << indexed("cboPokeDongle", 1) << indexed("cboPokeDongle", 0);
    for (int i = 2; i < 10; ++i)
        order << indexed("cboPokeDongle", i);
    for (const char* water : WaterSuffixes) {
        for (int i = 0; i < 5; ++i) {
            order << indexed(qPrintable(QStringLiteral("cboPoke%1").arg(water)), i)
                  << indexed(qPrintable(QStringLiteral("txtLevelMin%1").arg(water)), i)
                  << indexed(qPrintable(QStringLiteral("txtLevelMax%1").arg(water)), i);
        }
    }
    order << "HScroll";
    return order;
}

// The 109 editing boxes by object name.
QStringList editingBoxNames() {
    QStringList names = expectedTabOrder();
    names.removeFirst();
    names.removeLast();
    return names;
}

// The object name of the box an event names.
QString nameOf(ControlRef ref) {
    const std::string_view array = controlArrayName(ref.array);
    const QString bare = QString::fromLatin1(array.data(), static_cast<qsizetype>(array.size()));
    return isIndexed(ref.array) ? QStringLiteral("%1(%2)").arg(bare).arg(ref.index) : bare;
}

QString arrayNameOf(const QString& objectName) {
    return objectName.section(QLatin1Char('('), 0, 0);
}

const QStringList FrameNames{"frEncRate", "frWalkAll",   "frMorning", "frDay",
                             "frNight",   "frPokeRadar", "frDongle",  "frSurf",
                             "frOldRod",  "frGoodRod",   "frSuperRod"};
const QStringList PanelNames{"picEncRate", "picWalkAll", "picMorning", "picDay",
                             "picNight",   "picPR",      "picDongle",  "picSurf",
                             "picOR",      "picGR",      "picSR"};

} // namespace

class tst_frmMain : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<frmMain> window;

    // A window that is shown and active, as after start-up.
    frmMain& shownWindow() {
        window = std::make_unique<frmMain>();
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("the main window did not become active");
        return *window;
    }

    template <class T = QWidget> T* find(const QString& name) const {
        return window->findChild<T*>(name);
    }

    // Enabled as a loaded route leaves them: the route list and every box.
    void enableEditing() const {
        window->routeList()->setEnabled(true);
        for (const QString& name : editingBoxNames())
            find(name)->setEnabled(true);
    }

    QWidget* focusOn(const QString& name) const {
        QWidget* box = find(name);
        box->setFocus(Qt::OtherFocusReason);
        return box;
    }

private slots:
    void cleanup() { window.reset(); }

    void windowAtStart();
    void routeListAtStart();
    void enabledAtStart_data();
    void enabledAtStart();
    void speciesBoxesAtStart();
    void speciesBoxesTakeNoCompletionAndInsertNothing();
    void numberBoxesAtStart();
    void numberBoxRefusesFourthCharacter_data();
    void numberBoxRefusesFourthCharacter();
    void rateNoteHasTwoLines();
    void fonts_data();
    void fonts();
    void labelColoursLeaveDisabledLook();

    void clientArea();
    void framesStandInThreeBands();
    void walkAllHasTwoColumnGroups();
    void dongleColumns_data();
    void dongleColumns();
    void waterFramesShareOneLayout();
    void scrollBarShiftsSurface_data();
    void scrollBarShiftsSurface();
    void surfaceMovesOnlyWhenDragEnds();
    void framesInView_data();
    void framesInView();

    void tabOrderWithBoxesEnabled();
    void tabSkipsDisabledControls();

    void menus_data();
    void menus();
    void disabledSaveIgnoresCtrlS();
    void ctrlQClosesWindow();

    void keyTypedCodes_data();
    void keyTypedCodes();
    void keyTypedAnswer_data();
    void keyTypedAnswer();
    void speciesBoxKeyTyped();
    void textChangedForTypingAndSetting();
    void focusLostByTabAndMouse();
    void menuAndHelpWindowLoseNoFocus();

    void screenshots();
};

// ---------------------------------------------------------------- at start

void tst_frmMain::windowAtStart() {
    window = std::make_unique<frmMain>();
    QCOMPARE(window->windowTitle(), QStringLiteral("Fernwick"));
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(window->windowType(), Qt::Window); // a tool window would leave the taskbar
}

void tst_frmMain::routeListAtStart() {
    window = std::make_unique<frmMain>();
    QListWidget* list = find<QListWidget>("lstRoutes");
    QVERIFY(list);
    QCOMPARE(list->count(), 183);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Canalave City"));
    QCOMPARE(list->item(0)->data(Qt::UserRole).toInt(), 1516);
    QCOMPARE(list->item(182)->data(Qt::UserRole).toInt(), 1516 + 424 * 182);
    for (int row = 0; row < RouteTable::RowCount; ++row) {
        QCOMPARE(list->item(row)->text(),
                 QString::fromUtf8(RouteTable::name(row).data(), RouteTable::name(row).size()));
        QCOMPARE(list->item(row)->data(Qt::UserRole).toInt(), 1516 + 424 * row);
    }
    QVERIFY(list->selectedItems().isEmpty());
    QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
}

void tst_frmMain::enabledAtStart_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("lstRoutes") << "lstRoutes" << false;
    for (const QString& name : editingBoxNames())
        QTest::newRow(qPrintable(name)) << name << false;
    for (int i = 0; i <= 5; ++i)
        QTest::newRow(qPrintable(indexed("lblEncRate", i))) << indexed("lblEncRate", i) << false;
    for (int i = 0; i <= 7; ++i)
        QTest::newRow(qPrintable(indexed("lblLevel", i))) << indexed("lblLevel", i) << false;
    for (int i = 0; i <= 4; ++i)
        QTest::newRow(qPrintable(indexed("lblDongle", i))) << indexed("lblDongle", i) << false;
    for (const QString& name : FrameNames + PanelNames)
        QTest::newRow(qPrintable(name)) << name << true;
    for (const char* name : {"picMain", "picControls", "lblPokeRadar", "HScroll"})
        QTest::newRow(name) << QString::fromLatin1(name) << true;
}

void tst_frmMain::enabledAtStart() {
    QFETCH(QString, name);
    QFETCH(bool, enabled);
    window = std::make_unique<frmMain>();
    QWidget* control = find(name);
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(control->isEnabled(), enabled);
}

void tst_frmMain::speciesBoxesAtStart() {
    window = std::make_unique<frmMain>();
    std::set<const QAbstractItemModel*> models;
    int boxes = 0;
    for (const QString& name : editingBoxNames()) {
        if (!name.startsWith("cbo"))
            continue;
        auto* box = find<QComboBox>(name);
        QVERIFY2(box, qPrintable(name));
        QVERIFY(box->isEditable());
        QCOMPARE(box->currentText(), arrayNameOf(name));
        QCOMPARE(box->currentIndex(), -1);
        QCOMPARE(box->count(), 494);
        models.insert(box->model());
        ++boxes;
    }
    QCOMPARE(boxes, 52);
    QCOMPARE(models.size(), std::size_t{1});
    const QAbstractItemModel* list = *models.begin();
    QCOMPARE(list->index(0, 0).data().toString(), QStringLiteral("??????????"));
    QCOMPARE(list->index(25, 0).data().toString(), QStringLiteral("Pikachu"));
    QCOMPARE(list->index(493, 0).data().toString(),
             QString::fromUtf8(SpeciesTable::name(493).data(), SpeciesTable::name(493).size()));
}

// With the window's own type-ahead out of the way, what the user types stands
// as typed: Qt's completion must not fill in a name, and Enter must not add one.
void tst_frmMain::speciesBoxesTakeNoCompletionAndInsertNothing() {
    frmMain& w = shownWindow();
    enableEditing();
    w.setEventProbe({[](ControlRef, int code) { return code; }, {}, {}});
    auto* box = static_cast<QComboBox*>(focusOn("cboPokeOR(2)"));
    box->setEditText(QString());
    QTest::keyClicks(box, "pik");
    QCOMPARE(box->currentText(), QStringLiteral("pik"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->count(), 494);
    QCOMPARE(find<QComboBox>("cboPokeSR(0)")->count(), 494);
    QCOMPARE(box->findText("pik", Qt::MatchFixedString), -1);
}

void tst_frmMain::numberBoxesAtStart() {
    window = std::make_unique<frmMain>();
    int boxes = 0;
    for (const QString& name : editingBoxNames()) {
        if (!name.startsWith("txt"))
            continue;
        auto* box = find<QLineEdit>(name);
        QVERIFY2(box, qPrintable(name));
        QVERIFY(box->text().isEmpty());
        QCOMPARE(box->maxLength(), 3);
        QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        ++boxes;
    }
    QCOMPARE(boxes, 57);
}

void tst_frmMain::numberBoxRefusesFourthCharacter_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("rate") << "txtEncRateSR";
    QTest::newRow("walking level") << "txtLevelAll(11)";
    QTest::newRow("water level") << "txtLevelMaxGR(4)";
}

void tst_frmMain::numberBoxRefusesFourthCharacter() {
    QFETCH(QString, name);
    shownWindow();
    enableEditing();
    QWidget* box = focusOn(name);
    // Three digits that every box keeps as they stand, then a fourth.
    QTest::keyClicks(box, "0123");
    QCOMPARE(static_cast<QLineEdit*>(box)->text(), QStringLiteral("012"));
}

void tst_frmMain::rateNoteHasTwoLines() {
    window = std::make_unique<frmMain>();
    auto* note = find<QLabel>("lblEncRate(5)");
    QVERIFY(note);
    QCOMPARE(note->text(), QString::fromUtf8("HIGHER VALUE\n  = LESS POK\xc3\xa9MON"));
    // Grown to fit both lines from the start.
    const QFontMetrics metrics(note->font());
    QVERIFY(note->height() >= 2 * metrics.height());
    QVERIFY(note->width() >=
            metrics.horizontalAdvance(QString::fromUtf8("  = LESS POK\xc3\xa9MON")));
    // And it stays inside its panel.
    QVERIFY(note->parentWidget()->rect().contains(note->geometry()));
}

void tst_frmMain::fonts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("points");
    QTest::newRow("window") << "frmMain"
                            << "Verdana" << 8.25;
    QTest::newRow("route list") << "lstRoutes"
                                << "Verdana" << 8.25;
    QTest::newRow("frame caption") << "frDongle"
                                   << "Verdana" << 8.25;
    QTest::newRow("rate label") << "lblEncRate(4)"
                                << "Verdana" << 8.25;
    QTest::newRow("water species") << "cboPokeGR(1)"
                                   << "Verdana" << 8.25;
    QTest::newRow("rate box") << "txtEncRateOR"
                              << "Verdana" << 8.25;
    QTest::newRow("walking species") << "cboPokeAll(7)"
                                     << "MS Sans Serif" << 8.25;
    QTest::newRow("walking level") << "txtLevelAll(0)"
                                   << "MS Sans Serif" << 8.25;
    QTest::newRow("rate note") << "lblEncRate(5)"
                               << "Verdana" << 6.75;
    QTest::newRow("radar note") << "lblPokeRadar"
                                << "Verdana" << 6.75;
    QTest::newRow("heading") << "lblLevel(6)"
                             << "Verdana" << 6.75;
    QTest::newRow("game name") << "lblDongle(3)"
                               << "Verdana" << 6.75;
}

void tst_frmMain::fonts() {
    QFETCH(QString, name);
    QFETCH(QString, family);
    QFETCH(double, points);
    window = std::make_unique<frmMain>();
    QWidget* control = name == "frmMain" ? window.get() : find(name);
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(control->font().family(), family);
    QCOMPARE(control->font().pointSizeF(), points);
}

// The game names and the grey notes have their colour only while enabled: a
// disabled label is drawn like any other disabled label.
void tst_frmMain::labelColoursLeaveDisabledLook() {
    window = std::make_unique<frmMain>();
    const QColor disabledText = QLabel().palette().color(QPalette::Disabled, QPalette::WindowText);
    const struct {
        const char* name;
        QColor colour;
    } games[] = {{"lblDongle(0)", QColor(225, 10, 30)},  {"lblDongle(1)", QColor(50, 90, 185)},
                 {"lblDongle(2)", QColor(55, 165, 66)},  {"lblDongle(3)", QColor(255, 100, 10)},
                 {"lblDongle(4)", QColor(130, 230, 30)}, {"lblPokeRadar", disabledText},
                 {"lblLevel(0)", disabledText}};
    for (const auto& game : games) {
        auto* label = find<QLabel>(game.name);
        QVERIFY2(label, game.name);
        QCOMPARE(label->palette().color(QPalette::Active, QPalette::WindowText), game.colour);
        QCOMPARE(label->palette().color(QPalette::Inactive, QPalette::WindowText), game.colour);
        QCOMPARE(label->palette().color(QPalette::Disabled, QPalette::WindowText), disabledText);
        QVERIFY(!label->autoFillBackground());
    }
}

// ---------------------------------------------------------------- geometry

void tst_frmMain::clientArea() {
    frmMain& w = shownWindow();
    QCOMPARE(w.centralWidget()->size(), QSize(806, 497));
    QCOMPARE(w.centralWidget()->y(), w.menuBar()->height());
    QCOMPARE(w.size(), QSize(806, 497 + w.menuBar()->height()));
    QCOMPARE(w.minimumSize(), w.maximumSize()); // the user cannot resize it
    // The list and the scroll bar lie on the client area; the list is a pixel
    // taller than it and the scroll bar a pixel wider, as laid out.
    QCOMPARE(find("lstRoutes")->geometry(), QRect(0, 0, 129, 498));
    QCOMPARE(find("HScroll")->geometry(), QRect(129, 480, 678, 17));
    QCOMPARE(find("picMain")->geometry(), QRect(128, 0, 781, 481));
}

void tst_frmMain::framesStandInThreeBands() {
    window = std::make_unique<frmMain>();
    const auto rect = [this](const char* name) { return find(name)->geometry(); };
    // Top band: ENCOUNTER RATE, WALK [ALL TIME], then MORNING above DAY, and
    // NIGHT beside DAY.
    QCOMPARE(rect("frEncRate").top(), 0);
    QCOMPARE(rect("frWalkAll").top(), 0);
    QCOMPARE(rect("frMorning").top(), 0);
    QVERIFY(rect("frEncRate").right() < rect("frWalkAll").left());
    QVERIFY(rect("frWalkAll").right() < rect("frMorning").left());
    QCOMPARE(rect("frDay").left(), rect("frMorning").left());
    QVERIFY(rect("frMorning").bottom() < rect("frDay").top());
    QCOMPARE(rect("frNight").top(), rect("frDay").top());
    QVERIFY(rect("frDay").right() < rect("frNight").left());
    QCOMPARE(rect("frDay").bottom(), rect("frWalkAll").bottom());
    // Middle band: the radar and the wide cartridge frame.
    const int middle = rect("frPokeRadar").top();
    QCOMPARE(rect("frDongle").top(), middle);
    QVERIFY(rect("frWalkAll").bottom() < middle);
    QVERIFY(rect("frPokeRadar").right() < rect("frDongle").left());
    QCOMPARE(rect("frDongle").right(), rect("frSuperRod").right());
    // Bottom band: four water frames of one size, side by side.
    const char* water[] = {"frSurf", "frOldRod", "frGoodRod", "frSuperRod"};
    QVERIFY(rect("frDongle").bottom() < rect("frSurf").top());
    for (int i = 1; i < 4; ++i) {
        QCOMPARE(rect(water[i]).top(), rect("frSurf").top());
        QCOMPARE(rect(water[i]).size(), rect("frSurf").size());
        QVERIFY(rect(water[i - 1]).right() < rect(water[i]).left());
    }
    // Everything stays on the surface.
    for (const QString& name : FrameNames)
        QVERIFY2(find("picControls")->rect().contains(find(name)->geometry()), qPrintable(name));
}

void tst_frmMain::walkAllHasTwoColumnGroups() {
    window = std::make_unique<frmMain>();
    const auto rect = [this](int i, const char* array) {
        return find(indexed(array, i))->geometry();
    };
    for (int i = 0; i < 12; ++i) {
        const int groupStart = i < 6 ? 0 : 6;
        QCOMPARE(rect(i, "cboPokeAll").left(), rect(groupStart, "cboPokeAll").left());
        QCOMPARE(rect(i, "txtLevelAll").top(), rect(i, "cboPokeAll").top());
        QVERIFY(rect(i, "cboPokeAll").right() < rect(i, "txtLevelAll").left());
        if (i != groupStart)
            QVERIFY(rect(i - 1, "cboPokeAll").bottom() < rect(i, "cboPokeAll").top());
    }
    QCOMPARE(rect(6, "cboPokeAll").top(), rect(0, "cboPokeAll").top());
    // The line divides the groups.
    const QRect line = find("lnWalkAll")->geometry();
    QVERIFY(rect(0, "txtLevelAll").right() < line.left());
    QVERIFY(line.right() < rect(6, "cboPokeAll").left());
    QVERIFY(line.height() >= rect(5, "cboPokeAll").bottom());
}

void tst_frmMain::dongleColumns_data() {
    QTest::addColumn<int>("upper");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("game");
    QTest::newRow("RUBY") << 1 << 0 << 0;
    QTest::newRow("SAPPHIRE") << 2 << 3 << 1;
    QTest::newRow("EMERALD") << 4 << 5 << 2;
    QTest::newRow("FIRE RED") << 6 << 7 << 3;
    QTest::newRow("LEAF GREEN") << 8 << 9 << 4;
}

void tst_frmMain::dongleColumns() {
    QFETCH(int, upper);
    QFETCH(int, lower);
    QFETCH(int, game);
    window = std::make_unique<frmMain>();
    QWidget* frame = find("frDongle");
    const auto onFrame = [frame](QWidget* widget) {
        return QRect(widget->mapTo(frame, QPoint(0, 0)), widget->size());
    };
    const QRect upperBox = onFrame(find(indexed("cboPokeDongle", upper)));
    const QRect lowerBox = onFrame(find(indexed("cboPokeDongle", lower)));
    QCOMPARE(upperBox.left(), lowerBox.left());
    QVERIFY(upperBox.bottom() < lowerBox.top());
    auto* name = find<QLabel>(indexed("lblDongle", game));
    QCOMPARE(name->text(), QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(lowerBox.bottom() < name->geometry().top());
    QVERIFY(qAbs(name->geometry().center().x() - lowerBox.center().x()) <= 1);
}

void tst_frmMain::waterFramesShareOneLayout() {
    window = std::make_unique<frmMain>();
    const struct {
        const char* frame;
        const char* suffix;
        int minHeading;
        int maxHeading;
    } frames[] = {{"frSurf", "Surf", 0, 4},
                  {"frOldRod", "OR", 1, 5},
                  {"frGoodRod", "GR", 3, 7},
                  {"frSuperRod", "SR", 2, 6}};
    for (const auto& water : frames) {
        QWidget* frame = find(water.frame);
        const auto onFrame = [frame](QWidget* widget) {
            return QRect(widget->mapTo(frame, QPoint(0, 0)), widget->size());
        };
        auto* min = find<QLabel>(indexed("lblLevel", water.minHeading));
        auto* max = find<QLabel>(indexed("lblLevel", water.maxHeading));
        QCOMPARE(min->parentWidget(), frame);
        QCOMPARE(max->parentWidget(), frame);
        QCOMPARE(min->text(), QStringLiteral("MIN"));
        QCOMPARE(max->text(), QStringLiteral("MAX"));
        for (int i = 0; i < 5; ++i) {
            const QRect species = onFrame(
                find(indexed(qPrintable(QStringLiteral("cboPoke%1").arg(water.suffix)), i)));
            const QRect minBox = onFrame(
                find(indexed(qPrintable(QStringLiteral("txtLevelMin%1").arg(water.suffix)), i)));
            const QRect maxBox = onFrame(
                find(indexed(qPrintable(QStringLiteral("txtLevelMax%1").arg(water.suffix)), i)));
            QCOMPARE(species.top(), 24 + 24 * i);
            QCOMPARE(minBox.top(), species.top());
            QCOMPARE(maxBox.top(), species.top());
            QVERIFY(species.right() < minBox.left() && minBox.right() < maxBox.left());
            // Each heading stands above its own column.
            QVERIFY(min->geometry().bottom() < minBox.top());
            QVERIFY(qAbs(min->geometry().center().x() - minBox.center().x()) <= 2);
            QVERIFY(qAbs(max->geometry().center().x() - maxBox.center().x()) <= 3);
        }
    }
}

void tst_frmMain::scrollBarShiftsSurface_data() {
    QTest::addColumn<QString>("forward");
    QTest::addColumn<QString>("back");
    QTest::newRow("arrow keys") << "Right"
                                << "Left";
    QTest::newRow("page keys") << "PgDown"
                               << "PgUp";
    QTest::newRow("End and Home") << "End"
                                  << "Home";
    QTest::newRow("arrow buttons") << "click right"
                                   << "click left";
}

// Before any archive is open the scroll bar already moves the surface:
// -4000 twips at 1, rounded to the nearest pixel; its top and size stay.
void tst_frmMain::scrollBarShiftsSurface() {
    QFETCH(QString, forward);
    QFETCH(QString, back);
    shownWindow();
    QWidget* surface = find("picControls");
    QScrollBar* scrollBar = window->scrollBar();
    scrollBar->setFocus(Qt::OtherFocusReason);
    const auto act = [scrollBar](const QString& how) {
        if (how == "click right")
            QTest::mouseClick(scrollBar, Qt::LeftButton, {}, QPoint(scrollBar->width() - 4, 8));
        else if (how == "click left")
            QTest::mouseClick(scrollBar, Qt::LeftButton, {}, QPoint(4, 8));
        else
            QTest::keySequence(scrollBar, QKeySequence(how));
    };
    QCOMPARE(surface->pos(), QPoint(0, 8));
    act(forward);
    QCOMPARE(scrollBar->value(), 1);
    QCOMPARE(surface->pos(), QPoint(-267, 8));
    act(forward); // 1 is the end
    QCOMPARE(surface->pos(), QPoint(-267, 8));
    act(back);
    QCOMPARE(scrollBar->value(), 0);
    QCOMPARE(surface->pos(), QPoint(0, 8));
    QCOMPARE(surface->size(), QSize(937, 465));
    QCOMPARE(find("frSurf")->pos(), QPoint(16, 304)); // nothing on it moved
}

void tst_frmMain::surfaceMovesOnlyWhenDragEnds() {
    window = std::make_unique<frmMain>();
    QScrollBar* scrollBar = window->scrollBar();
    QWidget* surface = find("picControls");
    scrollBar->setSliderDown(true);
    scrollBar->setSliderPosition(1);
    QCOMPARE(surface->x(), 0);
    scrollBar->setSliderDown(false);
    QCOMPARE(surface->x(), -267);
}

void tst_frmMain::framesInView_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("inView"); // "whole", "partly" or "hidden"
    const auto row = [](int value, const char* frame, const char* inView) {
        QTest::addRow("%d %s", value, frame)
            << value << QString::fromLatin1(frame) << QString::fromLatin1(inView);
    };
    for (const char* frame :
         {"frEncRate", "frWalkAll", "frMorning", "frDay", "frPokeRadar", "frSurf", "frOldRod"})
        row(0, frame, "whole");
    row(0, "frGoodRod", "partly");
    row(0, "frDongle", "partly");
    row(0, "frNight", "hidden");
    row(0, "frSuperRod", "hidden");
    for (const char* frame :
         {"frMorning", "frDay", "frNight", "frDongle", "frGoodRod", "frSuperRod"})
        row(1, frame, "whole");
    row(1, "frOldRod", "partly");
    row(1, "frWalkAll", "partly");
    row(1, "frPokeRadar", "partly");
    row(1, "frEncRate", "hidden");
    row(1, "frSurf", "hidden");
}

void tst_frmMain::framesInView() {
    QFETCH(int, value);
    QFETCH(QString, frame);
    QFETCH(QString, inView);
    shownWindow();
    window->scrollBar()->setValue(value);
    // What of the viewport the client area shows.
    QWidget* client = window->centralWidget();
    QWidget* viewport = find("picMain");
    const QRect shown = viewport->geometry().intersected(client->rect());
    QWidget* widget = find(frame);
    const QRect place(widget->mapTo(client, QPoint(0, 0)), widget->size());
    const QRect visible = place.intersected(shown);
    const QString actual = visible == place ? "whole" : visible.isEmpty() ? "hidden" : "partly";
    QCOMPARE(actual, inView);
}

// ---------------------------------------------------------------- keyboard order

void tst_frmMain::tabOrderWithBoxesEnabled() {
    shownWindow();
    enableEditing();
    focusOn("lstRoutes");
    const QStringList expected = expectedTabOrder();
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
    // And round to the list, which the Tab key leaves without a selected route.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("lstRoutes"));
    QVERIFY(window->routeList()->selectedItems().isEmpty());
    // Shift+Tab walks back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("HScroll"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtLevelMaxSR(4)"));
}

void tst_frmMain::tabSkipsDisabledControls() {
    shownWindow();
    window->routeList()->setEnabled(true);
    focusOn("lstRoutes");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("HScroll"));
    find("cboPokeDongle(1)")->setEnabled(true);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cboPokeDongle(1)"));
}

// ---------------------------------------------------------------- menus

void tst_frmMain::menus_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("mnuOpen") << "mnuFile"
                             << "mnuOpen"
                             << "&Open NARC" << QKeySequence("Ctrl+O") << true;
    QTest::newRow("mnuSave") << "mnuFile"
                             << "mnuSave"
                             << "&Save route to NARC" << QKeySequence("Ctrl+S") << false;
    QTest::newRow("mnuSep1") << "mnuFile"
                             << "mnuSep1"
                             << "" << QKeySequence() << true;
    QTest::newRow("mnuExit") << "mnuFile"
                             << "mnuExit"
                             << "&Exit" << QKeySequence("Ctrl+Q") << true;
    QTest::newRow("mnuHowTo") << "mnuHelp"
                              << "mnuHowTo"
                              << "&HowTo" << QKeySequence() << true;
    QTest::newRow("mnuAbout") << "mnuHelp"
                              << "mnuAbout"
                              << "&About" << QKeySequence() << true;
}

void tst_frmMain::menus() {
    QFETCH(QString, menu);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    QFETCH(bool, enabled);
    window = std::make_unique<frmMain>();
    const QList<QAction*> bar = window->menuBar()->actions();
    QCOMPARE(bar.size(), 2);
    QCOMPARE(bar[0]->text(), QStringLiteral("&File"));
    QCOMPARE(bar[1]->text(), QStringLiteral("&Help"));
    QCOMPARE(bar[0]->menu()->objectName(), QStringLiteral("mnuFile"));
    QCOMPARE(bar[1]->menu()->objectName(), QStringLiteral("mnuHelp"));
    QVERIFY(bar[0]->isEnabled() && bar[1]->isEnabled());

    const QMenu* items = window->findChild<QMenu*>(menu);
    QStringList names;
    for (const QAction* item : items->actions())
        names << item->objectName();
    const QStringList fileItems{"mnuOpen", "mnuSave", "mnuSep1", "mnuExit"};
    const QStringList helpItems{"mnuHowTo", "mnuAbout"};
    QCOMPARE(names, menu == "mnuFile" ? fileItems : helpItems);
    const QAction* item = items->actions()[names.indexOf(name)];
    QCOMPARE(item->isSeparator(), name == "mnuSep1");
    QCOMPARE(item->text(), caption);
    QCOMPARE(item->shortcut(), shortcut);
    QCOMPARE(item->isEnabled(), enabled);
}

void tst_frmMain::disabledSaveIgnoresCtrlS() {
    frmMain& w = shownWindow();
    // The chooser that Open asks is cancelled at once.
    w.setFileDialog([](clsCommonDialog::Request&) { return false; });
    QSignalSpy saves(w.mnuSave(), &QAction::triggered);
    QSignalSpy opens(w.mnuOpen(), &QAction::triggered);
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(saves.count(), 0);
    // The same keys reach an enabled command.
    QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(opens.count(), 1);
}

void tst_frmMain::ctrlQClosesWindow() {
    frmMain& w = shownWindow();
    enableEditing();
    QWidget* box = focusOn("txtEncRateWalk");
    QTest::keyClick(box, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!w.isVisible());
}

// ---------------------------------------------------------------- event plumbing

void tst_frmMain::keyTypedCodes_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code"); // -1: the key types nothing and raises no event
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("digit") << int(Qt::Key_5) << none << "5" << int('5');
    QTest::newRow("letter") << int(Qt::Key_A) << none << "a" << int('a');
    QTest::newRow("capital") << int(Qt::Key_A) << int(Qt::ShiftModifier) << "A" << int('A');
    QTest::newRow("blank") << int(Qt::Key_Space) << none << " " << int(' ');
    QTest::newRow("Latin-1 letter") << int(Qt::Key_Eacute) << none << QString(QChar(0xE9)) << 0xE9;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << "\b" << 8;
    QTest::newRow("Return") << int(Qt::Key_Return) << none << "\r" << 13;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "\r" << 13;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << none << "\x1b" << 27;
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << ctrl << "\x01" << 1;
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << ctrl << "\x16" << 22;
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << "\x1a" << 26;
    QTest::newRow("AltGr character")
        << int(Qt::Key_At) << int(Qt::ControlModifier | Qt::AltModifier) << "@" << int('@');
    QTest::newRow("Ctrl+digit") << int(Qt::Key_1) << ctrl << "1" << -1;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << none << "\t" << -1;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << none << "\x7f" << -1;
    QTest::newRow("Left") << int(Qt::Key_Left) << none << "" << -1;
    QTest::newRow("Home") << int(Qt::Key_Home) << none << "" << -1;
    QTest::newRow("End") << int(Qt::Key_End) << none << "" << -1;
    QTest::newRow("outside Latin-1") << int(Qt::Key_unknown) << none << QString(QChar(0x3A9)) << -1;
}

void tst_frmMain::keyTypedCodes() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, code);
    frmMain& w = shownWindow();
    enableEditing();
    QList<int> codes;
    QStringList boxes;
    w.setEventProbe({[&](ControlRef box, int typed) {
                         boxes << nameOf(box);
                         codes << typed;
                         return 0;
                     },
                     {},
                     {}});
    auto* box = static_cast<QLineEdit*>(focusOn("txtLevelMinOR(3)"));
    box->setText("12");
    box->setCursorPosition(1);
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
    if (code < 0) {
        QVERIFY(codes.isEmpty());
    } else {
        QCOMPARE(codes, QList<int>{code});
        QCOMPARE(boxes, QStringList{"txtLevelMinOR(3)"});
        // Swallowed: the box never saw the key.
        QCOMPARE(box->text(), QStringLiteral("12"));
        QCOMPARE(box->cursorPosition(), 1);
    }
    if (QTest::currentDataTag() == QByteArray("outside Latin-1"))
        QCOMPARE(box->text(), QStringLiteral("12")); // discarded, not inserted
}

void tst_frmMain::keyTypedAnswer_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer"); // -1: the typed code itself
    QTest::addColumn<QString>("text");
    QTest::newRow("let through") << "47" << -1 << "47";
    QTest::newRow("swallow") << "47" << 0 << "";
    QTest::newRow("replace") << "47" << int('9') << "99";
    QTest::newRow("replace by Backspace") << "47" << 8 << "";
}

void tst_frmMain::keyTypedAnswer() {
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(QString, text);
    frmMain& w = shownWindow();
    enableEditing();
    w.setEventProbe(
        {[answer](ControlRef, int code) { return answer < 0 ? code : answer; }, {}, {}});
    auto* box = static_cast<QLineEdit*>(focusOn("txtEncRateWalk"));
    if (answer == 8)
        box->setText("123");
    QTest::keyClicks(box, typed);
    QCOMPARE(box->text(), answer == 8 ? QStringLiteral("1") : text);
}

void tst_frmMain::speciesBoxKeyTyped() {
    frmMain& w = shownWindow();
    enableEditing();
    QStringList boxes;
    QList<int> codes;
    int answer = 0;
    w.setEventProbe({[&](ControlRef box, int code) {
                         boxes << nameOf(box);
                         codes << code;
                         return answer;
                     },
                     {},
                     {}});
    auto* box = static_cast<QComboBox*>(focusOn("cboPokeDongle(7)"));
    box->lineEdit()->end(false);
    QTest::keyClick(box, 'P');
    QCOMPARE(codes, QList<int>{'P'});
    QCOMPARE(boxes, QStringList{"cboPokeDongle(7)"});
    QCOMPARE(box->currentText(), QStringLiteral("cboPokeDongle")); // swallowed
    answer = 'x';
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(codes.last(), 8);
    QCOMPARE(box->currentText(), QStringLiteral("cboPokeDonglex"));
}

void tst_frmMain::textChangedForTypingAndSetting() {
    frmMain& w = shownWindow();
    enableEditing();
    QStringList changed;
    QStringList textsSeen;
    auto* minBox = find<QLineEdit>("txtLevelMinSurf(2)");
    auto* maxBox = find<QLineEdit>("txtLevelMaxSurf(2)");
    w.setEventProbe({{},
                     [&](ControlRef box) {
                         changed << nameOf(box);
                         textsSeen << w.numberBox(box)->text();
                         // A handler that sets another box's text sees that
                         // box's event at once, nested.
                         if (box == ControlRef{ControlArray::txtLevelMinSurf, 2})
                             maxBox->setText(minBox->text());
                     },
                     {}});
    focusOn("txtLevelMinSurf(2)");
    QTest::keyClick(minBox, Qt::Key_4);
    QCOMPARE(changed, (QStringList{"txtLevelMinSurf(2)", "txtLevelMaxSurf(2)"}));
    QCOMPARE(textsSeen, (QStringList{"4", "4"}));
    changed.clear();
    find<QLineEdit>("txtEncRateGR")->setText("200");
    QCOMPARE(changed, QStringList{"txtEncRateGR"});
    // Species boxes have no text-changed event.
    changed.clear();
    find<QComboBox>("cboPokeSurf(2)")->setEditText("Zubat");
    QVERIFY(changed.isEmpty());
}

void tst_frmMain::focusLostByTabAndMouse() {
    frmMain& w = shownWindow();
    enableEditing();
    QStringList lost;
    w.setEventProbe({{}, {}, [&](ControlRef box) { lost << nameOf(box); }});
    focusOn("txtLevelAll(0)");
    lost.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // to cboPokeAll(1)
    QCOMPARE(lost, QStringList{"txtLevelAll(0)"});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // a species box loses no focus
    QCOMPARE(lost.size(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(lost.size(), 2);
    QCOMPARE(lost.last(), QStringLiteral("txtLevelAll(1)"));
    QTest::mouseClick(find("txtEncRateSurf"), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtEncRateSurf"));
    QTest::mouseClick(find("txtLevelMaxOR(0)"), Qt::LeftButton);
    QCOMPARE(lost.last(), QStringLiteral("txtEncRateSurf"));
}

// A menu opening, or a help window taking over, leaves the box its focus.
void tst_frmMain::menuAndHelpWindowLoseNoFocus() {
    frmMain& w = shownWindow();
    enableEditing();
    QStringList lost;
    w.setEventProbe({{}, {}, [&](ControlRef box) { lost << nameOf(box); }});
    focusOn("txtEncRateOR");
    w.menuBar()->setActiveAction(w.mnuFile()->menuAction());
    QTRY_VERIFY(w.mnuFile()->isVisible());
    QTest::keyClick(w.mnuFile(), Qt::Key_Escape);
    QTest::keyClick(w.menuBar(), Qt::Key_Escape);
    QTRY_VERIFY(!w.mnuFile()->isVisible());
    QVERIFY(lost.isEmpty());

    w.mnuAbout()->trigger();
    QVERIFY(!w.isEnabled());
    QVERIFY(lost.isEmpty());
    QPushButton* ok = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top != &w && top->isVisible())
            ok = top->findChild<QPushButton*>("cmdOK");
    }
    QVERIFY(ok);
    QTest::mouseClick(ok, Qt::LeftButton);
    QTRY_VERIFY(w.isEnabled());
    QVERIFY(lost.isEmpty());
    // The box has the focus back, as before the help window came.
    QCOMPARE(QApplication::focusWidget(), find("txtEncRateOR"));
}

// ---------------------------------------------------------------- screenshots

void tst_frmMain::screenshots() {
    const QString folder = qEnvironmentVariable("FERNWICK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("FERNWICK_SCREENSHOT_DIR names no folder");
    frmMain& w = shownWindow();
    QVERIFY(w.grab().save(QDir(folder).filePath("frmMain-scroll0.png")));
    w.scrollBar()->setValue(1);
    QVERIFY(w.grab().save(QDir(folder).filePath("frmMain-scroll1.png")));
}

QTEST_MAIN(tst_frmMain)
#include "tst_frmMain.moc"
