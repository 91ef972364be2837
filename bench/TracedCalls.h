// The system calls a program makes on the files of one folder, as the kernel
// sees them: the program run under strace -f -y, and every traced call that
// names a file of the folder, by its path or by a descriptor strace resolves
// to it (the archive and its journal, the folder itself when it is flushed).
// The program's own file access takes no part in the count.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fernwick {

namespace TracedCalls {

// Nothing when strace cannot be run or the program fails under it. `trace`
// is where strace writes what it saw; it is replaced.
[[nodiscard]] std::optional<int> onFolder(const std::vector<std::string>& arguments,
                                          const std::filesystem::path& folder,
                                          const std::filesystem::path& trace);

// The count of the lines of a trace that name `folder`; the program's start
// (execve, which names its arguments) is not a call on the folder.
[[nodiscard]] int countIn(const std::string& trace, const std::string& folder);

} // namespace TracedCalls

} // namespace fernwick
