#include "windows/calibration/FactorFieldValidator.h"

#include "calibration/FactorKeyFilter.h"

#include <QLineEdit>
#include <QScopedValueRollback>

namespace orma {

FactorFieldValidator::FactorFieldValidator(const DecimalModeValue& decimalMode, QLineEdit* field)
    : QValidator(field), decimalMode_(decimalMode), field_(field), accepted_(field->text()) {
    field->setValidator(this);
}

QValidator::State FactorFieldValidator::validate(QString& input, int& pos) const {
    // The line edit hands over the text as it would be after the edit; what the edit inserted
    // is found against the text of the last edit.
    if (!passThrough_)
        input = FactorKeyFilter::filterEdit(accepted_, input, pos, decimalMode_);
    accepted_ = input;
    return Acceptable;
}

void FactorFieldValidator::setFieldText(const QString& text) {
    const QScopedValueRollback pass(passThrough_, true);
    field_->setText(text);
    accepted_ = field_->text();
}

} // namespace orma
