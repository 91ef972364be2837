// One typed key in a species box of the main window, through the type-ahead,
// against setting a combo box's text and selection directly.
#pragma once

namespace fernwick {

namespace TypeAheadBenchmarks {

inline constexpr const char* TypedKey = "typedKey/frmMain";
inline constexpr const char* TypedKeyFloor = "typedKey/floor";

void registerAll();

} // namespace TypeAheadBenchmarks

} // namespace fernwick
