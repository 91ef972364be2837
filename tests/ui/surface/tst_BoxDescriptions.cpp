// What the editing surface tells a user who hovers over it and a screen reader
// that reaches it: the swarm frame's caption, every kind of box's slot and
// chance, which walking slots each frame's species take and when, and the
// accessible name of the boxes.
#include "tests/ui/Hover.h"
#include "tests/ui/WindowControls.h"
#include "ui/surface/BoxDescriptions.h"
#include "ui/window/frmMain.h"

#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <memory>

using namespace fernwick;

class tst_BoxDescriptions : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<frmMain> window;

    // The name a screen reader gives the box: its accessible name, or where a
    // combo box's name is the text it shows (on Linux), that of its label.
    QString spokenName(const QString& box) const {
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(find(box));
        if (reader == nullptr)
            return {};
        if (qobject_cast<QComboBox*>(reader->object()) == nullptr)
            return reader->text(QAccessible::Name);
        const auto labels = reader->relations(QAccessible::Label);
        const QString labelled =
            labels.isEmpty() ? QString() : labels.front().first->text(QAccessible::Name);
        const QString own = reader->text(QAccessible::Name);
        const QString shown = find<QComboBox>(box)->currentText();
        return own == shown && !labelled.isEmpty() ? labelled : own;
    }

    template <class T = QWidget> T* find(const QString& name) const {
        T* found = window->findChild<T*>(name);
        if (found == nullptr)
            qWarning("no control named %s", qPrintable(name));
        return found;
    }

    // The window as after start-up with every box enabled, as a loaded route leaves them.
    void showWindow() {
        window = std::make_unique<frmMain>();
        WindowControls::showActive(*window);
        WindowControls::useNarrowLayout(*window);
        WindowControls::enableEditing(*window);
    }

    // A screen reader starts, as the platform reports it: in the first test
    // after the window is up, in the later ones before their window comes.
    static void readerStarts() { QAccessible::setActive(true); }

    // Moves the scroll bar so that the client area shows the control whole.
    void bringIntoView(const QWidget& control) const {
        auto* scrollBar = find<QScrollBar>("HScroll");
        const QWidget* client = window->centralWidget();
        for (int value = scrollBar->minimum(); value <= scrollBar->maximum(); ++value) {
            scrollBar->setValue(value);
            const QRect place(control.mapTo(client, QPoint(0, 0)), control.size());
            if (client->rect().contains(place))
                return;
        }
        qWarning("%s is never shown whole", qPrintable(control.objectName()));
    }

    QString hover(const QString& name, QPoint at = QPoint(-1, -1)) const {
        QWidget* control = find(name);
        if (control == nullptr)
            return {};
        bringIntoView(*control);
        return at == QPoint(-1, -1) ? Hover::toolTipOf(*control) : Hover::toolTipAt(*control, at);
    }

private slots:
    void cleanup() { window.reset(); }

    void timeOfDayFrameCaptions_data();
    void timeOfDayFrameCaptions();
    void boxToolTips_data();
    void boxToolTips();
    void frameToolTips_data();
    void frameToolTips();
    void accessibleNames_data();
    void accessibleNames();
    void everyBoxHasANameOfItsOwn();
    void aProblemGoesWithItsBox();
};

// ---------------------------------------------------------------- captions

void tst_BoxDescriptions::timeOfDayFrameCaptions_data() {
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("caption");
    // Bytes 100 to 107 hold the swarm species; the frame keeps its object name.
    QTest::newRow("swarm") << "frMorning"
                           << "WALK [SWARM]";
    QTest::newRow("day") << "frDay"
                         << "WALK [DAY]";
    QTest::newRow("night") << "frNight"
                           << "WALK [NIGHT]";
}

void tst_BoxDescriptions::timeOfDayFrameCaptions() {
    QFETCH(QString, frame);
    QFETCH(QString, caption);
    window = std::make_unique<frmMain>();
    QCOMPARE(find<QGroupBox>(frame)->title(), caption);
}

// ---------------------------------------------------------------- boxes

