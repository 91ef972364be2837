// Writes a fixture archive to the path given: every route loads and saves back
// unchanged. For scripts and checks outside the test programs.
#include "tests/support/FixtureArchive.h"

#include <cstdio>
#include <exception>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: fernwick_write_fixture PATH\n", stderr);
        return 2;
    }
    try {
        fernwick::FixtureArchive::withSavableValues(1).writeTo(argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
