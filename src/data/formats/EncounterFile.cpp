/*
 * Finds the encounter archive in a file, whether the file is the archive itself or a DS ROM that
 * holds it, and reads and writes single records in it. identify tells the two apart by the first
 * bytes, has the archive checked and notes its start, its length and the file's length. readRecord
 * and writeRecord are handed the file anew on each call and rest on those notes: they first
 * require the same file length, then have recordOffset turn an offset within the archive into one
 * within the file. Refusals are thrown as ArchiveError naming the path.
 */
#include "data/formats/EncounterFile.h"

#include "data/files/ArchiveError.h"
#include "data/files/ReasonText.h"
#include "data/formats/NarcArchive.h"
#include "data/formats/NdsRom.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace fernwick {

namespace {

// Records are bounded here by RecordLength, while NarcArchive has a member length of its own; the
// build stops if the two ever differ.
static_assert(RecordLength == NarcArchive::MemberLength);

// "Diamond (ADA…), Pearl (APA…) and Platinum (CPU…)": the games and their codes.
std::string gamesAndCodes() {
    const auto games = GameTable::games();
    std::string text;
    for (std::size_t i = 0; i < games.size(); ++i) {
        text += i == 0 ? "" : i + 1 == games.size() ? " and " : ", ";
        text += std::string(games[i].displayName) + " (" + std::string(games[i].codeStart) +
                "\u2026)";
    }
    return text;
}

// "it is a DS ROM, but its fielddata/encountdata/d_enc_data.narc", as a refusal
// of the archive inside a ROM of the game starts; made once for each game.
std::string_view romArchiveSubject(DsGame game) {
    static const std::vector<std::string> Subjects = [] {
        std::vector<std::string> subjects;
        for (const GameTable::GameFacts& facts : GameTable::games()) {
            // The list is indexed by the game's enum value, not by its place in the table, so it
            // grows to the largest value met: a game of value 2 needs 3 entries.
            subjects.resize(std::max(subjects.size(), static_cast<std::size_t>(facts.game) + 1));
            subjects[static_cast<std::size_t>(facts.game)] = "it is a DS ROM, but its " + std::string(facts.archivePath);
        }
        return subjects;
    }();
    return Subjects.at(static_cast<std::size_t>(game));
}

} // namespace

std::string_view EncounterFile::gameName() const {
    return game ? GameTable::displayName(*game) : std::string_view();
}

std::string_view EncounterFile::gameJsonName() const {
    return game ? GameTable::jsonName(*game) : std::string_view();
}

EncounterFile EncounterFile::identify(OpenFile& file, const std::filesystem::path& path,
                                      std::optional<DsGame> archiveGame) {
    EncounterFile found;
    found.path = path;
    found.fileLength = file.size();
    if (found.fileLength == 0) {
        throw ArchiveError(path, "it is empty (0 bytes).");
    }

    // Room for a ROM's signature: its header, then its archive's.
    std::vector<std::uint8_t> head;
    head.reserve(NdsHeader::Length + NarcArchive::SignatureLength);
    // A file shorter than a header is read whole, since readAt refuses a range past the end.
    head.resize(static_cast<std::size_t>(std::min<std::uint64_t>(found.fileLength, NdsHeader::Length)));
    file.readAt(0, head);

    if (NarcArchive::recognises(head)) {
        NarcArchive archive = NarcArchive::check(file, path, 0, found.fileLength);
        found.kind = Kind::Archive;
        found.archiveStart = 0;
        found.archiveLength = found.fileLength;
        found.signature = std::move(archive).signature();
        const std::u8string name = path.filename().u8string();
        found.game = GameTable::fromArchiveFileName(
            std::string_view(reinterpret_cast<const char*>(name.data()), name.size()));
        // The file name decides first and archiveGame only fills in; when neither tells, game
        // stays empty and gameName returns an empty text.
        if (!found.game) {
            found.game = archiveGame;
        }
        return found;
    }
    if (!NdsRom::recognises(head)) {
        throw ArchiveError(path, "it is neither an encounter archive (NARC) nor a DS ROM.");
    }

    const NdsRom rom = NdsRom::fromHeader(path, found.fileLength, head);
    const std::string& code = rom.header().gameCode;
    const std::optional<DsGame> game = GameTable::fromGameCode(code);
    if (!game) {
        throw ArchiveError(path, "it is a ROM of game " + ReasonText::shown(code) +
                                     "; Fernwick edits the encounters of " + gamesAndCodes() + ".");
    }
    const std::string_view archiveName = GameTable::facts(*game).archivePath;
    const std::optional<std::uint16_t> id = rom.findFile(file, archiveName);
    if (!id) {
        throw ArchiveError(path, "it is a DS ROM, but it holds no " + std::string(archiveName) + ".");
    }
    // The whole FAT is checked before a record of the archive can be written:
    // a file that shares a byte with it would take the writes as well.
    const FileRange range = rom.fileTable(file).file(*id);
    const NarcArchive archive =
        NarcArchive::check(file, path, range.start, range.length(), romArchiveSubject(*game));

    found.kind = Kind::Rom;
    found.gameCode = code;
    found.game = game;
    found.archiveStart = range.start;
    found.archiveLength = range.length();
    // head was reserved with room for both signatures, and the move carries that buffer along, so
    // the insert need not allocate again.
    found.signature = std::move(head);
    found.signature.insert(found.signature.end(), archive.signature().begin(),
                           archive.signature().end());
    return found;
}

