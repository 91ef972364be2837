/*
 * Marking a box stores the problem through BoxDescriptions, which also serves as the record of the
 * current mark, then recolours the text through the widget's palette.
 */
#include "ui/surface/BoxProblems.h"

#include "ui/surface/BoxDescriptions.h"

#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

namespace fernwick {

namespace BoxProblems {

namespace {

void colourText(QWidget& widget, const QColor* colour) {
    if (colour == nullptr) {
        // A default palette sets no roles of its own, so every colour is inherited again.
        widget.setPalette(QPalette()); // the container's again
        return;
    }
    QPalette palette = widget.palette();
    // The Disabled group is left out, so a disabled box keeps its usual greyed text.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::Text, *colour);
    widget.setPalette(palette);
}

} // namespace

QColor errorColour(const QPalette& palette) {
    // Lightness runs from 0 to 255: a white base (255) gets the dark red, a base of 32 the light
    // one.
    const bool darkBase = palette.color(QPalette::Base).lightness() < 128;
    return darkBase ? QColor(0xff, 0x6b, 0x6b) : QColor(0xc0, 0x1c, 0x28);
}

void show(QWidget& box, const QString& problem) {
    // An unchanged problem, including empty on an unmarked box, touches neither tooltip nor
    // palette.
    if (problem == problemOf(box))
        return;
    BoxDescriptions::setProblem(box, problem);
    const QColor colour = errorColour(box.palette());
    const QColor* textColour = problem.isEmpty() ? nullptr : &colour;
    colourText(box, textColour);
    if (auto* species = qobject_cast<QComboBox*>(&box); species && species->lineEdit())
        colourText(*species->lineEdit(), textColour);
}

QString problemOf(const QWidget& box) {
    return BoxDescriptions::problemOf(box);
}

} // namespace BoxProblems

} // namespace fernwick
