#include "ui/SetControlsEnabled.h"

#include "ui/frmMain.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>

namespace fernwick {

namespace {

using MainWindowLayout::Frame;

// The order in which a disabling enables the frames again.
constexpr Frame FramesEnabledAgain[] = {
    Frame::frWalkAll,   Frame::frMorning,  Frame::frDay,     Frame::frNight,
    Frame::frPokeRadar, Frame::frDongle,   Frame::frSurf,    Frame::frOldRod,
    Frame::frGoodRod,   Frame::frSuperRod, Frame::frEncRate,
};

} // namespace

void SetControlsEnabled(frmMain& window, bool enabled) {
    window.routeList()->setEnabled(enabled);
    window.mnuSave()->setEnabled(enabled);
    window.mnuSep1()->setEnabled(enabled);
    // picMain and picControls stay enabled: they hold nothing but the frames,
    // and a disabled container would disable the frames with it. The frame
    // panels below are what keeps the user from the boxes.
    for (int f = 0; f < MainWindowLayout::FrameCount; ++f) {
        const auto frame = static_cast<Frame>(f);
        window.frame(frame)->setEnabled(enabled);
        window.panel(frame)->setEnabled(enabled);
    }
    for (int a = 0; a < ControlArrayCount; ++a) {
        const auto array = static_cast<ControlArray>(a);
        for (int index = 0; index < elementCount(array); ++index)
            window.control({array, index})->setEnabled(enabled);
    }
    for (QLabel* label : window.labels())
        label->setEnabled(enabled);

    if (!enabled) {
        window.setWindowTitle(QStringLiteral("Fernwick"));
        for (const Frame frame : FramesEnabledAgain)
            window.frame(frame)->setEnabled(true);
    }
}

} // namespace fernwick
