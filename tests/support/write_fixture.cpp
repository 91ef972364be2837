// Writes an encounter archive for trying the programs and for scripts outside
// the test programs. By default the sample archive (real species, plausible
// levels and rates) as d_enc_data.narc in the build folder, or at the path
// given; with --test-values the tests' archive instead, whose species and
// rates are the filler's and whose every route loads and saves back unchanged.
#include "tests/support/FixtureArchive.h"
#include "tests/support/SampleArchive.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string_view>

namespace {

int usage() {
    std::fputs("usage: fernwick_write_fixture [--test-values] [PATH]\n"
               "Writes the sample archive to PATH (by default d_enc_data.narc in the build folder);\n"
               "--test-values writes the tests' archive of filler values instead.\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    bool testValues = false;
    std::filesystem::path path = std::filesystem::path(FERNWICK_BUILD_FOLDER) / "d_enc_data.narc";
    bool pathGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--test-values" && !testValues) {
            testValues = true;
        } else if (argument == "--help" || argument == "-h") {
            return usage();
        } else if (!argument.starts_with("-") && !pathGiven) {
            path = argv[i];
            pathGiven = true;
        } else {
            return usage();
        }
    }
    try {
        if (testValues) {
            fernwick::FixtureArchive::withSavableValues(1).writeTo(path);
        } else {
            fernwick::SampleArchive::build().writeTo(path);
            // Named from the current folder where it lies below it, as a user types it.
            const std::filesystem::path shown = std::filesystem::absolute(path).lexically_proximate(
                std::filesystem::current_path());
            const bool below = !shown.empty() && *shown.begin() != "..";
            std::printf("wrote the sample archive %s\n", (below ? shown : path).string().c_str());
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "fernwick_write_fixture: %s\n", error.what());
        return 1;
    }
    return 0;
}
