// Loading a route into the main window from a real archive, and saving it back,
// each against its physical floor: for the load one opening, one read of the
// record and the boxes of a window with the same widgets and lists set
// directly; for the save one opening, one read, one write of the same bytes and
// the flush.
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
