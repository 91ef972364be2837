// Replacing a whole file so that no failure and no crash leaves it half
// written: the new bytes go into a new file beside the target, made for this
// write alone (created exclusively, so never a link or a FIFO already there);
// it is flushed to the disk, given the old file's permissions and renamed over
// the target, and then the folder is flushed, so that the new name lasts. A
// failure at any step before the rename leaves the old file exactly as it was
// and removes the new one; a crash leaves the old file or the new one, never a
// mixture, and at worst a hidden ".NAME.XXXXXX" file beside it.
//
// At the target itself, only a regular file or nothing is replaced: a
// directory, a FIFO, a socket or a device is refused before anything is made,
// and without opening it, so a FIFO never makes the replacement wait. A
// symbolic link at the target is followed or refused, as the caller says.
#pragma once

#include "data/files/FileAccess.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>
#include <system_error>

namespace fernwick {

class FileReplacement {
public:
    // What becomes of a symbolic link at the target's path.
    enum class Link {
        // The file the link leads to is replaced and the link stays: the user
        // named the link and means its file (export -o, Save As).
        Follow,
        // Refused before anything is written: a file that the program names
        // itself inside a folder never leads out of the folder (export --split).
        Refuse,
    };

    struct Rules {
        Link link = Link::Follow;
        // The new file may be written by its owner even where the old one could
        // not: a copy made to be edited (Save As) is not read-only.
        bool ownerMayWrite = false;
    };

    // The steps of a replacement that reach the system, in their order.
    enum class Step { Create, Write, Flush, Permissions, Close, Rename };
    // For tests: the error a step fails with as if the system had given it, or
    // no error to take the step. Without one every step is taken.
    using Failure = std::function<std::error_code(Step)>;

    // Checks the target and creates the new file beside it. Throws
    // ArchiveError(target, reason) when the target may not be replaced or the
    // new file cannot be made; nothing is then changed.
    FileReplacement(std::filesystem::path target, Rules rules, Failure failure = {});
    // Removes the new file unless commit() put it in the target's place.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Adds bytes to the end of the new file.
    void append(std::span<const std::uint8_t> bytes);
    // Flushes the new file, gives it the old one's permissions and renames it
    // over the target; then flushes the folder. Once it returns the target
    // holds the new bytes.
    void commit();

    // Each of these throws ArchiveError, with the target's path or the
    // source's, and changes nothing, when it cannot replace the target.
    static void replace(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                        Rules rules);
    static void replace(const std::filesystem::path& target, std::string_view text, Rules rules);
    // The target becomes a copy of the file at source, read a piece at a time
    // through files, so that a ROM of many megabytes is never held whole.
    static void replaceWithCopy(const std::filesystem::path& target, FileAccess& files,
                                const std::filesystem::path& source, Rules rules);

private:
    // Gives up: closes and removes the new file, then throws the reason.
    [[noreturn]] void fail(std::string_view what, std::error_code error);
    // The failure the test asked for at this step, if any.
    [[nodiscard]] std::error_code injected(Step step) const;

    std::filesystem::path target_;   // as the caller named it, for the errors
    std::filesystem::path replaced_; // the path renamed over: the link's file when it was followed
    std::filesystem::path temporary_;
    Rules rules_;
    Failure failure_;
    bool existed_ = false;        // a file stood at the target
    unsigned oldPermissions_ = 0; // that file's, when it did
    int handle_ = -1;             // the new file, while it is open
    std::uint64_t written_ = 0;   // how many bytes it holds
    bool done_ = false;           // renamed into place, or given up
};

} // namespace fernwick
