/*
 * Finds a box's caption through its group's layout key and joins frame, heading and slot into the
 * box's full name.
 */
#include "editor/FieldCaptions.h"

namespace fernwick {

namespace FieldCaptions {

std::string_view headingOf(ControlRef box) {
    return of(groupOf(box).key).heading;
}

} // namespace FieldCaptions

std::string boxCaption(ControlRef box) {
    const GroupCaption& group = FieldCaptions::of(groupOf(box).key);
    std::string caption(group.frame);
    if (!group.heading.empty()) {
        caption += ", ";
        caption += group.heading;
    }
    // A group of one box, such as a rate, gets no slot number.
    if (infoOf(box.array).perGroup > 1) {
        caption += ", slot " + std::to_string(slotOf(box));
    }
    return caption;
}

} // namespace fernwick
