// The editing surface as the user meets it in the main window: its frames,
// boxes, labels and lines, where they stand, their fonts and colours, and what
// the boxes hold at start; and, on a surface of its own, how it switches
// between editable and not and hands on the events of its boxes.

#include "data/game/SpeciesTable.h"
#include "tests/ui/WindowControls.h"
#include "ui/surface/EditingSurface.h"
#include "ui/window/frmMain.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <set>

using namespace fernwick;
using WindowControls::boxesSeen;
using WindowControls::editingBoxNames;
using WindowControls::indexed;

// Checks the editing surface through real Qt widgets, looked up by object name. A test first
// creates either the whole main window or a bare surface, and the shared helpers then search
// whichever one exists. Tests of looks and geometry read properties of a window that need not be
// shown. Tests of events need a shown, active and editable surface, then give a box the focus,
// send keys and compare what the handler or the signal spies recorded with what the box holds.
// Both owners are emptied after every run, so no state passes from one test to the next.
class tst_EditingSurface : public QObject {
    Q_OBJECT

private:
    // The main window, for what the surface looks like in it; or a surface of
    // its own, for the events of its boxes, which then reach only the test.
    std::unique_ptr<frmMain> window;
    // A test fills one of the two pointers and leaves the other null; with both set, find() would
    // look only in the window.
    std::unique_ptr<EditingSurface> surface;

    // A window that is shown and active, as after start-up.
    frmMain& shownWindow() {
        // Stored in the member before use, because find(), focusOn() and enableEditing() all go
        // through it. The returned reference is good until cleanup().
        window = std::make_unique<frmMain>();
        WindowControls::showActive(*window);
        return *window;
    }

    // A surface with no window around it, shown, active and editable.
    EditingSurface& editableSurface() {
        surface = std::make_unique<EditingSurface>(nullptr);
        // A disabled box takes neither focus nor keys, so the surface has to be editable before a
        // test calls focusOn() and types.
        surface->setEditable(true);
        WindowControls::showActive(*surface);
        return *surface;
    }

    // Gives null when no descendant has both the name and the type T, so find<QLineEdit> on a
    // species box's name is null. It searches only below the root and never returns the root
    // itself. The window or the surface must exist first, since the root is dereferenced without a
    // check.
    template <class T = QWidget> T* find(const QString& name) const {
        const QObject* root = window ? static_cast<QObject*>(window.get()) : surface.get();
        return root->findChild<T*>(name);
    }

    // Only for tests that made the window; a surface of its own gets setEditable() directly.
    void enableEditing() const { WindowControls::enableEditing(*window); }

    // The name must exist, as the result is used unchecked. Focus arrives at once only in an
    // active window and on an enabled box, which is why shownWindow() or editableSurface() comes
    // first. Qt's line edit selects its text when Tab brings the focus, but not for
    // OtherFocusReason, so typed keys add to the text instead of replacing it.
    QWidget* focusOn(const QString& name) const {
        QWidget* box = find(name);
        box->setFocus(Qt::OtherFocusReason);
        return box;
    }

private slots:
    // Qt Test calls this slot by its name after each test function and each data row, also when a
    // failed check has left the test early. A window left over here would hide the next test's
    // surface from find().
    void cleanup() {
        window.reset();
        surface.reset();
    }

    // Qt Test runs the private slots in the order they are declared. A slot whose name ends in
    // _data is no test: it fills the table for the slot of the same name, which then runs once per
    // row.
    void speciesBoxesAtStart();
    void speciesBoxesTakeNoCompletionAndInsertNothing();
    void numberBoxesAtStart();
    void numberBoxRefusesFourthCharacter_data();
    void numberBoxRefusesFourthCharacter();
    void rateNoteHasTwoLines();
    void fonts_data();
    void fonts();
    void labelColoursLeaveDisabledLook();

    void framesStandInThreeBands();
    void walkAllHasTwoColumnGroups();
    void dongleColumns_data();
    void dongleColumns();
    void waterFramesShareOneLayout();

    void boxesByControlRef_data();
    void boxesByControlRef();
    void editableSwitchesPanelsBoxesAndLabels();

    void keyTypedCodes_data();
    void keyTypedCodes();
    void keyTypedAnswer_data();
    void keyTypedAnswer();
    void speciesBoxKeyTyped();
    void textChangedForTypingAndSetting();
    void editedOnlyForTheUsersChanges();
    void speciesChangedForTextAndEntry();
    void clearBoxesEmptiesEveryBoxQuietly();
    void boxOfFindsTheElement();
};

// ---------------------------------------------------------------- at start

