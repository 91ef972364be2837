/*
 * Turns an element's index into its heading group, slot number and caption, using the perGroup
 * value of its array's table row.
 */
#include "data/record/ControlArrays.h"

namespace fernwick {

const ElementGroup& groupOf(ControlRef box) {
    const ControlArrayInfo& info = infoOf(box.array);
    return info.groups[static_cast<std::size_t>(box.index / info.perGroup)];
}

int slotOf(ControlRef box) {
    // cboPokeDongle index 3 gives 3 % 2 + 1 = 2, in group 3 / 2 = 1, SAPPHIRE.
    return box.index % infoOf(box.array).perGroup + 1;
}

std::string boxCaption(ControlRef box) {
    const ElementGroup& group = groupOf(box);
    std::string caption(group.frame);
    if (!group.heading.empty()) {
        caption += ", ";
        caption += group.heading;
    }
    if (infoOf(box.array).perGroup > 1) {
        caption += ", slot " + std::to_string(slotOf(box));
    }
    return caption;
}

} // namespace fernwick
