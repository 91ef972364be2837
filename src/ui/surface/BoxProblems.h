// A box whose text a save would refuse: its text in the error colour, and its
// tooltip saying why before what the box is for.
#pragma once

#include <QString>

class QColor;
class QPalette;
class QWidget;

namespace fernwick {

namespace BoxProblems {

// Red that reads on the palette's base colour, light or dark.
[[nodiscard]] QColor errorColour(const QPalette& palette);

// Marks the box (a line edit, or a species box and its text field) with the
// problem, or clears the mark for an empty problem.
void show(QWidget& box, const QString& problem);

// The problem the box is marked with; empty when none.
[[nodiscard]] QString problemOf(const QWidget& box);

} // namespace BoxProblems

} // namespace fernwick
