/*
 * Reads and writes numbers in a fixture archive directly, by record row and byte offset, and saves
 * the bytes to disk. The 32-bit helpers go byte by byte, so the result does not depend on the
 * host's byte order. Vector access is through at(), so a place beyond the archive throws
 * std::out_of_range instead of touching other memory.
 */
#include "tests/cli/RecordPlaces.h"

#include <fstream>
#include <stdexcept>

namespace fernwick::RecordPlaces {

void put32(Bytes& archive, int row, int offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        // Lowest byte first: 403 (0x193) is stored as 93 01 00 00.
        archive.at(at(row, offset + i)) = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

void put8(Bytes& archive, int row, int offset, std::uint8_t value) {
    archive.at(at(row, offset)) = value;
}

std::uint32_t get32(const Bytes& archive, int row, int offset) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        // Starts from the highest byte, so each shift makes room for the next lower one: 01 then
        // 93 gives 0x193.
        value = value << 8 | archive.at(at(row, offset + i));
    }
    return value;
}

void putPlainRoute(Bytes& archive, int row) {
    put32(archive, row, LandRate, 30);
    for (int slot = 0; slot < 12; ++slot) {
        put32(archive, row, landLevel(slot), static_cast<std::uint32_t>(2 + slot));
        put32(archive, row, landSpecies(slot), static_cast<std::uint32_t>(396 + slot % 4));
    }
    const std::uint32_t walking[] = {84, 84, 16, 19, 163, 164, 25, 25, 26, 26};
    for (int i = 0; i < 10; ++i) {
        // Ten species run on from the swarms through day and night to the radar: 100 + 4 * 10 =
        // 140, where Forms begins.
        put32(archive, row, Swarms + 4 * i, walking[i]);
    }
    for (int i = 0; i < 6; ++i) {
        put32(archive, row, Forms + 4 * i, 0);
    }
    const std::uint32_t games[] = {263, 264, 261, 262, 273, 274, 43, 44, 69, 70};
    for (int i = 0; i < 10; ++i) {
        // Five pairs in a row, one per game, from 164 up to 204, where Surf begins.
        put32(archive, row, Ruby + 4 * i, games[i]);
    }
    struct Water {
        int section;
        std::uint32_t rate;
        std::uint8_t minimum[5];
        std::uint8_t maximum[5];
        std::uint32_t species[5];
    };
    const Water waters[] = {
        {Surf, 10, {20, 25, 30, 35, 40}, {30, 35, 40, 45, 50}, {72, 72, 72, 72, 73}},
        {OldRod, 25, {3, 3, 3, 3, 3}, {10, 10, 10, 10, 10}, {129, 129, 129, 129, 129}},
        {GoodRod, 50, {10, 10, 10, 10, 10}, {25, 25, 25, 25, 25}, {129, 129, 118, 119, 118}},
        {SuperRod, 75, {30, 30, 30, 30, 30}, {55, 55, 55, 55, 55}, {130, 130, 130, 130, 130}},
    };
    for (const Water& water : waters) {
        put32(archive, row, water.section, water.rate);
        for (int slot = 0; slot < 5; ++slot) {
            put8(archive, row, waterMin(water.section, slot), water.minimum[slot]);
            put8(archive, row, waterMax(water.section, slot), water.maximum[slot]);
            put32(archive, row, waterSpecies(water.section, slot), water.species[slot]);
        }
    }
}

void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also sets the stream's fail state, so this one check covers the open and the
    // write.
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

} // namespace fernwick::RecordPlaces
