/*
 * Accepts or refuses the whole text by FieldRules::acceptsText, never answering Intermediate.
 */
#include "NumberBoxValidator.h"

#include "FieldRules.h"

QValidator::State NumberBoxValidator::validate(QString& input, int& /*pos*/) const {
    return FieldRules::acceptsText(input.toStdString()) ? Acceptable : Invalid;
}
