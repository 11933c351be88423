#include "common/SaveName.h"

#include "common/Dialogs.h"
#include "common/FileKind.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orma::SaveName {

QString withExtension(const QString& path, const QString& extension) {
    if (path.isEmpty() || extension.isEmpty())
        return path;
    const qsizetype slash =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const qsizetype nameStart = slash + 1;
    if (nameStart >= path.size())
        return path; // a folder, not a file name
    QString result = path;
    // Windows drops trailing dots from file names; "x." means "x".
    while (result.size() > nameStart && result.endsWith(QLatin1Char('.')))
        result.chop(1);
    if (result.size() == nameStart)
        return path;
    const qsizetype dot = result.lastIndexOf(QLatin1Char('.'));
    if (dot > nameStart)
        return result;
    return result + QLatin1Char('.') + extension;
}

QString ask(Dialogs& dialogs, const QString& caption, const QString& folder, const QString& filter,
            const QString& extension, const QString& replaceQuestion) {
    // The dialog's own question would be about the name as typed, not the one written.
    const QString typed = dialogs.saveFile(caption, folder, filter, false);
    if (typed.isEmpty())
        return {};
    const QString path = withExtension(typed, extension);
    if (QFileInfo::exists(path) &&
        dialogs.ask(caption, replaceQuestion.arg(QDir::toNativeSeparators(path)),
                    Dialogs::Icon::Question, Dialogs::Buttons::YesNo) != Dialogs::Answer::Yes)
        return {};
    return path;
}

bool mayReplaceWithPdf(const QString& path) {
    const FileKind::Kind kind = FileKind::of(path);
    if (kind == FileKind::Kind::Missing)
        return true;
    // A device or a pipe is never replaced, and reading a pipe would wait for a writer.
    QFile file;
    return kind == FileKind::Kind::Regular && !FileKind::openForReading(path, file) &&
           file.read(5) == "%PDF-";
}

} // namespace orma::SaveName
