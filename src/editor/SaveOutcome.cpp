/*
 * Words what a finished save did, as phrases for the status line. A field's caption starts from
 * its box's own caption, and the kind the record layout gives that field decides what is added.
 * The kept fields are joined from these captions, while the written text depends on the byte count
 * alone.
 */
#include "editor/SaveOutcome.h"

#include "data/record/RouteBlockLayout.h"
#include "editor/FieldCaptions.h"

namespace fernwick {

std::string fieldCaption(ControlRef box) {
    std::string caption = boxCaption(box);
    const int index = RouteBlockLayout::fieldIndexOf(box);
    // A box without a field in the layout has no kind to add, and a negative index cast to size_t
    // would point far outside the table.
    if (index < 0) {
        return caption;
    }
    switch (RouteBlockLayout::fields()[static_cast<std::size_t>(index)].kind) {
    case FieldKind::Rate:
        return caption; // "ENCOUNTER RATE, Surf"
    case FieldKind::WalkingLevel:
        return caption + ", level";
    case FieldKind::WaterMinLevel:
        return caption + ", lowest level";
    case FieldKind::WaterMaxLevel:
        return caption + ", highest level";
    case FieldKind::Species:
        return caption + ", species";
    }
    return caption;
}

std::string SaveOutcome::keptText() const {
    if (keptFromFile.empty()) {
        return {};
    }
    const std::size_t count = keptFromFile.size();
    std::string text = "Another program had changed " + std::to_string(count) +
            (count == 1 ? " other value" : " other values") + " since the load; " +
            (count == 1 ? "it was kept and is shown now: " : "they were kept and are shown now: ");
    for (std::size_t i = 0; i < count; ++i) {
        // The separator goes before each caption but the first, so the full stop follows the last
        // one directly.
        text += (i == 0 ? "" : "; ") + fieldCaption(keptFromFile[i]);
    }
    return text + ".";
}

std::string SaveOutcome::writtenText() const {
    if (recordBytes == 0) {
        return "nothing had changed, no byte written";
    }
    return std::to_string(recordBytes) + (recordBytes == 1 ? " byte written" : " bytes written");
}

} // namespace fernwick
