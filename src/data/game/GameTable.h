// The three games whose wild encounters Fernwick edits, one row each: the game
// code of the game's ROM, the encounter archive the game reads, and the game's
// name as the window shows it and as the JSON writes it.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace fernwick {

enum class DsGame { Diamond, Pearl, Platinum };

namespace GameTable {

struct GameFacts {
    DsGame game;
    std::string_view displayName; // "Platinum"
    std::string_view jsonName;    // "platinum", the JSON's source.game and the --game option
    // The first three letters of the game code ("CPU"); the fourth is the region.
    std::string_view codeStart;
    // The archive the game reads its wild encounters from, in the ROM's file system.
    std::string_view archivePath;
};

// The games in the order Diamond, Pearl, Platinum.
[[nodiscard]] std::span<const GameFacts> games();
[[nodiscard]] const GameFacts& facts(DsGame game);

[[nodiscard]] std::string_view displayName(DsGame game);
[[nodiscard]] std::string_view jsonName(DsGame game);
// The archive's own name, the last part of its path: "pl_enc_data.narc".
[[nodiscard]] std::string_view archiveFileName(DsGame game);

// The game of a ROM whose header holds this game code, of any region.
[[nodiscard]] std::optional<DsGame> fromGameCode(std::string_view code);
// The game a bare archive's file name says, "PL_ENC_DATA.narc" as well as
// "pl_enc_data.narc"; none for any other name.
[[nodiscard]] std::optional<DsGame> fromArchiveFileName(std::string_view fileName);
// The game of a JSON name or --game value ("platinum"), exactly as written.
[[nodiscard]] std::optional<DsGame> fromJsonName(std::string_view name);

} // namespace GameTable

} // namespace fernwick