void tst_BoxDescriptions::boxToolTips_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("says");  // each part shows in the tooltip
    QTest::addColumn<QString>("neverSays"); // and this does not

    const auto row = [](const char* box, const QStringList& says, const char* neverSays = "") {
        QTest::newRow(box) << QString::fromLatin1(box) << says << QString::fromUtf8(neverSays);
    };
    // The walking slots: 20, 20, 10, 10, 10, 10, 5, 5, 4, 4, 1, 1 %, and what takes their place.
    row("cboPokeAll(0)",
        {"Walk slot 1 of 12: 20 %", "During a swarm, WALK [SWARM], slot 1 takes its place"});
    row("cboPokeAll(3)",
        {"Walk slot 4 of 12: 10 %", "By day and in the evening, WALK [DAY], slot 2",
         "At night, WALK [NIGHT], slot 2"});
    row("cboPokeAll(6)", {"Walk slot 7 of 12: 5 %"}, "takes its place");
    row("cboPokeAll(9)", {"Walk slot 10 of 12: 4 %", "While Ruby is in the DS's second slot",
                          "WALK [DONGLE], LEAF GREEN, slot 2"});
    row("cboPokeAll(11)", {"Walk slot 12 of 12: 1 %", "With the Pok\u00E9 Radar on",
                           "WALK [POK\u00E9RADAR], slot 4"});
    row("txtLevelAll(4)", {"The level of Walk slot 5 (10 %)", "each species that takes its place"});
    row("txtLevelAll(7)", {"The level of Walk slot 8 (5 %)."}, "takes its place");
    // Surf and old rod 60, 30, 5, 4, 1 %; good and super rod 40, 40, 15, 4, 1 %; no
    // walking rule reaches the water.
    row("cboPokeSurf(0)", {"Surf slot 1 of 5: 60 %"}, "WALK");
    row("cboPokeOR(1)", {"Old Rod slot 2 of 5: 30 %"}, "WALK");
    row("cboPokeGR(2)", {"Good Rod slot 3 of 5: 15 %"}, "WALK");
    row("cboPokeSR(4)", {"Super Rod slot 5 of 5: 1 %"}, "WALK");
    row("txtLevelMinGR(3)", {"The lowest level of Good Rod slot 4 (4 %)"});
    row("txtLevelMaxSurf(1)", {"The highest level of Surf slot 2 (30 %)"});
    // The species that take walking slots over, and when.
    row("cboPokeTime(1)", {"Walk slot 2 (20 %) during a swarm"});
    row("cboPokeTime(2)", {"Walk slot 3 (10 %) by day and in the evening",
                           "In the morning the walking slots keep their own species"});
    row("cboPokeTime(5)", {"Walk slot 4 (10 %) at night"}, "morning");
    row("cboPokePR(2)", {"Walk slot 11 (1 %) with the Pok\u00E9 Radar on, after the National Dex"});
    row("cboPokeDongle(1)",
        {"Walk slot 10 (4 %) while Ruby is in the DS's second slot, after the National Dex"});
    row("cboPokeDongle(6)", {"Walk slot 9 (4 %) while FireRed is in the DS's second slot"});
    row("txtEncRateOR", {"How often Old Rod encounters happen", "a higher value gives more",
                         "at 0 there are none", "values above 100 act as 100"});
}

// The tooltip is the box's accessible description too.
void tst_BoxDescriptions::boxToolTips() {
    QFETCH(QString, box);
    QFETCH(QStringList, says);
    QFETCH(QString, neverSays);
    showWindow();
    const QString shown = hover(box);
    for (const QString& part : says)
        QVERIFY2(shown.contains(part), qPrintable(shown));
    if (!neverSays.isEmpty())
        QVERIFY2(!shown.contains(neverSays), qPrintable(shown));
    readerStarts();
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(find(box));
    QVERIFY(reader != nullptr);
    QCOMPARE(reader->text(QAccessible::Description), shown);
}

// ---------------------------------------------------------------- frames

