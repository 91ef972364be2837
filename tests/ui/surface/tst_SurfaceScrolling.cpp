// The scroll bar under the editing surface as a user meets it: Tab into a box
// the viewport does not show brings the box into view, a box in view leaves the
// bar where it is, and the thumb stands out from its groove.
#include "tests/ui/WindowControls.h"
#include "ui/window/frmMain.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <cmath>
#include <memory>

using namespace fernwick;

namespace {

// The relative luminance of a colour and the contrast of two, as the web's
// accessibility guidelines reckon them; 3 to 1 is their least for a control.
double luminance(const QColor& colour) {
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double contrast(const QColor& one, const QColor& other) {
    const double lighter = std::max(luminance(one), luminance(other));
    const double darker = std::min(luminance(one), luminance(other));
    return (lighter + 0.05) / (darker + 0.05);
}

} // namespace

class tst_SurfaceScrolling : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<frmMain> window;

    template <class T = QWidget> T* find(const QString& name) const {
        T* found = window->findChild<T*>(name);
        if (found == nullptr)
            qWarning("no control named %s", qPrintable(name));
        return found;
    }

    // How much of the control the client area shows: "whole", "partly" or "hidden".
    QString inView(const QWidget& control) const {
        const QWidget* client = window->centralWidget();
        const QRect place(control.mapTo(client, QPoint(0, 0)), control.size());
        const QRect visible = place.intersected(client->rect());
        return visible == place ? "whole" : visible.isEmpty() ? "hidden" : "partly";
    }

private slots:
    void cleanup() { window.reset(); }

    void tabBringsTheBoxIntoView_data();
    void tabBringsTheBoxIntoView();
    void thumbStandsOut();
};

void tst_SurfaceScrolling::tabBringsTheBoxIntoView_data() {
    QTest::addColumn<int>("from");      // the scroll bar's value before
    QTest::addColumn<QString>("start"); // the box with the focus
    QTest::addColumn<QString>("key");   // "Tab" or "Backtab"
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("to");

    // WALK [NIGHT] and SUPER ROD lie right of the viewport at 0, ENCOUNTER RATE
    // and SURF left of it at 1; GOOD ROD's levels lie partly out of view at 0.
    QTest::newRow("to the night frame") << 0 << "cboPokeTime(3)"
                                        << "Tab"
                                        << "cboPokeTime(4)" << 1;
    QTest::newRow("into the super rod") << 0 << "txtLevelMaxGR(4)"
                                        << "Tab"
                                        << "cboPokeSR(0)" << 1;
    QTest::newRow("a level cut at the edge") << 0 << "txtLevelMinGR(0)"
                                             << "Tab"
                                             << "txtLevelMaxGR(0)" << 1;
    QTest::newRow("back to the surf") << 1 << "cboPokeOR(0)"
                                      << "Backtab"
                                      << "txtLevelMaxSurf(4)" << 0;
    QTest::newRow("round to the rates") << 1 << "lstRoutes"
                                        << "Tab"
                                        << "txtEncRateWalk" << 0;
    // A box in view at both values leaves the bar as it is.
    QTest::newRow("swarm frame at 0") << 0 << "txtLevelAll(11)"
                                      << "Tab"
                                      << "cboPokeTime(0)" << 0;
    QTest::newRow("swarm frame at 1") << 1 << "txtLevelAll(11)"
                                      << "Tab"
                                      << "cboPokeTime(0)" << 1;
}

void tst_SurfaceScrolling::tabBringsTheBoxIntoView() {
    QFETCH(int, from);
    QFETCH(QString, start);
    QFETCH(QString, key);
    QFETCH(QString, target);
    QFETCH(int, to);
    window = std::make_unique<frmMain>();
    WindowControls::showActive(*window);
    WindowControls::useNarrowLayout(*window);
    WindowControls::enableEditing(*window);
    auto* scrollBar = find<QScrollBar>("HScroll");
    find(start)->setFocus(Qt::OtherFocusReason);
    scrollBar->setValue(from);
    QTest::keyClick(window->windowHandle(), key == "Tab" ? Qt::Key_Tab : Qt::Key_Backtab,
                    key == "Tab" ? Qt::NoModifier : Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), target);
    QCOMPARE(scrollBar->value(), to);
    QCOMPARE(inView(*find(target)), QStringLiteral("whole"));
}

// Drawn as the user sees it: the middle of the thumb against the middle of the
// groove beside it, at both ends of the bar.
void tst_SurfaceScrolling::thumbStandsOut() {
    window = std::make_unique<frmMain>();
    WindowControls::showActive(*window);
    WindowControls::useNarrowLayout(*window);
    auto* scrollBar = find<QScrollBar>("HScroll");
    for (int value = scrollBar->minimum(); value <= scrollBar->maximum(); ++value) {
        scrollBar->setValue(value);
        const QImage shot = scrollBar->grab().toImage();
        QStyleOptionSlider option;
        option.initFrom(scrollBar);
        option.orientation = Qt::Horizontal;
        option.minimum = scrollBar->minimum();
        option.maximum = scrollBar->maximum();
        option.sliderPosition = scrollBar->sliderPosition();
        option.sliderValue = scrollBar->value();
        option.pageStep = scrollBar->pageStep();
        option.singleStep = scrollBar->singleStep();
        option.subControls = QStyle::SC_All;
        QStyle* style = scrollBar->style();
        const QRect thumb = style->subControlRect(QStyle::CC_ScrollBar, &option,
                                                  QStyle::SC_ScrollBarSlider, scrollBar);
        const QRect groove =
            style->subControlRect(QStyle::CC_ScrollBar, &option,
                                  value == scrollBar->minimum() ? QStyle::SC_ScrollBarAddPage
                                                                : QStyle::SC_ScrollBarSubPage,
                                  scrollBar);
        QVERIFY(!thumb.isEmpty() && !groove.isEmpty());
        const qreal scale = shot.devicePixelRatio();
        const QColor thumbColour = shot.pixelColor(QPointF(thumb.center() * scale).toPoint());
        const QColor grooveColour = shot.pixelColor(QPointF(groove.center() * scale).toPoint());
        QVERIFY2(contrast(thumbColour, grooveColour) >= 3.0,
                 qPrintable(QStringLiteral("thumb %1 on groove %2 at %3")
                                .arg(thumbColour.name(), grooveColour.name())
                                .arg(value)));
    }
    const QString folder = qEnvironmentVariable("FERNWICK_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        QVERIFY(
            window->grab().save(QDir(folder).filePath(QStringLiteral("frmMain-scroll-bar.png"))));
}

QTEST_MAIN(tst_SurfaceScrolling)
#include "tst_SurfaceScrolling.moc"
