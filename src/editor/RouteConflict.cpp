/*
 * Builds the text of a save conflict, one line for each field with both of its values.
 */
#include "editor/RouteConflict.h"

#include "editor/SaveOutcome.h"

namespace fernwick {

std::string RouteConflict::details() const {
    std::string text;
    for (const Field& field : fields_) {
        text += fieldCaption(field.box) + ": " + field.inFile + " in the file, " + field.inBox + " here\n";
    }
    return text;
}

} // namespace fernwick
