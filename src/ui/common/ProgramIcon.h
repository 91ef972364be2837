// The icon of the program and of each of its windows, drawn at build time and
// kept among the program's resources.
#pragma once

class QIcon;

namespace fernwick {

[[nodiscard]] QIcon ProgramIcon();

} // namespace fernwick