void tst_EditingSurface::speciesBoxesAtStart() {
    window = std::make_unique<frmMain>();
    // Collects the model pointers of all species boxes; a set keeps equal pointers once, so its
    // size tells how many different lists are in use.
    std::set<const QAbstractItemModel*> models;
    int boxes = 0;
    for (const QString& name : editingBoxNames()) {
        // The prefix of the name tells the kinds apart: "cbo" is a species box, "txt" a number
        // box.
        if (!name.startsWith("cbo"))
            continue;
        auto* box = find<QComboBox>(name);
        QVERIFY2(box, qPrintable(name));
        QVERIFY(box->isEditable());
        QVERIFY2(box->currentText().isEmpty(), qPrintable(name));
        // An empty text alone would not show that no entry is chosen, as an editable combo box
        // keeps its text and its index separately.
        QCOMPARE(box->currentIndex(), -1);
        // Rows 0 to 493: the placeholder in row 0, then the species, each in the row of its
        // number.
        QCOMPARE(box->count(), 494);
        models.insert(box->model());
        ++boxes;
    }
    // Without the count, the loop would pass just as well if the list of names came back short or
    // empty.
    QCOMPARE(boxes, 52);
    QCOMPARE(models.size(), std::size_t{1});
    // Safe to dereference, because the size check above leaves the test unless there is exactly
    // one model.
    const QAbstractItemModel* list = *models.begin();
    QCOMPARE(list->index(0, 0).data().toString(), QStringLiteral("??????????"));
    QCOMPARE(list->index(25, 0).data().toString(), QStringLiteral("Pikachu"));
    // The last row is compared with the table itself. The name's length is passed along with its
    // pointer, so the conversion does not depend on a terminating zero.
    QCOMPARE(list->index(493, 0).data().toString(),
             QString::fromUtf8(SpeciesTable::name(493).data(), SpeciesTable::name(493).size()));
}

// With the window's own type-ahead out of the way, what the user types stands
// as typed: Qt's completion must not fill in a name, and Enter must not add one.
// A surface without a key-typed handler lets every key through to its box.
void tst_EditingSurface::speciesBoxesTakeNoCompletionAndInsertNothing() {
    // The bare surface is used on purpose: in the main window the type-ahead would complete "pik"
    // and hide what the box itself does.
    editableSurface();
    auto* box = static_cast<QComboBox*>(focusOn("cboPokeOR(2)"));
    box->setEditText(QString());
    QTest::keyClicks(box, "pik");
    QCOMPARE(box->currentText(), QStringLiteral("pik"));
    // Return is the key on which an editable combo box adds its text as a new entry, unless its
    // insert policy forbids it.
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->count(), 494);
    // All species boxes share one list, so an entry added through one box would show up in this
    // one too.
    QCOMPARE(find<QComboBox>("cboPokeSR(0)")->count(), 494);
    // MatchFixedString compares whole entries and ignores case, so "Pikachu" does not count as a
    // match, but an added "pik" or "PIK" would.
    QCOMPARE(box->findText("pik", Qt::MatchFixedString), -1);
}

void tst_EditingSurface::numberBoxesAtStart() {
    window = std::make_unique<frmMain>();
    int boxes = 0;
    for (const QString& name : editingBoxNames()) {
        if (!name.startsWith("txt"))
            continue;
        auto* box = find<QLineEdit>(name);
        QVERIFY2(box, qPrintable(name));
        QVERIFY(box->text().isEmpty());
        QCOMPARE(box->maxLength(), 3);
        // The mask drops the vertical flags, so only the horizontal alignment is compared.
        QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        ++boxes;
    }
    // The sum is 12 walking levels, 40 water levels (a minimum and a maximum for 5 rows in 4
    // frames) and 5 rate boxes. A box added to the surface changes this number.
    QCOMPARE(boxes, 57);
}

void tst_EditingSurface::numberBoxRefusesFourthCharacter_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("rate") << "txtEncRateSR";
    QTest::newRow("walking level") << "txtLevelAll(11)";
    QTest::newRow("water level") << "txtLevelMaxGR(4)";
}

void tst_EditingSurface::numberBoxRefusesFourthCharacter() {
    QFETCH(QString, name);
    // The whole window, not a bare surface, so that the limit is seen together with whatever the
    // window itself does with typed keys.
    shownWindow();
    enableEditing();
    QWidget* box = focusOn(name);
    // Three digits that every box keeps as they stand, then a fourth.
    QTest::keyClicks(box, "0123");
    // The fourth key is dropped rather than pushing out an earlier digit: "0123" ends as "012",
    // not as "123".
    QCOMPARE(static_cast<QLineEdit*>(box)->text(), QStringLiteral("012"));
}