std::uint64_t EncounterFile::recordOffset(std::int32_t blockOffset) const {
    if (blockOffset < 0) {
        throw ArchiveError(path, "a record at byte " + std::to_string(blockOffset) +
                                     " would start before the encounter archive");
    }
    const std::uint64_t start = static_cast<std::uint64_t>(blockOffset);
    // The sum is made in 64 bits, so even the largest blockOffset cannot overflow it. Subtracting
    // from archiveLength instead would wrap for an archive shorter than a record. The last offset
    // accepted is archiveLength - RecordLength.
    if (start + RecordLength > archiveLength) {
        throw ArchiveError(path, "the record at byte " + std::to_string(blockOffset) +
                                     " of the encounter archive ends at byte " +
                                     std::to_string(start + RecordLength) +
                                     ", past the archive's end at byte " +
                                     std::to_string(archiveLength));
    }
    return archiveStart + start;
}

namespace {

// A file opened again since it was identified must still be the same length:
// every offset was checked against that length.
void requireLength(const EncounterFile& found, const OpenFile& file) {
    if (file.size() != found.fileLength) {
        throw ArchiveError(found.path,
                           "it is " + std::to_string(file.size()) + " bytes long now, not " +
                               std::to_string(found.fileLength) +
                               " as when it was opened; it was changed by another program");
    }
}

} // namespace

RecordBytes EncounterFile::readRecord(OpenFile& file, std::int32_t blockOffset) const {
    requireLength(*this, file);
    const std::uint64_t offset = recordOffset(blockOffset);
    RecordBytes record{};
    file.readAt(offset, record);
    return record;
}

// Writes one run, from the first byte that differs to the last, and returns whether anything was
// written. before must be what the file holds there: the record is not read again here, and bytes
// outside that run stay as they are on the disk.
bool EncounterFile::writeRecord(OpenFile& file, std::int32_t blockOffset, const RecordBytes& before,
                                const RecordBytes& after) const {
    requireLength(*this, file);
    const std::uint64_t offset = recordOffset(blockOffset);
    const auto first = std::mismatch(before.begin(), before.end(), after.begin()).first;
    if (first == before.end()) {
        return false;
    }
    // The search from the back must stop, as a difference is known to exist. If bytes 4 and 6
    // differ, from is 4 and to is 7, so three bytes are written, the equal byte 5 among them.
    const auto last = std::mismatch(before.rbegin(), before.rend(), after.rbegin()).first;
    const auto from = static_cast<std::size_t>(first - before.begin());
    const auto to =
        static_cast<std::size_t>(before.rend() - last); // one past the last that differs
    file.writeAt(offset + from, std::span(after).subspan(from, to - from));
    return true;
}

} // namespace fernwick
