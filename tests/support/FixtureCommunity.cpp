/*
 * Packs checked-in JSON files into the binary forms a ROM holds and assembles test ROMs from them.
 * packRecord turns one record's JSON into bytes through Packer, archive lays those records over
 * the fixture's own archive, and extra replaces part of the fixture's extra encounters in the same
 * way. diamondRom and platinumRom join both results with a Pokédex worked out from the same data,
 * so that the three agree. Nothing is cached: each call reads the files it needs again.
 */
#include "tests/support/FixtureCommunity.h"

#include "data/formats/NarcMembers.h"
#include "data/formats/PokedexArchive.h"
#include "data/game/RouteTable.h"
#include "data/game/SpeciesTable.h"
#include "tests/support/FixtureArchive.h"
#include "tests/support/FixturePokedex.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace fernwick {

namespace FixtureCommunity {

namespace {

// Builds a record's bytes from its file, key by key in the disassembly's order.
class Packer {
public:
    // Keeps a reference, so the JSON must outlive the packer.
    explicit Packer(const Json& file) : file_(file) {}

    // The order of the statements is the layout itself: no offsets are written down, so moving one
    // shifts the fields after it. Bytes are appended without clearing bytes_, so a Packer serves
    // for one call; a second would pack behind the first and fail the length check.
    RecordBytes record() {
        put32(file_.at("land_rate"));
        for (const Json& slot : file_.at("land_encounters")) {
            put32(slot.at("level"));
            put32(slot.at("species"));
        }
        for (const char* key : {"swarms", "day", "night", "radar"}) {
            for (const Json& species : file_.at(key)) {
                put32(species);
            }
        }
        for (const char* key : {"rate_form0", "rate_form1", "rate_form2", "rate_form3", "rate_form4", "unown_table"}) {
            put32(file_.at(key));
        }
        for (const char* key : {"ruby", "sapphire", "emerald", "firered", "leafgreen"}) {
            for (const Json& species : file_.at(key)) {
                put32(species);
            }
        }
        water("surf");
        bytes_.insert(bytes_.end(), 44, 0);
        water("old_rod");
        water("good_rod");
        water("super_rod");
        // The lists are as long as the file makes them, and this total is what checks them. Twelve
        // land slots, ten species, six numbers, ten species and five slots in each water section
        // give 100 + 40 + 24 + 40 + 44 + 44 + 3 * 44 = 424. The check must come before the copy,
        // which would run past the fixed-size record if there were more bytes.
        if (bytes_.size() != RecordLength) {
            throw std::runtime_error("a record of the community's layout packs to " + std::to_string(bytes_.size()) +
                                     " bytes");
        }
        RecordBytes record{};
        std::copy(bytes_.begin(), bytes_.end(), record.begin());
        return record;
    }

private:
    void put32(const Json& value) {
        const std::uint32_t number = FixtureCommunity::speciesOrNumber(value);
        // Low byte first: 396, which is 0x18C, becomes 8C 01 00 00.
        for (int i = 0; i < 4; ++i) {
            bytes_.push_back(static_cast<std::uint8_t>(number >> (8 * i)));
        }
    }

    // After the rate, each slot takes eight bytes with the maximum level before the minimum:
    // levels 20 to 30 with species 72 pack to 1E 14 00 00 48 00 00 00.
    void water(const std::string& name) {
        put32(file_.at(name + "_rate"));
        for (const Json& slot : file_.at(name + "_encounters")) {
            bytes_.push_back(slot.at("level_max").get<std::uint8_t>());
            bytes_.push_back(slot.at("level_min").get<std::uint8_t>());
            bytes_.insert(bytes_.end(), 2, 0);
            put32(slot.at("species"));
        }
    }

    const Json& file_;
    std::vector<std::uint8_t> bytes_;
};

template <std::size_t N>
void putSpecies(std::array<ExtraEncounters::Species, N>& list, const Json& given) {
    // A list of the wrong length is refused before anything is stored; a longer one would
    // otherwise be cut to N without notice.
    if (given.size() != N) {
        throw std::runtime_error("a list of " + std::to_string(given.size()) + " species where " +
                                 std::to_string(N) + " belong");
    }
    for (std::size_t i = 0; i < N; ++i) {
        list[i] = speciesOrNumber(given[i]);
    }
}

// Adds the lowest width bytes of value, low byte first, and drops higher bits: 0x12345 at width 2
// becomes 45 23.
void append(std::vector<std::uint8_t>& bytes, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// encdata_ex of `members`, and a Pokédex that matches the encounter archive
// and the extra encounters.
FixtureRom::PokedexFiles pokedexFiles(const std::vector<std::uint8_t>& encounters, const ExtraEncounters& values,
                                      std::vector<std::vector<std::uint8_t>> members) {
    NarcMembers narc;
    narc.members = std::move(members);
    FixtureRom::PokedexFiles files;
    files.encdataEx = narc.build();
    // The lists are worked out from encounters and values, while encdata_ex comes from members.
    // Nothing here compares the two, so the caller must pass members encoded from the same values.
    files.pokedex =
        PokedexArchive::make(FixturePokedex::mapMembers(), FixturePokedex::listsFor(encounters, values)).build();
    return files;
}

} // namespace

std::uint32_t speciesOrNumber(const Json& value) {
    if (value.is_string()) {
        // A negative result means an unknown constant. It has to be caught before the cast, which
        // would turn -1 into 4294967295.
        const SpeciesNumber species = SpeciesTable::findConstant(value.get<std::string>());
        if (species < 0) {
            throw std::runtime_error("a species constant the packer does not know: " + value.get<std::string>());
        }
        return static_cast<std::uint32_t>(species);
    }
    return value.get<std::uint32_t>();
}

std::filesystem::path folder() {
    return FERNWICK_COMMUNITY_FILES;
}

std::vector<std::string> fileNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder())) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no specified order; sorting makes the result the same on every
    // system.
    std::sort(names.begin(), names.end());
    return names;
}