void tst_EditingSurface::rateNoteHasTwoLines() {
    window = std::make_unique<frmMain>();
    auto* note = find<QLabel>("lblEncRate(5)");
    QVERIFY(note);
    // The two escaped bytes are the UTF-8 form of one accented letter. The second escape ends
    // where it should because M is no hexadecimal digit; a letter from A to F there would be read
    // as part of it.
    QCOMPARE(note->text(), QString::fromUtf8("HIGHER VALUE\n  = MORE POK\xc3\xa9MON"));
    // Grown to fit both lines from the start.
    const QFontMetrics metrics(note->font());
    // The label is measured with its own font, so the check holds whichever font the system really
    // draws with.
    QVERIFY(note->height() >= 2 * metrics.height());
    // The second line is the longer of the two, and its leading blanks count towards the width.
    QVERIFY(note->width() >=
            metrics.horizontalAdvance(QString::fromUtf8("  = MORE POK\xc3\xa9MON")));
    // And it stays inside its panel.
    QVERIFY(note->parentWidget()->rect().contains(note->geometry()));
}

void tst_EditingSurface::fonts_data() {
    // The table holds two deviations from Verdana 8.25: the walking boxes differ in family, the
    // notes, headings and game names in size.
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

void tst_EditingSurface::fonts() {
    QFETCH(QString, name);
    QFETCH(QString, family);
    QFETCH(double, points);
    window = std::make_unique<frmMain>();
    // find() looks only at descendants, so the window's own font has to be read from the window
    // directly.
    QWidget* control = name == "frmMain" ? window.get() : find(name);
    QVERIFY2(control, qPrintable(name));
    // family() gives the name that was asked for, not the font the system put in its place, so the
    // test also passes where Verdana or MS Sans Serif is not installed.
    QCOMPARE(control->font().family(), family);
    // pointSizeF() is -1 for a font sized in pixels, so this also makes sure that the size was set
    // in points. Both 8.25 and 6.75 have an exact binary form.
    QCOMPARE(control->font().pointSizeF(), points);
}

// The game names and the grey notes have their colour only while enabled: a
// disabled label is drawn like any other disabled label.
void tst_EditingSurface::labelColoursLeaveDisabledLook() {
    window = std::make_unique<frmMain>();
    // Taken from a plain label instead of a fixed value, so the expectation follows the palette of
    // the platform the test runs on.
    const QColor disabledText = QLabel().palette().color(QPalette::Disabled, QPalette::WindowText);
    // The two notes at the end use the disabled colour even while enabled, which makes them look
    // grey in either state.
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
        // Active and Inactive are separate colour groups in Qt; if only one were set, the label
        // would change colour whenever the window loses or gains activation.
        QCOMPARE(label->palette().color(QPalette::Inactive, QPalette::WindowText), game.colour);
        QCOMPARE(label->palette().color(QPalette::Disabled, QPalette::WindowText), disabledText);
        QVERIFY(!label->autoFillBackground());
    }
}

// ---------------------------------------------------------------- geometry

void tst_EditingSurface::framesStandInThreeBands() {
    window = std::make_unique<frmMain>();
    // geometry() is relative to the parent widget, so these rectangles can be compared only
    // between widgets that stand on the same parent.
    const auto rect = [this](const char* name) { return find(name)->geometry(); };
    // Top band: ENCOUNTER RATE, WALK [ALL TIME], then SWARM above DAY, and
    // NIGHT beside DAY.
    QCOMPARE(rect("frEncRate").top(), 0);
    QCOMPARE(rect("frWalkAll").top(), 0);
    QCOMPARE(rect("frMorning").top(), 0);
    // QRect's right() and bottom() are the last pixel inside, so "less than" allows frames to
    // touch but not to overlap: a frame at 0 with width 100 has right() 99, and a neighbour at 100
    // passes.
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
    // One comparison is enough for the whole band, as the loop below holds the other three frames
    // to the top of frSurf.
    QVERIFY(rect("frDongle").bottom() < rect("frSurf").top());
    // Starts at 1 because each frame is compared with its neighbour to the left as well as with
    // frSurf.
    for (int i = 1; i < 4; ++i) {
        QCOMPARE(rect(water[i]).top(), rect("frSurf").top());
        QCOMPARE(rect(water[i]).size(), rect("frSurf").size());
        QVERIFY(rect(water[i - 1]).right() < rect(water[i]).left());
    }
    // Everything stays on the surface.
    for (const QString& name : WindowControls::frameNames())
        QVERIFY2(find("picControls")->rect().contains(find(name)->geometry()), qPrintable(name));
}

