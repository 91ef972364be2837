// The command line's find and diff over every route of the game's ROM of
// 64 MiB, each against its floor: one read of the records (of each file, for
// diff) and the least comparison that answers the question.
#pragma once

namespace fernwick {

namespace SearchBenchmarks {

inline constexpr const char* Find = "find/cli";
inline constexpr const char* FindFloor = "find/floor";
inline constexpr const char* Diff = "diff/cli";
inline constexpr const char* DiffFloor = "diff/floor";

void registerAll();

} // namespace SearchBenchmarks

} // namespace fernwick
