#pragma once

#include "survey/SurveyIndex.h"

#include <QFile>
#include <optional>

namespace orma::test {

// Stands in for the program's readers: a file beginning "REC" is a recording, "GRID" a grid.
inline std::optional<SurveyMember::Kind> kindByFirstWord(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray start = f.read(4);
    if (start.startsWith("REC"))
        return SurveyMember::Kind::Recording;
    if (start.startsWith("GRID"))
        return SurveyMember::Kind::Grid;
    return std::nullopt;
}

inline bool putFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace orma::test