void tst_EditingSurface::walkAllHasTwoColumnGroups() {
    window = std::make_unique<frmMain>();
    // Reads the geometry relative to the panel, which serves here because the boxes and the
    // dividing line are compared only with one another.
    const auto rect = [this](int i, const char* array) {
        return find(indexed(array, i))->geometry();
    };
    for (int i = 0; i < 12; ++i) {
        // Boxes 0 to 5 form the left group and 6 to 11 the right; each box is held to the left
        // edge of the first box of its group.
        const int groupStart = i < 6 ? 0 : 6;
        QCOMPARE(rect(i, "cboPokeAll").left(), rect(groupStart, "cboPokeAll").left());
        QCOMPARE(rect(i, "txtLevelAll").top(), rect(i, "cboPokeAll").top());
        QVERIFY(rect(i, "cboPokeAll").right() < rect(i, "txtLevelAll").left());
        // The first box of a group has none above it. For box 6 the comparison would take box 5,
        // which is the lowest of the left group and not above it.
        if (i != groupStart)
            QVERIFY(rect(i - 1, "cboPokeAll").bottom() < rect(i, "cboPokeAll").top());
    }
    // Together with the order inside each group, this puts both groups at the same starting
    // height.
    QCOMPARE(rect(6, "cboPokeAll").top(), rect(0, "cboPokeAll").top());
    // The line divides the groups.
    const QRect line = find("lnWalkAll")->geometry();
    QVERIFY(rect(0, "txtLevelAll").right() < line.left());
    QVERIFY(line.right() < rect(6, "cboPokeAll").left());
    // Box 5 is the lowest of the left group, so a line starting at the top of the panel with this
    // height passes all six rows.
    QVERIFY(line.height() >= rect(5, "cboPokeAll").bottom());
}

void tst_EditingSurface::dongleColumns_data() {
    QTest::addColumn<int>("upper");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("game");
    // The upper box of this column has the higher index, 1 above 0; in the other four the upper
    // index is the lower one, as in 2 above 3. The indexes therefore cannot be worked out from the
    // column and are listed one by one.
    QTest::newRow("RUBY") << 1 << 0 << 0;
    QTest::newRow("SAPPHIRE") << 2 << 3 << 1;
    QTest::newRow("EMERALD") << 4 << 5 << 2;
    QTest::newRow("FIRE RED") << 6 << 7 << 3;
    QTest::newRow("LEAF GREEN") << 8 << 9 << 4;
}

void tst_EditingSurface::dongleColumns() {
    QFETCH(int, upper);
    QFETCH(int, lower);
    QFETCH(int, game);
    window = std::make_unique<frmMain>();
    QWidget* frame = find("frDongle");
    // The boxes are mapped to the frame because they may stand on a panel inside it, where
    // geometry() would count from the panel's corner. The game name stands on the frame itself, so
    // its geometry() can be compared directly.
    const auto onFrame = [frame](QWidget* widget) {
        return QRect(widget->mapTo(frame, QPoint(0, 0)), widget->size());
    };
    const QRect upperBox = onFrame(find(indexed("cboPokeDongle", upper)));
    const QRect lowerBox = onFrame(find(indexed("cboPokeDongle", lower)));
    QCOMPARE(upperBox.left(), lowerBox.left());
    QVERIFY(upperBox.bottom() < lowerBox.top());
    auto* name = find<QLabel>(indexed("lblDongle", game));
    // The row's tag is test data here: it has to be the exact text of the label, so renaming a row
    // breaks the test.
    QCOMPARE(name->text(), QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(lowerBox.bottom() < name->geometry().top());
    // center() rounds to whole pixels, so two aligned widgets whose widths differ in parity may be
    // one pixel apart: from 0, a width of 9 has its centre at 4 and a width of 10 also at 4, while
    // 11 gives 5.
    QVERIFY(qAbs(name->geometry().center().x() - lowerBox.center().x()) <= 1);
}

void tst_EditingSurface::waterFramesShareOneLayout() {
    window = std::make_unique<frmMain>();
    // The heading numbers do not follow the frames from left to right: frGoodRod has 3 and 7,
    // frSuperRod 2 and 6. In each frame the MAX heading is the MIN heading plus 4.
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
        // Both headings must be direct children of the frame, since their geometry() is compared
        // below with rectangles mapped to the frame.
        QCOMPARE(min->parentWidget(), frame);
        QCOMPARE(max->parentWidget(), frame);
        QCOMPARE(min->text(), QStringLiteral("MIN"));
        QCOMPARE(max->text(), QStringLiteral("MAX"));
        for (int i = 0; i < 5; ++i) {
            // The box name is built inside the call because the buffer qPrintable() points to
            // lives only until the end of the full expression.
            const QRect species = onFrame(
                find(indexed(qPrintable(QStringLiteral("cboPoke%1").arg(water.suffix)), i)));
            const QRect minBox = onFrame(
                find(indexed(qPrintable(QStringLiteral("txtLevelMin%1").arg(water.suffix)), i)));
            const QRect maxBox = onFrame(
                find(indexed(qPrintable(QStringLiteral("txtLevelMax%1").arg(water.suffix)), i)));
            // The rows are 24 pixels apart and begin 24 below the frame's top: 24, 48, 72, 96 and
            // 120.
            QCOMPARE(species.top(), 24 + 24 * i);
            QCOMPARE(minBox.top(), species.top());
            QCOMPARE(maxBox.top(), species.top());
            QVERIFY(species.right() < minBox.left() && minBox.right() < maxBox.left());
            // Each heading stands above its own column.
            QVERIFY(min->geometry().bottom() < minBox.top());
            // The centres may differ by a pixel or two, since heading and box have different
            // widths; a heading over the wrong column would be off by far more.
            QVERIFY(qAbs(min->geometry().center().x() - minBox.center().x()) <= 2);
            QVERIFY(qAbs(max->geometry().center().x() - maxBox.center().x()) <= 3);
        }
    }
}

