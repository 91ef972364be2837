/*
 * Splits an element's index by its array's group size: cboPokeTime 3 is group 1, slot 2.
 */
#include "data/record/ControlArrays.h"

namespace fernwick {

const ElementGroup& groupOf(ControlRef box) {
    const ControlArrayInfo& info = infoOf(box.array);
    return info.groups[static_cast<std::size_t>(box.index / info.perGroup)];
}

int slotOf(ControlRef box) {
    return box.index % infoOf(box.array).perGroup + 1;
}

} // namespace fernwick
