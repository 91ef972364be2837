// Keeps pasted text out of a rate or level box unless the whole text it would
// give is digits, at most three of them, so that every box holds a number or
// nothing. The program's own setText is not validated and so is not affected.
#pragma once

#include <QValidator>

namespace fernwick {

class NumberBoxValidator final : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

} // namespace fernwick