// ---------------------------------------------------------------- what the window asks

void tst_EditingSurface::boxesByControlRef_data() {
    QTest::addColumn<int>("array");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name"); // empty: the array has no such element
    // The array goes into the table as an int and is cast back in the test.
    const auto row = [](const char* tag, ControlArray array, int index, const char* name) {
        QTest::newRow(tag) << int(array) << index << QString::fromLatin1(name);
    };
    row("rate box", ControlArray::txtEncRateWalk, 0, "txtEncRateWalk");
    row("last rate box", ControlArray::txtEncRateSR, 0, "txtEncRateSR");
    // An array of one element takes index 0 only, and its name carries no index in brackets.
    row("a rate box has one element", ControlArray::txtEncRateSR, 1, "");
    row("first walking species", ControlArray::cboPokeAll, 0, "cboPokeAll(0)");
    row("last walking species", ControlArray::cboPokeAll, 11, "cboPokeAll(11)");
    // The walking array has the indexes 0 to 11, so 12 is the first one beyond its end.
    row("past the walking species", ControlArray::cboPokeAll, 12, "");
    row("water level", ControlArray::txtLevelMinOR, 2, "txtLevelMinOR(2)");
    row("last box", ControlArray::txtLevelMaxSR, 4, "txtLevelMaxSR(4)");
    row("negative index", ControlArray::cboPokePR, -1, "");
}

// The window finds a box by its ControlRef; the name is the one a user reads.
void tst_EditingSurface::boxesByControlRef() {
    QFETCH(int, array);
    QFETCH(int, index);
    QFETCH(QString, name);
    // Neither shown nor made editable: finding a box must not depend on either.
    surface = std::make_unique<EditingSurface>(nullptr);
    const ControlRef ref{static_cast<ControlArray>(array), index};
    QWidget* box = surface->box(ref);
    if (name.isEmpty()) {
        // A reference outside its array gives null and no neighbouring box, so a caller has to
        // check the result.
        QVERIFY(box == nullptr);
        return;
    }
    QVERIFY(box != nullptr);
    QCOMPARE(box->objectName(), name);
    QCOMPARE(controlName(ref), name);
    // The lookup by reference and the lookup by object name must reach the same widget; the other
    // tests rely on this when they mix the two.
    QCOMPARE(find(name), box);
    const bool species = name.startsWith("cbo");
    // Checked in both directions, so that a species box is not also a line edit and a number box
    // not also a combo box.
    QCOMPARE(qobject_cast<QComboBox*>(box) != nullptr, species);
    QCOMPARE(qobject_cast<QLineEdit*>(box) != nullptr, !species);
}

// Editable, then not, and back, as loading a route, opening another archive
// and loading again leave it. The frames always stay enabled, so that their
// captions read normally; the labels standing on a frame rather than on its
// panel (the water headings, the game names) are disabled with the rest.
void tst_EditingSurface::editableSwitchesPanelsBoxesAndLabels() {
    surface = std::make_unique<EditingSurface>(nullptr);
    const QStringList labels = WindowControls::labelNames();
    // The sequence passes through both switches, on to off and off to on, so a state left behind
    // by an earlier call would show.
    for (const bool editable : {true, false, true, false}) {
        surface->setEditable(editable);
        // isEnabled() gives the effective state, which a child takes over from its parent.
        // Disabling the surface itself would therefore disable the frames and grey their captions.
        QVERIFY(surface->isEnabled());
        for (const QString& name : WindowControls::frameNames())
            QVERIFY2(find(name)->isEnabled(), qPrintable(name));
        for (const QString& name : WindowControls::panelNames())
            QVERIFY2(find(name)->isEnabled() == editable, qPrintable(name));
        for (const QString& name : editingBoxNames())
            QVERIFY2(find(name)->isEnabled() == editable, qPrintable(name));
        for (const QString& name : labels) {
            // Comes before the next check, which dereferences the result, and also makes sure that
            // the name belongs to a label.
            QVERIFY2(find<QLabel>(name), qPrintable(name));
            QVERIFY2(find(name)->isEnabled() == editable, qPrintable(name));
        }
    }
}

