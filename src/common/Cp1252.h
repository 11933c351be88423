#pragma once

#include <QByteArray>
#include <QString>

namespace orma::Cp1252 {

// All of ORMA's files are Windows-1252; Qt's own converters do not offer it on every platform.
QString decode(const QByteArray& bytes);

// Characters without a Windows-1252 byte become '?', as the Windows API does.
QByteArray encode(const QString& text);

} // namespace orma::Cp1252
