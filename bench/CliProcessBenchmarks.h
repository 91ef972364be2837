// The command line as a user runs it: each of routes, show, find, diff,
// export and import is a new process of the real fernwick-cli, started,
// read to the end of its output and waited for, on the wall clock; against
// it, the same command line of the floor (bench/cli_floor.c), a plain C
// program told where the bytes lie that the command needs, which makes the
// same reads (an import's patch, the ROM's header, name table, allocation
// entry and the archive's header, the records), an import's write all or
// nothing (journal written and flushed, archive written and flushed, journal
// removed), and prints the bytes the command printed with its exit code.
// The ROM is the large ROM, its archive past 64 MiB; the import changes one
// value of every route of a bare archive, taking turns between two values.
#pragma once

#include <optional>

namespace fernwick {

namespace CliProcessBenchmarks {

inline constexpr const char* Routes = "routes/cli";
inline constexpr const char* RoutesFloor = "routes/floor";
inline constexpr const char* Show = "show/cli";
inline constexpr const char* ShowFloor = "show/floor";
inline constexpr const char* Find = "find/cli";
inline constexpr const char* FindFloor = "find/floor";
inline constexpr const char* Diff = "diff/cli";
inline constexpr const char* DiffFloor = "diff/floor";
inline constexpr const char* Export = "export/cli";
inline constexpr const char* ExportFloor = "export/floor";
inline constexpr const char* Import = "import/cli";
inline constexpr const char* ImportFloor = "import/floor";

// The system calls of one import and of its floor on the archive and its
// journal, as strace counts them; nothing while the import has not run or
// when strace could not.
struct ImportCalls {
    std::optional<double> import;
    std::optional<double> floor;
};
[[nodiscard]] ImportCalls importCalls();

void registerAll();

} // namespace CliProcessBenchmarks

} // namespace fernwick
