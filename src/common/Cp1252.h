#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orma::Cp1252 {

// All of ORMA's files are Windows-1252; Qt's own converters do not offer it on every platform.
QString decode(const QByteArray& bytes);

// Characters without a Windows-1252 byte become '?', as the Windows API does.
QByteArray encode(const QString& text);

// The distinct characters of text that Windows-1252 cannot hold, in order of first
// appearance, each once ("Łódź" -> "Ł", "ź"); empty when the text can be stored as it is.
QStringList unstorable(const QString& text);

} // namespace orma::Cp1252
