/*
 * Keeps a copy of a pending write on the disk beside the file it belongs to, so that a write cut
 * short can be finished later. canTear tells whether a write needs that copy; record makes it, and
 * must return before the file itself is written; read gives its bytes back, and discard removes it
 * once the file's write is flushed. No state is held between calls: the journal's path is derived
 * each time from the file's through pathOf. Failures are thrown as ArchiveError, except in
 * discard, which returns the reason.
 */
#include "data/files/WriteJournal.h"

#include "data/files/ArchiveError.h"
#include "data/files/JournalFormat.h"
#include "data/files/SystemCalls.h"

#include <cerrno>

namespace fernwick::WriteJournal {

using namespace SystemCalls;

std::filesystem::path pathOf(const std::filesystem::path& file) {
    std::filesystem::path journal = file;
    journal += ".fernwick-journal";
    return journal;
}

bool canTear(std::uint64_t offset, std::uint64_t count) {
    return JournalFormat::pagesOf(offset, count) > 1;
}

bool canTear(std::span<const SpanWrite> pieces) {
    int written = 0;
    for (const SpanWrite& piece : pieces) {
        if (!piece.bytes.empty()) {
            // Two pieces that hold bytes can tear even within one page, since a kill can fall
            // between their writes; empty pieces write nothing and are not counted.
            if (++written > 1 || canTear(piece.offset, piece.bytes.size())) {
                return true;
            }
        }
    }
    return false;
}

std::string quotedName(const std::filesystem::path& file) {
    const std::u8string name = pathOf(file).filename().u8string();
    return "“" + std::string(name.begin(), name.end()) + "”";
}

bool present(const std::filesystem::path& file) {
    int error = 0;
    const int found = entryAt(pathOf(file), error);
    if (found < 0) {
        throw ArchiveError(pathOf(file), "it cannot be told whether the journal of an earlier write is there: " +
                                             systemReason(error));
    }
    return found > 0;
}

void record(const std::filesystem::path& file, std::span<const std::uint8_t> journal) {
    const std::filesystem::path path = pathOf(file);
    int error = 0;
    const int descriptor = createNew(path, error);
    if (descriptor < 0) {
        throw ArchiveError(path, error == EEXIST
                                     ? "the journal of the save cannot be made: something of that name is "
                                       "already there"
                                     : "the journal of the save cannot be made: " + systemReason(error));
    }
    std::size_t done = 0;
    while (done < journal.size()) {
        const long long wrote = writeOnce(descriptor, done, journal.data() + done, journal.size() - done, error);
        // A count of 0 could repeat the loop for ever, so it ends the loop like a failure; done
        // then falls short of the journal's length.
        if (wrote <= 0) {
            break;
        }
        done += static_cast<std::size_t>(wrote);
    }
    // The flush is skipped after a short write, which leaves error as that write set it for the
    // message below.
    const bool written = done == journal.size() && syncFile(descriptor, error) == 0;
    closeFile(descriptor);
    if (!written) {
        // The removal gets its own error number, so that the reason reported stays that of the
        // failed write or flush.
        int ignored = 0;
        static_cast<void>(removeFile(path, ignored));
        throw ArchiveError(path, "the journal of the save cannot be written: " + systemReason(error));
    }
    syncFolder(path.parent_path());
}

std::optional<std::vector<std::uint8_t>> read(const std::filesystem::path& file) {
    const std::filesystem::path path = pathOf(file);
    int error = 0;
    const int descriptor = openUnfollowed(path, error);
    if (descriptor < 0) {
        if (error == ENOENT) {
            return std::nullopt;
        }
        if (error == ELOOP) {
            throw ArchiveError(path, "it is a symbolic link, and a journal is never followed through one");
        }
        // Some kinds, such as a socket, cannot be opened at all; naming the kind gives a clearer
        // reason than the error number.
        const Kind kind = kindAt(path);
        throw ArchiveError(path, kind != Kind::Regular ? refusal(kind) : "it cannot be opened: " + systemReason(error));
    }
    Stat status{};
    std::string refused;
    if (!statusOf(descriptor, status, error)) {
        refused = "its length cannot be found: " + systemReason(error);
    } else if (const Kind kind = kindOf(status); kind != Kind::Regular) {
        refused = refusal(kind);
    } else if (status.st_size < 0 || static_cast<std::uint64_t>(status.st_size) > JournalFormat::LargestJournal) {
        refused = "it is " + std::to_string(status.st_size) + " bytes long, longer than any journal Fernwick " +
                  "writes (" + std::to_string(JournalFormat::LargestJournal / (1024 * 1024)) +
                  " MiB), so it was not read";
    } else if (!makeBlocking(descriptor, error)) {
        refused = "it cannot be set up for reading: " + systemReason(error);
    }
    if (!refused.empty()) {
        closeFile(descriptor);
        throw ArchiveError(path, refused);
    }
    // One byte more than its length tells whether it grew meanwhile.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t done = 0;
    long long got = 0;
    // For a journal of 100 bytes the buffer holds 101: an unchanged file gives 100 and then 0, one
    // that grew fills all 101, and one that shrank stops below 100.
    while (done < bytes.size() &&
           (got = readOnce(descriptor, done, bytes.data() + done, bytes.size() - done, error)) > 0) {
        done += static_cast<std::size_t>(got);
    }
    closeFile(descriptor);
    // A failed read also leaves done short, so it is tested before the length.
    if (got < 0) {
        throw ArchiveError(path, "it cannot be read: " + systemReason(error));
    }
    if (done != bytes.size() - 1) {
        throw ArchiveError(path, "it changed while it was read");
    }
    bytes.resize(done);
    return bytes;
}

std::string discard(const std::filesystem::path& file) {
    int error = 0;
    if (removeFile(pathOf(file), error) != 0 && error != ENOENT) {
        return systemReason(error);
    }
    return {};
}

} // namespace fernwick::WriteJournal
