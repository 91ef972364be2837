// A save that rebuilds the Pokédex: the window, with a Diamond ROM open whose
// Pokédex matches its encounters, saves Route 201 after its first grass
// species changed (Pikachu and back, in turns), and with the rebuild on, as
// it is unless the user turns it off, rewrites the Pokédex's area lists; on
// the wall clock, which the flushes take. The floor is the plain write of the
// same bytes: one opening of the ROM, one write of each run of bytes that the
// save changed (runs less than a sector apart taken as one), the flush and
// the close.
#pragma once

namespace fernwick {

namespace PokedexSaveBenchmarks {

inline constexpr const char* Save = "savePokedex/frmMain";
inline constexpr const char* SaveFloor = "savePokedex/floor";

void registerAll();

} // namespace PokedexSaveBenchmarks

} // namespace fernwick