// ---------------------------------------------------------------- the boxes' events

void tst_EditingSurface::keyTypedCodes_data() {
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
    // Built from a QChar because a literal in this table is read as UTF-8, in which a lone byte E9
    // is no valid character. Its code 233 is still within Latin-1.
    QTest::newRow("Latin-1 letter") << int(Qt::Key_Eacute) << none << QString(QChar(0xE9)) << 0xE9;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << "\b" << 8;
    QTest::newRow("Return") << int(Qt::Key_Return) << none << "\r" << 13;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "\r" << 13;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << none << "\x1b" << 27;
    // Ctrl with a letter types the control character of the letter's place in the alphabet, B
    // being 2. It is handed on because it is none of the field's own commands.
    QTest::newRow("Ctrl+B") << int(Qt::Key_B) << ctrl << "\x02" << 2;
    // The text field's own commands are no characters: they reach the box.
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << ctrl << "\x01" << -1;
    // These commands carry a control character just as Ctrl+B does, here 3, so the text alone
    // cannot decide whether the event is raised.
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << ctrl << "\x03" << -1;
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << ctrl << "\x16" << -1;
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << ctrl << "\x18" << -1;
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << "\x1a" << -1;
    QTest::newRow("Shift+Insert") << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << "" << -1;
    // AltGr arrives as Ctrl and Alt together, so Ctrl being held does not rule out a character.
    // The next row is the opposite case: with Ctrl alone, the "1" is not taken as typed.
    QTest::newRow("AltGr character")
        << int(Qt::Key_At) << int(Qt::ControlModifier | Qt::AltModifier) << "@" << int('@');
    QTest::newRow("Ctrl+digit") << int(Qt::Key_1) << ctrl << "1" << -1;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << none << "\t" << -1;
    // Delete carries a text too, 0x7F, yet it must reach the box as an editing key and raise no
    // event.
    QTest::newRow("Delete") << int(Qt::Key_Delete) << none << "\x7f" << -1;
    QTest::newRow("Left") << int(Qt::Key_Left) << none << "" << -1;
    QTest::newRow("Home") << int(Qt::Key_Home) << none << "" << -1;
    QTest::newRow("End") << int(Qt::Key_End) << none << "" << -1;
    // 0x3A9 is 937, above the 255 that a Latin-1 code can have.
    QTest::newRow("outside Latin-1") << int(Qt::Key_unknown) << none << QString(QChar(0x3A9)) << -1;
}

void tst_EditingSurface::keyTypedCodes() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, code);
    EditingSurface& s = editableSurface();
    QList<int> codes;
    QStringList boxes;
    // Records each call and answers 0, which swallows the key, so any change in the box afterwards
    // means that the key got past the handler.
    s.setKeyTypedHandler([&](ControlRef box, int typed) {
        boxes << controlName(box);
        codes << typed;
        return 0;
    });
    auto* box = static_cast<QLineEdit*>(focusOn("txtLevelMinOR(3)"));
    // Two digits with the caret between them make a leaked key visible: a "5" would give "152",
    // and a Backspace would give "2" with the caret at 0. One place is left free, so the length
    // limit cannot hide an inserted character.
    box->setText("12");
    box->setCursorPosition(1);
    // Unlike keyClick(), this takes the text of the event from the table, so a row can pair a key
    // with exactly the text it should carry. Click sends a press and a release.
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
    if (code < 0) {
        // The box is not compared for these rows, because keys such as Home, Delete or Ctrl+X are
        // meant to act on it.
        QVERIFY(codes.isEmpty());
    } else {
        // Exactly one entry: the press raises the event and the release does not.
        QCOMPARE(codes, QList<int>{code});
        QCOMPARE(boxes, QStringList{"txtLevelMinOR(3)"});
        // Swallowed: the box never saw the key.
        QCOMPARE(box->text(), QStringLiteral("12"));
        QCOMPARE(box->cursorPosition(), 1);
    }
    // The tag is a plain char pointer, so it is compared with a QByteArray to compare the
    // characters and not the addresses. The check hangs on this exact row name.
    if (QTest::currentDataTag() == QByteArray("outside Latin-1"))
        QCOMPARE(box->text(), QStringLiteral("12")); // discarded, not inserted
}

void tst_EditingSurface::keyTypedAnswer_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer"); // -1: the typed code itself
    QTest::addColumn<QString>("text");
    QTest::newRow("let through") << "47" << -1 << "47";
    QTest::newRow("swallow") << "47" << 0 << "";
    // The answer takes the place of each key, so two keys typed give two nines.
    QTest::newRow("replace") << "47" << int('9') << "99";
    // The text column is not used in this row; the test has its own start and end text for it.
    QTest::newRow("replace by Backspace") << "47" << 8 << "";
}

