// Where the window keeps what it remembers for the user (recent files, the
// window's size, the Pokédex option): "Fernwick" names the maker, the
// application's name the file (Fernwick.conf for the program itself).
#pragma once

#include <QSettings>

namespace fernwick {

[[nodiscard]] QSettings userSettings();

} // namespace fernwick