std::string text(const std::string& fileName) {
    // Binary mode keeps line endings as they are; text mode on Windows would turn CR LF into LF.
    std::ifstream in(folder() / fileName, std::ios::binary);
    if (!in) {
        throw std::runtime_error("the community's file " + fileName + " cannot be read");
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Json json(const std::string& fileName) {
    return Json::parse(text(fileName));
}

RecordBytes packRecord(const Json& file) {
    return Packer(file).record();
}

std::vector<std::uint8_t> archive() {
    std::vector<std::uint8_t> bytes = FixtureArchive().bytes();
    for (int row = 0; row < RouteTable::RowCount; ++row) {
        const std::string name = "encounters_" + std::string(RouteTable::id(row)) + ".json";
        // A row without a file of its name keeps the fixture's filler, so a misspelt file name
        // shows up as filler and not as an error.
        if (std::filesystem::exists(folder() / name)) {
            const RecordBytes record = packRecord(json(name));
            std::copy(record.begin(), record.end(),
                      bytes.begin() + static_cast<std::ptrdiff_t>(RouteTable::blockOffset(row)));
        }
    }
    return bytes;
}

ExtraEncounters extra(DsGame game) {
    ExtraEncounters values = FixturePokedex::extraValues(game);
    // at() returns a reference into the temporary that json() gives back, so the value is copied
    // here; a reference would dangle after this statement.
    const Json feebas = json("encounters_mt_coronet_b1f.json").at("elusive_rod_encounter");
    values.feebas = speciesOrNumber(feebas.at("species"));
    // Cleared first because append adds to the end of what the fixture put there. The new content
    // is a 32-bit count of dimensions, 32 bits for each dimension, then 16 bits for each tile, so
    // with two dimensions the first tile starts at byte 12. The number of tiles is not stored.
    values.feebasTiles.clear();
    append(values.feebasTiles, static_cast<std::uint32_t>(feebas.at("map_dimensions").size()), 4);
    for (const Json& dimension : feebas.at("map_dimensions")) {
        append(values.feebasTiles, dimension.get<std::uint32_t>(), 4);
    }
    for (const Json& tile : feebas.at("tiles")) {
        append(values.feebasTiles, tile.get<std::uint16_t>(), 2);
    }
    putSpecies(values.trophyGarden, json("encounters_trophy_garden.json").at("daily_encounters"));
    const Json honey = json("encounters_honey_tree.json");
    putSpecies(values.honeyCommon, honey.at("common"));
    putSpecies(values.honeyUncommon, honey.at("uncommon"));
    putSpecies(values.honeyRare, honey.at("rare"));
    const Json marsh = json("encounters_great_marsh_lookout.json");
    putSpecies(values.marshBefore, marsh.at("before_national_dex"));
    putSpecies(values.marshAfter, marsh.at("after_national_dex"));
    // Each point takes four bytes, x before y, so three points make 12 bytes.
    values.binocularCoordinates.clear();
    for (const Json& at : marsh.at("binocular_coords")) {
        append(values.binocularCoordinates, at.at("x").get<std::uint16_t>(), 2);
        append(values.binocularCoordinates, at.at("y").get<std::uint16_t>(), 2);
    }
    return values;
}

FixtureRom diamondRom() {
    const std::vector<std::uint8_t> diamond = archive();
    const ExtraEncounters values = extra();
    // Pearl's honey trees stay the fixture's, in members 5 to 7.
    std::vector<std::vector<std::uint8_t>> members =
        ExtraEncountersFile::encode(FixturePokedex::extraValues(DsGame::Pearl), DsGame::Pearl, {});
    // Diamond's values are encoded on top of Pearl's members, so one encdata_ex serves both games,
    // while the Pokédex lists follow Diamond's data alone.
    FixtureRom::PokedexFiles files =
        pokedexFiles(diamond, values, ExtraEncountersFile::encode(values, DsGame::Diamond, members));
    return FixtureRom("ADAE", diamond, FixtureArchive().bytes(), 0, std::move(files));
}

FixtureRom platinumRom() {
    const std::vector<std::uint8_t> platinum = archive();
    const ExtraEncounters values = extra(DsGame::Platinum);
    FixtureRom::PokedexFiles files =
        pokedexFiles(platinum, values, ExtraEncountersFile::encode(values, DsGame::Platinum, {}));
    // pokedexFiles leaves this name at its default, so it must be set here, before files is moved
    // into the ROM.
    files.pokedexName = "zukan_enc_platinum.narc";
    return FixtureRom::platinum(platinum, FixtureArchive().bytes(), FixtureArchive().bytes(), "CPUE",
                                std::move(files));
}

} // namespace FixtureCommunity

} // namespace fernwick