void tst_BoxDescriptions::frameToolTips_data() {
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QStringList>("says");
    const auto row = [](const char* frame, const QStringList& says) {
        QTest::newRow(frame) << QString::fromLatin1(frame) << says;
    };
    row("frMorning", {"Walk slots 1 and 2 (20 % each) during a swarm"});
    row("frDay", {"Walk slots 3 and 4 (10 % each) by day and in the evening",
                  "In the morning the walking slots keep their own species"});
    row("frNight", {"Walk slots 3 and 4 (10 % each) at night"});
    row("frPokeRadar",
        {"Walk slots 5, 6, 11 and 12 (10, 10, 1 and 1 %) with the Pok\u00E9 Radar on, after the "
         "National Dex"});
    row("frDongle",
        {"RUBY: Walk slots 9 and 10 (4 % each) while Ruby is in the DS's second slot, after the "
         "National Dex",
         "FIRE RED: Walk slots 9 and 10 (4 % each) while FireRed is in the DS's second slot",
         "LEAF GREEN: Walk slots 9 and 10 (4 % each) while LeafGreen is in the DS's second slot"});
    row("frWalkAll", {"12 slots, 20, 20, 10, 10, 10, 10, 5, 5, 4, 4, 1 and 1 %"});
    row("frSurf", {"5 slots, 60, 30, 5, 4 and 1 %"});
    row("frOldRod", {"5 slots, 60, 30, 5, 4 and 1 %"});
    row("frGoodRod", {"5 slots, 40, 40, 15, 4 and 1 %"});
    row("frSuperRod", {"5 slots, 40, 40, 15, 4 and 1 %"});
}

// The pointer on the frame's caption.
void tst_BoxDescriptions::frameToolTips() {
    QFETCH(QString, frame);
    QFETCH(QStringList, says);
    showWindow();
    const QString shown = hover(frame, QPoint(12, 4));
    for (const QString& part : says)
        QVERIFY2(shown.contains(part), qPrintable(shown));
}

// ---------------------------------------------------------------- accessible names

void tst_BoxDescriptions::accessibleNames_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("name");
    QTest::newRow("surf species") << "cboPokeSurf(2)"
                                  << "SURF, slot 3, species";
    QTest::newRow("surf lowest level") << "txtLevelMinSurf(2)"
                                       << "SURF, slot 3, lowest level";
    QTest::newRow("surf highest level") << "txtLevelMaxSurf(2)"
                                        << "SURF, slot 3, highest level";
    QTest::newRow("walking level") << "txtLevelAll(0)"
                                   << "WALK [ALL TIME], slot 1, level";
    QTest::newRow("walking rate") << "txtEncRateWalk"
                                  << "ENCOUNTER RATE, Walk";
    QTest::newRow("super rod rate") << "txtEncRateSR"
                                    << "ENCOUNTER RATE, Super Rod";
    QTest::newRow("swarm species") << "cboPokeTime(1)"
                                   << "WALK [SWARM], slot 2, species";
    QTest::newRow("a game's species") << "cboPokeDongle(1)"
                                      << "WALK [DONGLE], RUBY, slot 2, species";
}

// As a screen reader asks the window.
void tst_BoxDescriptions::accessibleNames() {
    QFETCH(QString, box);
    QFETCH(QString, name);
    showWindow();
    readerStarts();
    QCOMPARE(spokenName(box), name);
}

// A reader that names two boxes alike leaves the user guessing which one has the focus.
void tst_BoxDescriptions::everyBoxHasANameOfItsOwn() {
    showWindow();
    readerStarts();
    QSet<QString> names;
    for (const QString& box : WindowControls::editingBoxNames()) {
        const QString name = spokenName(box);
        QVERIFY2(!name.isEmpty(), qPrintable(box));
        QVERIFY2(!names.contains(name), qPrintable(box + QStringLiteral(": ") + name));
        names.insert(name);
    }
    QCOMPARE(names.size(), 109);
}

// A box's problem is its own: it is replaced, cleared, and forgotten with the
// box, so that a box made later (at the same address, often) starts without one.
void tst_BoxDescriptions::aProblemGoesWithItsBox() {
    QLineEdit other;
    BoxDescriptions::setProblem(other, QStringLiteral("the other's"));
    for (int round = 0; round < 8; ++round) {
        auto box = std::make_unique<QLineEdit>();
        QVERIFY2(BoxDescriptions::problemOf(*box).isEmpty(), "a new box starts with a problem");
        BoxDescriptions::setProblem(*box, QStringLiteral("first"));
        BoxDescriptions::setProblem(*box, QStringLiteral("second"));
        QCOMPARE(BoxDescriptions::problemOf(*box), QStringLiteral("second"));
        if (round % 2 == 0) {
            BoxDescriptions::setProblem(*box, QString());
            QVERIFY(BoxDescriptions::problemOf(*box).isEmpty());
        }
    }
    QCOMPARE(BoxDescriptions::problemOf(other), QStringLiteral("the other's"));
}

QTEST_MAIN(tst_BoxDescriptions)
#include "tst_BoxDescriptions.moc"
