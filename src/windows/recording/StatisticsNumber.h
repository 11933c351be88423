#pragma once

#include <QLocale>
#include <QString>

namespace orma {

// A figure of the statistics in the user's decimal sign but without a thousands separator: the
// window's other values are written "1049 nT", and the figures beside them must read the same.
inline QString statisticsNumber(double v, int decimals) {
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(v, 'f', decimals);
}

} // namespace orma
