// The few calls to the operating system that differ between POSIX systems and
// Windows, for the file boundary and the write journal: each reports a failure
// by its result and the system's error number in `error`.
#pragma once

#include "data/files/FileAccess.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <sys/types.h>

namespace fernwick::SystemCalls {

#ifdef _WIN32
using Stat = struct _stati64;
#else
using Stat = struct stat;
#endif

// The system's words for an error number ("Permission denied").
[[nodiscard]] std::string systemReason(int error);

// What the file system holds at a path.
enum class Kind { Regular, Directory, Fifo, Socket, CharacterDevice, BlockDevice, Other };

// Why a path that holds no regular file is refused, in words; empty for a regular file.
[[nodiscard]] std::string refusal(Kind kind);

[[nodiscard]] Kind kindOf(const Stat& status);
// The kind of what path names, following links; Regular when it cannot be told.
[[nodiscard]] Kind kindAt(const std::filesystem::path& path);

// Opens path for reading, or reading and writing, never waiting for a FIFO's
// other end (a FIFO opens at once; makeBlocking undoes that for a regular
// file). A descriptor, or -1.
[[nodiscard]] int openFile(const std::filesystem::path& path, FileAccess::Mode mode, int& error);
// Opens path for reading as openFile does, but not through a symbolic link:
// one at path fails with error ELOOP (on Windows, where the call follows links,
// it is looked for first).
[[nodiscard]] int openUnfollowed(const std::filesystem::path& path, int& error);
// Creates path and opens it for writing, failing (EEXIST) when anything is
// there already, a link to nowhere included.
[[nodiscard]] int createNew(const std::filesystem::path& path, int& error);
[[nodiscard]] bool makeBlocking(int descriptor, int& error);

[[nodiscard]] bool statusOf(int descriptor, Stat& status, int& error);
// Whether anything, a link to nowhere included, is at path: 1, 0 when nothing
// is, -1 when it cannot be told.
[[nodiscard]] int entryAt(const std::filesystem::path& path, int& error);
// Whether this process may write path (the file's or a folder's permissions).
[[nodiscard]] bool mayWrite(const std::filesystem::path& path);

[[nodiscard]] FileIdentity identityOf(const Stat& status);
// The identity a journal names its open file by: `identity`, but on Windows,
// whose C runtime gives no inode, with the volume's serial number and the
// file's index on it in place of the device and the inode.
[[nodiscard]] FileIdentity journalIdentity(int descriptor, FileIdentity identity);
// The system's clock, in nanoseconds since 1970.
[[nodiscard]] std::int64_t clockNow();

// The most one read or write moves.
[[nodiscard]] std::uint64_t largestTransfer();

// One read or write at offset: the count moved, or -1.
[[nodiscard]] long long readOnce(int descriptor, std::uint64_t offset, std::uint8_t* data, std::size_t count,
                                 int& error);
[[nodiscard]] long long writeOnce(int descriptor, std::uint64_t offset, const std::uint8_t* data,
                                  std::size_t count, int& error);
// Waits until what was written reached the disk: 0, or -1.
[[nodiscard]] int syncFile(int descriptor, int& error);
// Makes the names of a folder's files reach the disk, where the system can
// (a file just made there survives a power cut with its name). Nothing on Windows.
void syncFolder(const std::filesystem::path& folder);
// Removes the file at path (a link itself, not what it names): 0, or -1.
[[nodiscard]] int removeFile(const std::filesystem::path& path, int& error);
void closeFile(int descriptor);

} // namespace fernwick::SystemCalls
