// What the command line program's exit status tells a script.
#pragma once

namespace fernwick::ExitCode {

inline constexpr int Done = 0;
// Bad input, and nothing was written; for diff: the files differ.
inline constexpr int Refused = 1;
// A file could not be read or written.
inline constexpr int FileFailed = 2;

} // namespace fernwick::ExitCode
