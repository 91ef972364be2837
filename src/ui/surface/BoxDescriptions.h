// What the editing surface tells a user who hovers over a box or a frame, and a
// screen reader that reaches it: the box's name from the caption table with its
// role, its slot's chance, and which walking slots a frame's species take over and when.
#pragma once

#include "data/record/ControlArrays.h"
#include "editor/EncounterChances.h"
#include "ui/common/MainWindowLayout.h"

#include <QString>

class QWidget;

namespace fernwick {

namespace BoxDescriptions {

// The box's caption and what it holds: "SURF, slot 3, species", "SURF, slot 3,
// lowest level", "WALK [ALL TIME], slot 1, level"; a rate box is its caption
// alone, "ENCOUNTER RATE, Walk".
[[nodiscard]] QString accessibleName(ControlRef box);

// The box's slot, its chance and what takes its place: the tooltip and the
// accessible description of the box.
[[nodiscard]] QString description(ControlRef box);

// The chances of a frame's slots, or which walking slots its species take over
// and when.
[[nodiscard]] QString frameDescription(MainWindowLayout::Frame frame);

// When a rule's species are met: "during a swarm", "by day and in the evening",
// "with the Poké Radar on, after the National Dex", …; empty for Always.
[[nodiscard]] QString whenMet(EncounterChances::Condition condition);

// Gives a box of the surface its description as the tooltip shown when the
// pointer rests on it; and, while a screen reader is about, its accessible
// name and description (a species box also a hidden label of that name whose
// buddy it is). The texts are made when they are wanted.
void describe(QWidget& widget, ControlRef box);
// The same for a frame, which has a description and no name of its own.
void describe(QWidget& widget, MainWindowLayout::Frame frame);

// A problem that stops a save of the described box, which its tooltip gives
// first, before the description; the empty text for none.
void setProblem(QWidget& widget, const QString& problem);
[[nodiscard]] QString problemOf(const QWidget& widget);
// The tooltip the widget shows now: its problem, if any, and its description.
[[nodiscard]] QString toolTipOf(const QWidget& widget);

} // namespace BoxDescriptions

} // namespace fernwick
