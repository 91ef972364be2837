// The codes of the control characters the editing rules look at, in the 8-bit
// character set that typed keys are judged in.
#pragma once

namespace fernwick::KeyCodes {

inline constexpr int Backspace = 8;
inline constexpr int Enter = 13;
inline constexpr int Escape = 27;

} // namespace fernwick::KeyCodes
