// The main window's controls as the window tests know them: their names,
// written out from the window's description rather than taken from the
// program's tables, and the window brought up as after start-up. A program
// linked with this keeps its settings in a temporary folder of its run.
#pragma once

#include <QString>
#include <QStringList>

class QSignalSpy;
class QWidget;

namespace fernwick {

namespace WindowControls {

// "cboPokeAll(3)": the name of an element of a control array.
[[nodiscard]] QString indexed(const char* name, int index);

// The Tab order of the window: the route filter and the route list; the five rates; the walking
// slots as species and level; the time of day and radar boxes; the cartridge
// boxes with RUBY's upper (odd) box first; each water frame row by row; the
// scroll bar.
[[nodiscard]] QStringList tabOrder();

// The 109 editing boxes, in Tab order.
[[nodiscard]] QStringList editingBoxNames();

// The eleven frames, and the panel inside each, in the same order.
[[nodiscard]] const QStringList& frameNames();
[[nodiscard]] const QStringList& panelNames();

// The names of the boxes named by the signals a spy on the editing surface
// caught (their first argument, a ControlRef), in the order they came.
[[nodiscard]] QStringList boxesSeen(const QSignalSpy& spy);

// The twenty labels of the editing surface: the rate rows and their note, the
// level headings, the game names, the radar note.
[[nodiscard]] QStringList labelNames();

// Shows the window and waits until it is the active one, as after start-up.
void showActive(QWidget& window);

// Gives a shown main window the narrow layout the scrolling cases are written
// for: 806 pixels wide, a list of 126 and a viewport of 673, where one step of
// the scroll bar shows the surface's right edge.
void useNarrowLayout(QWidget& window);

// Removes what a closed main window stored of its size and panels, so that
// the next case's window opens as at first.
void forgetStoredWindow();

// Enables what a loaded route enables for typing: the route list and every
// editing box.
void enableEditing(QWidget& window);

} // namespace WindowControls

} // namespace fernwick
