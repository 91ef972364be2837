/*
 * Recolours a label by editing a copy of its palette and setting that back, since a widget's own
 * palette is read-only.
 */
#include "ui/common/TextColour.h"

#include <QColor>
#include <QLabel>
#include <QPalette>

namespace fernwick {

void setTextColour(QLabel& label, const QColor& colour) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, colour);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    label.setPalette(palette);
}

} // namespace fernwick
