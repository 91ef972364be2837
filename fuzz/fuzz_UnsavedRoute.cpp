// Fuzz target for the reader of the recovery file (unsaved-route.json): any
// bytes as its text. A text is a route or a reason in words, never both; a
// route read is one the program could have written: every kept box is a field
// of the record, once and in order, every kept choice one of its list, and
// written out and read again it is the same route.
#include "data/game/RouteTable.h"
#include "data/record/RouteBlockLayout.h"
#include "editor/UnsavedRoute.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace fernwick;

void require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const std::optional<UnsavedRoute> route = UnsavedRoute::fromJson(text, problem);
    if (!route) {
        require(!problem.empty() && problem.back() == '.');
        return 0;
    }
    require(!route->archivePath.empty());
    require(route->row >= 0 && route->row < RouteTable::RowCount);
    int previous = -1;
    for (const UnsavedRoute::Field& field : route->fields) {
        const int index = RouteBlockLayout::fieldIndexOf(field.box);
        require(index > previous);
        previous = index;
    }
    for (const UnsavedRoute::Form& form : route->forms) {
        require(!form.choice || (*form.choice >= 0 &&
                                 *form.choice < static_cast<int>(FormWords::choices(form.word).size())));
    }
    std::string again;
    const std::optional<UnsavedRoute> reread = UnsavedRoute::fromJson(route->toJson(), again);
    require(reread && *reread == *route);
    return 0;
}
