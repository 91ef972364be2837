// The question Open asks about a bare encounter archive whose file name says no
// game: which of the three games it is from. The records are the same in all
// three; the game decides what the window shows of them (the maps).
#pragma once

#include "data/game/GameTable.h"

#include <QString>

#include <optional>

class QWidget;

namespace fernwick {

namespace GameQuestion {

// Asks over parent, naming the file at path: one button per game and Cancel,
// which is also what Enter and Escape choose. The game chosen, or none.
[[nodiscard]] std::optional<DsGame> ask(QWidget* parent, const QString& path);

} // namespace GameQuestion

} // namespace fernwick
