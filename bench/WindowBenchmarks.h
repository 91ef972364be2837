// Start-up: creating frmMain and painting it once, against the floor window
// with the same widgets, menus, docks and filled lists.
#pragma once

namespace fernwick {

namespace WindowBenchmarks {

inline constexpr const char* StartUp = "startUp/frmMain";
inline constexpr const char* StartUpFloor = "startUp/floor";

void registerAll();

} // namespace WindowBenchmarks

} // namespace fernwick
