#pragma once

#include <QLocale>
#include <QString>
#include <optional>

namespace orma {

// JSON written by hand so that keys stay in their documented order, which QJsonObject would
// sort.
namespace JsonText {

// A number in its shortest exact form; means come rounded to 0.1 nT already.
inline QString number(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

template <typename T> QString numberOrNull(const std::optional<T>& value) {
    return value ? number(double(*value)) : QStringLiteral("null");
}

// A string with the characters JSON requires escaped.
QString string(const QString& text);

} // namespace JsonText

} // namespace orma
