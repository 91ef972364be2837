// Loading a route into the main window from a real archive, and saving it back,
// each against the bare system calls that move the same bytes.
#pragma once

namespace fernwick {

namespace ArchiveBenchmarks {

inline constexpr const char* Load = "load/frmMain";
inline constexpr const char* LoadFloor = "load/floor";
inline constexpr const char* Save = "save/frmMain";
inline constexpr const char* SaveFloor = "save/floor";

void registerAll();

} // namespace ArchiveBenchmarks

} // namespace fernwick
