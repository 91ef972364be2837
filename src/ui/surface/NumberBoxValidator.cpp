/*
 * Turns the verdict of FieldRules into Acceptable or Invalid, never Intermediate, leaving input
 * unchanged.
 */
#include "ui/surface/NumberBoxValidator.h"

#include "editor/FieldRules.h"

namespace fernwick {

QValidator::State NumberBoxValidator::validate(QString& input, int& /*pos*/) const {
    return FieldRules::acceptsText(input.toStdString()) ? Acceptable : Invalid;
}

} // namespace fernwick
