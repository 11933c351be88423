#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

namespace orma::test {

// The rows of a CSV as Python's csv module reads them (UTF-8 with its byte-order mark, as a
// spreadsheet import would), so a test sees the cell texts a reader other than ours gets. Empty
// when there is no python3 on the machine; a script that fails is a test failure.
inline std::optional<QList<QStringList>> readCsvWithPython(const QByteArray& csv, char delimiter) {
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        return std::nullopt;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("read.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size())
        return QList<QStringList>{{QStringLiteral("could not write %1").arg(path)}};
    file.close();
    const QString script =
        QStringLiteral("import csv, json, sys\n"
                       "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                       "    print(json.dumps(list(csv.reader(f, delimiter=sys.argv[2]))))\n");
    QProcess p;
    p.start(python, {QStringLiteral("-c"), script, path, QString(QLatin1Char(delimiter))});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QList<QStringList>{{QString::fromUtf8(p.readAllStandardError())}};
    QList<QStringList> rows;
    const QJsonArray parsed = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    for (const QJsonValue& row : parsed) {
        QStringList cells;
        for (const QJsonValue& cell : row.toArray())
            cells << cell.toString();
        rows << cells;
    }
    return rows;
}

} // namespace orma::test