void tst_EditingSurface::keyTypedAnswer() {
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(QString, text);
    EditingSurface& s = editableSurface();
    // Answering with the code that came in lets the key through unchanged; any other code but 0 is
    // typed in its place.
    s.setKeyTypedHandler([answer](ControlRef, int code) { return answer < 0 ? code : answer; });
    auto* box = static_cast<QLineEdit*>(focusOn("txtEncRateWalk"));
    // Backspace needs something to delete. setText() leaves the caret at the end, so the two keys
    // turn "123" into "12" and then "1".
    if (answer == 8)
        box->setText("123");
    QTest::keyClicks(box, typed);
    QCOMPARE(box->text(), answer == 8 ? QStringLiteral("1") : text);
}

void tst_EditingSurface::speciesBoxKeyTyped() {
    EditingSurface& s = editableSurface();
    QStringList boxes;
    QList<int> codes;
    int answer = 0;
    // The answer is captured by reference, so changing the variable later changes what the handler
    // returns without installing it again.
    s.setKeyTypedHandler([&](ControlRef box, int code) {
        boxes << controlName(box);
        codes << code;
        return answer;
    });
    auto* box = static_cast<QComboBox*>(focusOn("cboPokeDongle(7)"));
    box->lineEdit()->end(false);
    // The key goes to the combo box and not to its inner line edit, and still gives one event,
    // under the name of the combo box.
    QTest::keyClick(box, 'P');
    QCOMPARE(codes, QList<int>{'P'});
    QCOMPARE(boxes, QStringList{"cboPokeDongle(7)"});
    QVERIFY(box->currentText().isEmpty()); // swallowed
    // Backspace would do nothing in the empty box, so an "x" appearing there can only come from
    // the handler's answer.
    answer = 'x';
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(codes.last(), 8);
    QCOMPARE(box->currentText(), QStringLiteral("x"));
}

void tst_EditingSurface::textChangedForTypingAndSetting() {
    EditingSurface& s = editableSurface();
    // Connected before the handler below, and slots run in the order of connection. The spy
    // therefore notes the minimum box before the handler sets the maximum box; the other way
    // round, the nested event would be recorded first.
    QSignalSpy changed(&s, &EditingSurface::textChanged);
    QStringList textsSeen;
    auto* minBox = find<QLineEdit>("txtLevelMinSurf(2)");
    auto* maxBox = find<QLineEdit>("txtLevelMaxSurf(2)");
    connect(&s, &EditingSurface::textChanged, this, [&](ControlRef box) {
        // The cast holds because only number boxes raise this signal. The text read here is
        // already the new one, as the event comes after the change.
        textsSeen << static_cast<QLineEdit*>(s.box(box))->text();
        // A handler that sets another box's text sees that box's event at
        // once, nested.
        if (box == ControlRef{ControlArray::txtLevelMinSurf, 2})
            maxBox->setText(minBox->text());
    });
    focusOn("txtLevelMinSurf(2)");
    QTest::keyClick(minBox, Qt::Key_4);
    QCOMPARE(boxesSeen(changed), (QStringList{"txtLevelMinSurf(2)", "txtLevelMaxSurf(2)"}));
    // The second "4" is the text of the maximum box, read in the nested call that its setText()
    // caused.
    QCOMPARE(textsSeen, (QStringList{"4", "4"}));
    changed.clear();
    find<QLineEdit>("txtEncRateGR")->setText("200");
    QCOMPARE(boxesSeen(changed), QStringList{"txtEncRateGR"});
    // Species boxes have no text-changed event.
    changed.clear();
    find<QComboBox>("cboPokeSurf(2)")->setEditText("Zubat");
    QVERIFY(changed.isEmpty());
}

// Typing, a paste and Delete are the user's; a text the program sets, and a
// rule's change nested in the user's, are not.
void tst_EditingSurface::editedOnlyForTheUsersChanges() {
    EditingSurface& s = editableSurface();
    QSignalSpy edited(&s, &EditingSurface::edited);
    // Plays the part of a rule: the user's change in one box makes the program change another,
    // which must not count as an edit.
    connect(&s, &EditingSurface::textChanged, this, [&](ControlRef box) {
        if (box == ControlRef{ControlArray::txtLevelMinSurf, 2})
            find<QLineEdit>("txtLevelMaxSurf(2)")->setText("9");
    });
    find<QLineEdit>("txtEncRateGR")->setText("200");
    QVERIFY(edited.isEmpty());

    auto* box = static_cast<QLineEdit*>(focusOn("txtLevelMinSurf(2)"));
    QTest::keyClick(box, Qt::Key_4);
    // Only the box the user typed in is reported, although the maximum box changed to "9" in the
    // same step.
    QCOMPARE(boxesSeen(edited), QStringList{"txtLevelMinSurf(2)"});
    // Home changes no text and so raises nothing. It also brings the caret in front of the "4",
    // where the Delete below can remove it.
    QTest::keyClick(box, Qt::Key_Home);
    QCOMPARE(edited.size(), 1);
    QTest::keyClick(box, Qt::Key_Delete);
    QCOMPARE(edited.size(), 2);

    focusOn("cboPokeSurf(2)");
    QTest::keyClick(find("cboPokeSurf(2)"), Qt::Key_P);
    QCOMPARE(edited.size(), 2); // species boxes have no such event
}

