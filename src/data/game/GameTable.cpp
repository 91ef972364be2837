/*
 * Looks up a game's facts in one fixed table, either by the enum or by a text that identifies the
 * game. facts uses the enum value as the row number, so the rows must keep the enum's order; the
 * static_assert stops the build if they don't. The lookups by text walk the rows instead and give
 * nullopt when none fits.
 */
#include "data/game/GameTable.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace fernwick {

namespace GameTable {

namespace {

// Every game's ROM carries Diamond's and Pearl's archives as well (Platinum's
// also its own); the game code says which one the game reads.
// clang-format off
constexpr std::array<GameFacts, 3> Games{{
    {DsGame::Diamond,  "Diamond",  "diamond",  "ADA", "fielddata/encountdata/d_enc_data.narc"},
    {DsGame::Pearl,    "Pearl",    "pearl",    "APA", "fielddata/encountdata/p_enc_data.narc"},
    {DsGame::Platinum, "Platinum", "platinum", "CPU", "fielddata/encountdata/pl_enc_data.narc"},
}};
// clang-format on

static_assert(Games[0].game == DsGame::Diamond && Games[1].game == DsGame::Pearl &&
              Games[2].game == DsGame::Platinum);

// Texts of different length are unequal. The casts matter because std::tolower is undefined for a
// negative char other than EOF.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::span<const GameFacts> games() {
    return Games;
}

const GameFacts& facts(DsGame game) {
    return Games.at(static_cast<std::size_t>(game));
}

std::string_view displayName(DsGame game) {
    return facts(game).displayName;
}

std::string_view jsonName(DsGame game) {
    return facts(game).jsonName;
}

std::string_view archiveFileName(DsGame game) {
    const std::string_view path = facts(game).archivePath;
    // For a path without a slash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole
    // path.
    return path.substr(path.rfind('/') + 1);
}

std::optional<DsGame> fromGameCode(std::string_view code) {
    for (const GameFacts& row : Games) {
        // The length test turns down "CPU" alone as well as a longer text that merely starts with
        // it.
        if (code.size() == 4 && code.starts_with(row.codeStart)) {
            return row.game;
        }
    }
    return std::nullopt;
}

std::optional<DsGame> fromArchiveFileName(std::string_view fileName) {
    for (const GameFacts& row : Games) {
        if (equalIgnoringCase(fileName, archiveFileName(row.game))) {
            return row.game;
        }
    }
    return std::nullopt;
}

std::optional<DsGame> fromJsonName(std::string_view name) {
    for (const GameFacts& row : Games) {
        if (name == row.jsonName) {
            return row.game;
        }
    }
    return std::nullopt;
}

} // namespace GameTable

} // namespace fernwick
