/*
 * Settles a leftover write journal before its file is used, either refusing the opening or
 * completing the interrupted write. For editing, the journal is read and decoded, the file's
 * present bytes are gathered at the places of its pieces, and JournalFormat::judge decides from
 * these and the file's identity. Only a verdict of Finish writes to the file; the pieces are then
 * written and flushed before the journal is removed, so a crash on the way leaves the journal for
 * the next opening. Refusals leave by ArchiveError with both file and journal untouched.
 */
#include "data/files/JournalRecovery.h"

#include "data/files/ArchiveError.h"
#include "data/files/JournalFormat.h"
#include "data/files/SystemCalls.h"
#include "data/files/WriteJournal.h"

#include <optional>
#include <string>
#include <vector>

namespace fernwick::JournalRecovery {

namespace {

using namespace SystemCalls;

// The reason of a journal refused: what it is, then what to do.
std::string refused(const std::filesystem::path& file, const std::string& what, const std::string& remedy) {
    return "the journal " + WriteJournal::quotedName(file) + " beside it " + what + ", so it was not used; " +
           remedy;
}

constexpr const char* RemoveIfRight = "if the file is as it should be, remove that journal";

// Writes the journal's pieces into the file, then flushes it.
void writePieces(const std::filesystem::path& file, int descriptor, const JournalFormat::Journal& journal) {
    // Every piece is written whole, even where its bytes already arrived. Offsets are absolute, so
    // repeating a write does no harm, and a failure here leaves the journal in place for another
    // try.
    int error = 0;
    for (const JournalFormat::Piece& piece : journal.pieces) {
        std::size_t done = 0;
        while (done < piece.bytes.size()) {
            const long long wrote = writeOnce(descriptor, piece.offset + done, piece.bytes.data() + done,
                                              piece.bytes.size() - done, error);
            // Zero counts as a failure too, or the loop would never end. The flag passed is true
            // even when the first call fails, the same flag that removeJournal calls wrote.
            if (wrote <= 0) {
                throw ArchiveError(file, "a write that was cut short is in its journal " +
                                             WriteJournal::quotedName(file) + ", and finishing it failed: " +
                                             systemReason(error),
                                   true);
            }
            // A short write goes on where it stopped: if 6000 of 10000 bytes for offset 4096 are
            // taken, the next call writes 4000 bytes at 10096.
            done += static_cast<std::size_t>(wrote);
        }
    }
    // The flush must succeed before the caller removes the journal; otherwise a power cut could
    // lose the new bytes together with the only record of them.
    if (syncFile(descriptor, error) != 0) {
        throw ArchiveError(file, "a write that was cut short was finished from its journal " +
                                     WriteJournal::quotedName(file) + ", but it could not be flushed to the disk: " +
                                     systemReason(error),
                           true);
    }
}

// The bytes now where each piece goes; the journal's pieces lie inside the file.
std::vector<std::vector<std::uint8_t>> currentBytes(const std::filesystem::path& file, int descriptor,
                                                    const JournalFormat::Journal& journal) {
    // Entry i belongs to piece i and has its exact length; judge answers BytesChanged for any
    // other shape.
    std::vector<std::vector<std::uint8_t>> current;
    for (const JournalFormat::Piece& piece : journal.pieces) {
        std::vector<std::uint8_t>& bytes = current.emplace_back(piece.bytes.size());
        std::size_t done = 0;
        int error = 0;
        while (done < bytes.size()) {
            const long long got =
                readOnce(descriptor, piece.offset + done, bytes.data() + done, bytes.size() - done, error);
            // Zero means the end of the file came inside a piece. No system error goes with that,
            // so the message has its own words for it.
            if (got <= 0) {
                throw ArchiveError(file, "the bytes the journal " + WriteJournal::quotedName(file) +
                                             " would write over cannot be read: " +
                                             (got < 0 ? systemReason(error) : "the file is shorter than it says"));
            }
            done += static_cast<std::size_t>(got);
        }
    }
    return current;
}

// wrote: the file was written (the journal's write finished).
void removeJournal(const std::filesystem::path& file, const std::string& after, bool wrote) {
    // An empty string from discard means the journal was removed; any text is the reason it was
    // not.
    const std::string reason = WriteJournal::discard(file);
    if (!reason.empty()) {
        throw ArchiveError(file,
                           after + ", but its journal " + WriteJournal::quotedName(file) + " cannot be removed (" +
                               reason + "); remove it before the file is edited again",
                           wrote);
    }
}

} // namespace

void refuseForReading(const std::filesystem::path& file) {
    // The journal is not read here, so even an empty one, which finish would simply remove, stops
    // an opening for reading.
    if (!WriteJournal::present(file)) {
        return;
    }
    std::string reason = "an earlier write of Fernwick was cut off; open the file for editing to finish it (its "
                         "journal is " +
                         WriteJournal::quotedName(file) + ", beside it)";
    // A bare name such as "game.nds" has an empty parent path, and its folder is the current one.
    // The folder matters because finishing ends by removing the journal from it.
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    if (!mayWrite(file) || !mayWrite(folder)) {
        reason += ". It cannot be finished here: the file and its folder need write permission for that";
    }
    throw ArchiveError(file, reason);
}

bool finish(const std::filesystem::path& file, int descriptor, const FileIdentity& opened) {
    // Looked for first: most openings find none, and a look opens nothing.
    if (!WriteJournal::present(file)) {
        return false;
    }
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        bytes = WriteJournal::read(file);
    } catch (const ArchiveError& error) {
        throw ArchiveError(file, refused(file, "cannot be used: " + error.reason(),
                                         "remove it or move it away if the file is as it should be"));
    }
    // No value here is treated like no journal at all, although the look before found one.
    if (!bytes) {
        return false;
    }
    using JournalFormat::Form;
    using JournalFormat::Verdict;
    const JournalFormat::Decoded found = JournalFormat::decode(*bytes);
    if (found.form == Form::Empty) {
        // Made and cut before its first byte: there is nothing in it to lose.
        removeJournal(file, "an earlier write of Fernwick was cut off before it began", false);
        return false;
    }
    if (found.form == Form::Foreign) {
        throw ArchiveError(file, refused(file, "is not a journal this version of Fernwick can use (" + found.why + ")",
                                         "remove it or move it away if the file is as it should be"));
    }
    const JournalFormat::Journal& journal = found.journal;
    // Taken before any piece is written, because writing changes the modification time that judge
    // compares with the journal's.
    const FileIdentity now = journalIdentity(descriptor, opened);
    std::vector<std::vector<std::uint8_t>> current;
    // decode checked the pieces against the length in the journal, so they surely fit only a file
    // of that same length. With a piece at 900 of 100 bytes and a file now 950 long, the read
    // would run into the end. In the cases skipped here judge reaches its verdict without looking
    // at current.
    if (found.form == Form::Whole && journal.file.sameFile(now) && journal.file.size == now.size) {
        current = currentBytes(file, descriptor, journal);
    }
    switch (JournalFormat::judge(found, now, current)) {
    case Verdict::Finish:
        writePieces(file, descriptor, journal);
        removeJournal(file, "a write that was cut short was finished from its journal", true);
        return true;
    case Verdict::Drop:
        // Cut while it was written: the write it was to protect had not begun.
        removeJournal(file, "an earlier write of Fernwick was cut off before it began", false);
        return false;
    case Verdict::OtherFile:
        throw ArchiveError(file, refused(file, "was written for another file (or for one this file replaced)",
                                         RemoveIfRight));
    case Verdict::LengthChanged:
        throw ArchiveError(file, refused(file, "holds a write that was cut short, but the file's length has "
                                               "changed since (it was " +
                                                   std::to_string(journal.file.size) + " bytes long, it is " +
                                                   std::to_string(now.size) + " now)",
                                         "remove that journal if the file was replaced on purpose"));
    case Verdict::BytesChanged:
        throw ArchiveError(file, refused(file, "holds a write that was cut short, but another program changed "
                                               "the file since",
                                         RemoveIfRight));
    case Verdict::Damaged:
        // This verdict comes only from a journal in the form Cut whose file has a different
        // modification time. It leaves the switch for the throw below, so no path runs off the end
        // without a result.
        break;
    }
    throw ArchiveError(file, refused(file, "holds a write that was cut short, but the journal is damaged and the "
                                           "file was written since (it may hold part of that write)",
                                     "restore the file from a copy, or remove the journal if the file is as it "
                                     "should be"));
}

} // namespace fernwick::JournalRecovery
