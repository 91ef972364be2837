#include "cli/InputFile.h"

#include <string>

namespace fernwick {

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
        std::string names;
        std::string choices;
        for (const GameTable::GameFacts& row : GameTable::games()) {
            const bool last = row.game == GameTable::games().back().game;
            names += (names.empty() ? "" : last ? " or " : ", ") +
                     std::string(GameTable::archiveFileName(row.game));
            choices += (choices.empty() ? "" : "|") + std::string(row.jsonName);
        }
        throw GameNotGiven(path, "it is an encounter archive whose name says no game (" + names +
                                     " would); say which game it is from with " +
                                     std::string(GameOption) + " " + choices);
    }
    return found;
}

} // namespace fernwick
