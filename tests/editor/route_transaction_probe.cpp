// Opens an archive, then loads a route, saves it unchanged and saves it with
// one edit, writing a marker to standard error before each step, so that a
// system call trace can be cut into the steps and each counted on its own.
#include "editor/RouteRecord.h"
#include "tests/editor/FormModel.h"

#include <cstdio>
#include <exception>

using namespace fernwick;

namespace {

void mark(const char* step) {
    std::fputs(step, stderr);
    std::fflush(stderr);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: route_transaction_probe ARCHIVE\n", stderr);
        return 2;
    }
    try {
        RouteRecord record;
        mark("--open--\n");
        OpenedArchive file = record.open(argv[1]);
        FormModel form;
        mark("--load--\n");
        record.load(form, file, 1516 + 424 * 140);
        mark("--save-unchanged--\n");
        record.save(form, file);
        form.setText({ControlArray::txtEncRateWalk, 0}, form.text({ControlArray::txtEncRateWalk, 0}) == "9" ? "8" : "9");
        mark("--save-changed--\n");
        record.save(form, file);
        mark("--end--\n");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
