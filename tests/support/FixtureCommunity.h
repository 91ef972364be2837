// The community's files of every record and of encdata_ex, checked in with the
// tests (tests/cli/community) exactly as the community keeps them, packed into
// archives and a ROM by the disassembly's rules: each value little-endian in a
// 424-byte record, a water slot as {level_max, level_min, 2 zero bytes,
// species}, the 44 bytes after the surf section zero; a species as its constant
// or its number.
#pragma once

#include "data/formats/ExtraEncounters.h"
#include "data/record/RecordBytes.h"
#include "tests/support/FixtureRom.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fernwick {

namespace FixtureCommunity {

using Json = nlohmann::ordered_json;

// The folder of the checked-in files.
[[nodiscard]] std::filesystem::path folder();

// The names of its files, sorted: "encounters_honey_tree.json", …
[[nodiscard]] std::vector<std::string> fileNames();

// The file's text, byte for byte, and parsed.
[[nodiscard]] std::string text(const std::string& fileName);
[[nodiscard]] Json json(const std::string& fileName);

// A species or number of the files as the packer writes it: a constant's number, a number as it is.
[[nodiscard]] std::uint32_t speciesOrNumber(const Json& value);

// One record's file packed as the disassembly packs it.
[[nodiscard]] RecordBytes packRecord(const Json& file);

// The fixture's encounter archive with the record of every checked-in record's
// file in its row.
[[nodiscard]] std::vector<std::uint8_t> archive();

// The fixture's extra encounters of the game with those the checked-in files give:
// Feebas and its tiles, the Trophy Garden's daily species, the honey trees, the
// Great Marsh's species and coordinates.
[[nodiscard]] ExtraEncounters extra(DsGame game = DsGame::Diamond);

// A Diamond ROM ("ADAE") of archive(), an encdata_ex of extra() and a Pokédex
// that matches both.
[[nodiscard]] FixtureRom diamondRom();

// A Platinum ROM ("CPUE") whose Platinum archive is archive() (Diamond's and
// Pearl's the fixture's own), with an encdata_ex of extra(Platinum) and a
// Pokédex that matches both: the game the checked-in files come from.
[[nodiscard]] FixtureRom platinumRom();

} // namespace FixtureCommunity

} // namespace fernwick
