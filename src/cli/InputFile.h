// A file a command reads: opened for reading and identified by its bytes as a bare
// encounter archive or a Diamond, Pearl or Platinum ROM, with the game it is from.
#pragma once

#include "data/files/ArchiveError.h"
#include "data/files/FileAccess.h"
#include "data/formats/EncounterFile.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace fernwick {

// A bare archive whose file name says no game, and no --game to say it: the
// command is refused, the file is fine. The reason names the option.
class GameNotGiven : public ArchiveError {
public:
    using ArchiveError::ArchiveError;
};

struct Console;

// Says on the console why a command's file could not be read and gives the
// command's exit code: Refused when only the game of a bare archive is missing
// (GameNotGiven), FileFailed for every other reason.
[[nodiscard]] int reportUnreadFile(const Console& console, const ArchiveError& error);

struct InputFile {
    std::unique_ptr<OpenFile> opened;
    EncounterFile found; // its game always known

    // The option that gives the game of a bare archive whose name says none.
    static constexpr std::string_view GameOption = "--game";

    // game is what --game gave, for a bare archive whose name says no game; a
    // ROM's game code and an archive's name decide where they say. Throws
    // ArchiveError (path, reason) when the file cannot be opened or is not an
    // encounter file, and GameNotGiven when its game is not known.
    [[nodiscard]] static InputFile open(FileAccess& files, const std::filesystem::path& path,
                                        std::optional<DsGame> game);
    // The identification of open, on a file the caller opened.
    [[nodiscard]] static EncounterFile identify(OpenFile& file, const std::filesystem::path& path,
                                                std::optional<DsGame> game);
};

} // namespace fernwick