void tst_EditingSurface::speciesChangedForTextAndEntry() {
    EditingSurface& s = editableSurface();
    QSignalSpy changed(&s, &EditingSurface::speciesChanged);
    auto* box = find<QComboBox>("cboPokeGR(4)");
    box->setCurrentIndex(25);
    // Choosing an entry may raise the signal more than once, so the test asks only for at least
    // one and, below, that all of them name this box.
    QVERIFY(!changed.isEmpty());
    QCOMPARE(boxesSeen(changed).filter(QStringLiteral("cboPokeGR(4)")).size(), changed.size());
    changed.clear();
    box->setEditText("Pik");
    // value(0) gives an empty string when nothing was recorded, so a missing signal shows as a
    // failed comparison and not as an access past the end.
    QCOMPARE(boxesSeen(changed).value(0), QStringLiteral("cboPokeGR(4)"));
    changed.clear();
    find<QLineEdit>("txtLevelMinGR(4)")->setText("5");
    QVERIFY(changed.isEmpty());
}

// After a failed load no box may show a value of another route: every box is
// emptied, the surf rate box too, without a rule or an event.
void tst_EditingSurface::clearBoxesEmptiesEveryBoxQuietly() {
    EditingSurface& s = editableSurface();
    // Every box is filled first, as an empty box would pass the checks below without clearBoxes()
    // doing anything.
    for (const QString& name : editingBoxNames()) {
        // find() gives null for a species box here because the type does not match, which is what
        // sorts the two kinds.
        if (auto* number = find<QLineEdit>(name))
            number->setText("12");
        else
            find<QComboBox>(name)->setCurrentIndex(16);
    }
    // The spies are made after the filling, so they hold nothing but what clearBoxes() raises.
    QSignalSpy texts(&s, &EditingSurface::textChanged);
    QSignalSpy species(&s, &EditingSurface::speciesChanged);
    QSignalSpy edited(&s, &EditingSurface::edited);

    s.clearBoxes();

    for (const QString& name : editingBoxNames()) {
        if (auto* number = find<QLineEdit>(name)) {
            QVERIFY2(number->text().isEmpty(), qPrintable(name));
        } else {
            QVERIFY2(find<QComboBox>(name)->currentText().isEmpty(), qPrintable(name));
            // The index is checked besides the text, because emptying the text of a combo box can
            // leave its old entry selected.
            QVERIFY2(find<QComboBox>(name)->currentIndex() == -1, qPrintable(name));
        }
    }
    QVERIFY(texts.isEmpty());
    QVERIFY(species.isEmpty());
    QVERIFY(edited.isEmpty());
}

void tst_EditingSurface::boxOfFindsTheElement() {
    EditingSurface& s = editableSurface();
    // Turns the optional result into a name, so that a failed comparison prints the box that was
    // found.
    const auto nameOf = [&](const QWidget* widget) {
        const std::optional<ControlRef> box = s.boxOf(widget);
        return box ? controlName(*box) : QStringLiteral("none");
    };
    QCOMPARE(nameOf(find("txtLevelMaxSR(4)")), QStringLiteral("txtLevelMaxSR(4)"));
    QCOMPARE(nameOf(find("txtEncRateWalk")), QStringLiteral("txtEncRateWalk"));
    // The inner line edit counts as part of its combo box and gives the reference of the whole
    // box.
    QCOMPARE(nameOf(find<QComboBox>("cboPokeDongle(7)")->lineEdit()), QStringLiteral("cboPokeDongle(7)"));
    QCOMPARE(nameOf(find("lblEncRate(5)")), QStringLiteral("none"));
    QCOMPARE(nameOf(find("frSurf")), QStringLiteral("none"));
    // The surface contains the boxes but is none of them, and a null widget is allowed and gives
    // no box.
    QCOMPARE(nameOf(&s), QStringLiteral("none"));
    QCOMPARE(nameOf(nullptr), QStringLiteral("none"));
}

// Supplies main() with an application object and runs the slots above. The class is declared in a
// source file, so the moc output has to be included after it.
QTEST_MAIN(tst_EditingSurface)
#include "tst_EditingSurface.moc"
