#pragma once

#include "common/LocaleNumbers.h"

#include <QValidator>

class QLineEdit;

namespace orma {

// Applies the factor fields' key rule to every edit of one field, typed, pasted or dropped.
// Text the program puts into the field with setFieldText passes unchanged: a factor read from
// a file may be written in a form the user could not type.
class FactorFieldValidator : public QValidator {
    Q_OBJECT
public:
    // `decimalMode` is read at each edit, so a change of the mode takes effect at once.
    FactorFieldValidator(const DecimalModeValue& decimalMode, QLineEdit* field);

    State validate(QString& input, int& pos) const override;

    void setFieldText(const QString& text);

private:
    const DecimalModeValue& decimalMode_;
    QLineEdit* field_;
    mutable QString accepted_; // the field's text after the last edit
    bool passThrough_ = false;
};

} // namespace orma
