/*
 * Gathers the steps as text in the order of the calls and writes them out in one go. Raw bytes
 * follow the lines of commit and print, so a reader has to go by the count in the line and not
 * look for a line end.
 */
#include "bench/FloorSteps.h"

#include <fstream>
#include <stdexcept>

namespace fernwick {

void FloorSteps::open(int file, Access access) {
    text_ += "open " + std::to_string(file) + (access == Access::Read ? " r\n" : " w\n");
}

void FloorSteps::read(int file, ByteRange range) {
    text_ += "read " + std::to_string(file) + " " + std::to_string(range.offset) + " " +
             std::to_string(range.length) + "\n";
}

void FloorSteps::commit(int file, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    text_ += "commit " + std::to_string(file) + " " + std::to_string(offset) + " " +
             std::to_string(bytes.size()) + "\n";
    // No line end follows the bytes: the next step starts right after the last one.
    text_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void FloorSteps::close(int file) {
    text_ += "close " + std::to_string(file) + "\n";
}

void FloorSteps::print(int exitCode, const std::string& out) {
    text_ += "out " + std::to_string(exitCode) + " " + std::to_string(out.size()) + "\n" + out;
}

void FloorSteps::writeTo(const std::filesystem::path& path) const {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    // A failed opening leaves the stream failed too, so one check covers both.
    if (!file)
        throw std::runtime_error("cannot write the floor's steps to " + path.string());
}

} // namespace fernwick
