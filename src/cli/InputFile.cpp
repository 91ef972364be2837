/*
 * Opens a command's input for reading, settles which game it is from, and turns a failure into a
 * console line and an exit code. open returns the handle together with what identify found;
 * identify throws GameNotGiven when the game is still unknown, and reportUnreadFile later picks
 * that type out from other ArchiveErrors.
 */
#include "cli/InputFile.h"

#include "cli/Console.h"
#include "cli/ExitCode.h"

#include <string>

namespace fernwick {

int reportUnreadFile(const Console& console, const ArchiveError& error) {
    console.report(pathText(error.path()), error.reason());
    // The cast looks at the thrown object's own type, so a handler must catch by reference: a copy
    // made as ArchiveError would give FileFailed.
    return dynamic_cast<const GameNotGiven*>(&error) != nullptr ? ExitCode::Refused : ExitCode::FileFailed;
}

InputFile InputFile::open(FileAccess& files, const std::filesystem::path& path,
                          std::optional<DsGame> game) {
    std::unique_ptr<OpenFile> opened = files.open(path, FileAccess::Mode::Read);
    EncounterFile found = identify(*opened, path, game);
    return {std::move(opened), std::move(found)};
}

EncounterFile InputFile::identify(OpenFile& file, const std::filesystem::path& path,
                                  std::optional<DsGame> game) {
    EncounterFile found = EncounterFile::identify(file, path, game);
    if (!found.game) {
        // Appended piece by piece: GCC 12 at -O3 warns falsely about "text" + std::string.
        std::string reason = "it is an encounter archive whose name says no game (";
        std::string choices;
        const auto games = GameTable::games();
        for (std::size_t i = 0; i < games.size(); ++i) {
            // For three games the separators come out as nothing, ", " and " or ", while choices
            // reads "a|b|c".
            reason.append(i == 0 ? "" : i + 1 == games.size() ? " or " : ", ");
            reason.append(GameTable::archiveFileName(games[i].game));
            choices.append(i == 0 ? "" : "|");
            choices.append(games[i].jsonName);
        }
        reason.append(" would); say which game it is from with ");
        reason.append(GameOption);
        reason.append(" ");
        reason.append(choices);
        throw GameNotGiven(path, reason);
    }
    return found;
}

} // namespace fernwick
