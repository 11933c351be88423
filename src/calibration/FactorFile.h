#pragma once

#include "calibration/CalibrationFactors.h"
#include "common/FileError.h"
#include "common/LocaleNumbers.h"

#include <QDate>
#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace orma {

class Dialogs;

// The user's factors, the only factor file ORMA writes, and the maker's factors.
inline constexpr QLatin1String CurrentFactorFileName("Aktuelle_Faktoren.KFA");
inline constexpr QLatin1String MakerFactorFileName("OriginaleFaktoren.KFA");

// The texts of the calibration window's fields: txtSerial, txtDatum, txtMessBereichsKalF(0..2)
// and txtMessFilterKalF(0).
struct FactorFields {
    QString serial;
    QString date;
    QString range[3]; // x, y, z
    QString filter;

    bool operator==(const FactorFields&) const = default;
};

struct FactorFileResult {
    enum class Status { Done, Cancelled, Failed };
    Status status = Status::Done;
    std::optional<FileError> error; // set when Failed

    bool ok() const { return status == Status::Done; }

    static FactorFileResult failed(FileError e) { return {Status::Failed, std::move(e)}; }
};

// Replaces the first "," by "." and returns the same text.
QString& CommaToPoint(QString& text);

// Empty without a data folder; reading or writing an empty path fails with that said.
QString FactorFilePath(const QString& dataFolder, const QString& name);

// A factor text in the system number format (blanks around it allowed, group separators not,
// since a file cannot carry them). Empty when it is not a number or does not fit a float.
std::optional<float> ParseFactor(const QString& text);

// A factor as the window shows it, with the system's decimal separator and no group separator;
// ParseFactor gives back exactly the same float.
QString FactorText(float value);

// The fields the calibration window shows for the given factors.
FactorFields FieldsFromFactors(const CalibrationFactors& factors);

// The ten lines of a factor file for the fields, dated `today`. Checks nothing.
QStringList FactorFileLines(const FactorFields& fields, DecimalModeValue mode, QDate today);

// Reads serial, date, range and filter factors into `factors`, which are then calibrated. On
// any failure nothing changes and the error names the file and the first bad line.
FactorFileResult LoadFactors(const QString& path, CalibrationFactors& factors,
                             DecimalModeValue mode);

// As LoadFactors, and also fills the window's fields; ProbeSerial and CalibDate follow the
// fields. On any failure neither fields nor factors change.
FactorFileResult ReadFactorFile(const QString& path, FactorFields& fields,
                                CalibrationFactors& factors, DecimalModeValue mode);

// The replace question as the window words it in its language.
struct ReplaceQuestion {
    QString title = QStringLiteral("Speichern");
    QString text = QStringLiteral("Datei AKTUELLE_FAKTOREN.KFA  mit den  neuen Werten ersetzen ?");
};

// Asks `question` with OK and Cancel; true on OK.
bool ConfirmReplaceFactorFile(Dialogs& dialogs, const ReplaceQuestion& question = {});

// Writes the fields as the factor file `path` dated `today` and, once the file is safely
// written, takes the four factor texts as RangeFactor and FilterFactor. With `ask`, the replace
// question comes first and Cancel writes nothing. Factor texts that are not numbers are refused
// before anything is asked or written.
FactorFileResult WriteFactorFile(const QString& path, const FactorFields& fields,
                                 CalibrationFactors& factors, DecimalModeValue mode, QDate today,
                                 Dialogs* ask = nullptr, const ReplaceQuestion& question = {});

// On a first start there is no current-factor file, and the factors would stay 0 and every
// reading with them; this writes one with serial number DEMO and all factors 1. An existing
// file is left alone, even a damaged one: reading it reports the damage.
FactorFileResult EnsureCurrentFactorFile(const QString& dataFolder, QDate today);

} // namespace orma
