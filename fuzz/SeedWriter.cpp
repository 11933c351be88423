// Writes the seed corpus of every fuzz target with the program's own writers, so the seeds
// follow the formats as they change: orma_fuzz_seeds FOLDER makes FOLDER/<target>/.
#include "base/AppState.h"
#include "base/LanguageTexts.h"
#include "base/SampleBuffer.h"
#include "base/SettingsFile.h"
#include "base/UserSettings.h"
#include "calibration/FactorFile.h"
#include "common/TextFile.h"
#include "grid/GridFile.h"
#include "probe/HidDeviceSettings.h"
#include "recording/BufferFiles.h"
#include "recording/RecordingEvents.h"
#include "recording/RecordingFile.h"
#include "recording/RecordingFormat.h"
#include "recording/RecordingGaps.h"
#include "recording/RecordingRecovery.h"
#include "recording/SampleLines.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace orma;

namespace {

// Set by every helper below when a step fails, and turned into exit code 1 at the end of main. A
// failure does not stop the run, so the remaining seeds are still attempted and one run can report
// several errors.
bool failed = false;

// Takes the optional error the program's writers return: empty means success, otherwise the text
// goes to stderr and the run counts as failed.
void check(const std::optional<FileError>& error) {
    if (error) {
        std::fprintf(stderr, "%s\n", qPrintable(error->text()));
        failed = true;
    }
}

// Makes the folder of one fuzz target, parents included. An existing folder is fine for mkpath,
// which is why main can ask for grid_file twice.
QString target(const QString& root, const char* name) {
    const QString dir = QDir(root).filePath(QString::fromLatin1(name));
    QDir().mkpath(dir);
    return dir;
}

// Writes the bytes unchanged, replacing an older seed of that name. A short write counts as a
// failure just as an unopened file does, but neither prints a message.
void put(const QString& dir, const QString& name, const QByteArray& content) {
    QFile f(QDir(dir).filePath(name));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(content) != content.size())
        failed = true;
}

// An unreadable file gives an empty array and marks the run as failed; the caller still composes
// its seed from what it got.
QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        failed = true;
        return {};
    }
    return f.readAll();
}

// Gives every sample different values with both signs, computed from the index alone so that each
// run writes the same seeds. Sample 4, for example, becomes 1004, -488, 8, -4, 36677. The last
// column starts at 36673 = 10 * 3600 + 11 * 60 + 13, in step with the start time 10:11:13 in
// main's header.
void fillSamples(SampleBuffer& samples, int count) {
    for (int i = 0; i < count; ++i)
        samples.set(i, {1000 + i, -500 + 3 * i, 2 * i, -(i % 7), 36673 + i});
}

} // namespace

int main(int argc, char** argv) {
    // A wrong call ends with 2, apart from the 1 of a run in which a seed failed.
    if (argc != 2) {
        std::fprintf(stderr, "usage: orma_fuzz_seeds FOLDER\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    AppState app;
    // Must come before the first app.T() call: the header, the column heads and the grid files all
    // take their wording from this table.
    ActivateLanguage(builtinGermanTexts(), app.TextTable);
    SampleBuffer samples;
    fillSamples(samples, 5);

    RecordingHeader h;
    h.title = app.T(166);
    h.start = QStringLiteral("05.03.2024 10:11:13");
    h.elapsed = QStringLiteral("00:00:04");
    h.operatorName = QStringLiteral("Jörg");
    h.location = QStringLiteral("Halle 3");
    h.comment = QStringLiteral("Trafo Süd");
    h.range = QStringLiteral("  2000 nT");
    h.filter = app.T(19);
    // Index of the last of the five samples, counted from 0; it has to change together with the
    // count given to fillSamples and compose.
    h.lastIndex = 4;
    h.chartCapacity = 60;
    const QStringList headerLines = RecordingFormat::headerLines(app, h);
    const QByteArray recording = RecordingFile::compose(headerLines, samples, 5);
    const QString recordings = target(root, "recording_file");
    put(recordings, QStringLiteral("complete.orm"), recording);
    // Without its last two bytes the recording stops short of its proper end, as after an
    // interrupted write.
    put(recordings, QStringLiteral("torn.orm"), recording.chopped(2));

    // The events beside a recording, as saving writes them.
    {
        // The positions suit the 100 samples the reading target assumes: event 99 sits on the last
        // valid index, and two events share sample 2. The spans run from a single sample at 0 to
        // one ending at 99, ascending and with unmarked samples between them, as that target
        // demands of what is read.
        const QString events = target(root, "recording_events");
        const QString recording = QDir(events).filePath(QStringLiteral("events.orm"));
        check(RecordingEvents::write(recording, {{2, QStringLiteral("Heizung an")},
                                                 {2, QStringLiteral("Tür zu")},
                                                 {99, QStringLiteral("Zug")}}));
        // The marks of filled seconds go through the same target.
        check(RecordingGaps::write(QDir(events).filePath(QStringLiteral("gaps.orm")),
                                   {{0, 0}, {3, 17}, {98, 99}}));
    }

    // Sample lines alone, without header or column heads, because this target hands its input
    // straight to the line parser.
    QByteArray lines;
    for (int i = 0; i < 5; ++i)
        SampleLines::append(lines, samples.at(i));
    put(target(root, "sample_lines"), QStringLiteral("lines.txt"), lines);

    // The buffer files as a running recording leaves them, before and after saving.
    {
        // The folder is deleted at the end of this block, so the buffer files are read into memory
        // and put into the corpus before that.
        QTemporaryDir work;
        BufferFiles buffer(work.path());
        const QString heads = RecordingFormat::columnHeads(app);
        check(buffer.writeHeader(headerLines));
        check(buffer.startDataFile(heads));
        for (int i = 0; i < 5; ++i)
            check(buffer.appendSample(samples, i, heads));
        const QString recovery = target(root, "recording_recovery");
        // One NUL byte parts header and data, the layout the recovery target splits again. With no
        // second NUL that target removes the marker file, which makes this the unsaved case.
        QByteArray unsaved = readAll(buffer.headerPath()) + '\0' + readAll(buffer.dataPath());
        put(recovery, QStringLiteral("unsaved.bin"), unsaved);
        // Writes the marker that is read just below, so it has to run first. The second NUL then
        // adds the marker as the third part of the input.
        check(RecordingRecovery::markSaved(
            work.path(), QDir(work.path()).filePath(QStringLiteral("wohnzimmer.txt"))));
        put(recovery, QStringLiteral("saved.bin"),
            unsaved + '\0' + readAll(buffer.savedMarkerPath()));
    }

    const GridFile::Texts T = [&app](int n) { return app.T(n); };
    GridFileContent grid;
    grid.note = {QStringLiteral("05.03.2024 10:11:12"), QStringLiteral("Büro 2"),
                 QStringLiteral("A. Müller"), QStringLiteral("Kabel nah am Fenster")};
    grid.rangeText = QStringLiteral("200 nT");
    grid.filterText = app.T(19);
    // Points are numbered from 1 to 9. Point 3, for example, gets the texts 3.5, 3.25, 0.5 and 1.
    for (int k = 1; k <= 9; ++k)
        grid.values.setPoint(k, {QString::number(k) + QStringLiteral(".5"),
                                 QString::number(k) + QStringLiteral(".25"), QStringLiteral("0.5"),
                                 QStringLiteral("1")});
    grid.settings = {1, 2, 0, 3, 1, 0, QLatin1Char('G')};
    check(GridFile::write(QDir(target(root, "grid_file")).filePath(QStringLiteral("grid.txt")),
                          grid, T));
    // Overflow, points not captured, signs and the edge of ten times the range.
    grid.rangeText = QStringLiteral("20000 nT");
    // Only points 2 and 7 are replaced; the others keep the values of the first grid, so ordinary
    // and extreme points stand in one file.
    grid.values.setPoint(2, {QStringLiteral("OVERFL"), QStringLiteral("OVERFL"),
                             QStringLiteral("-12.5"), QStringLiteral("200000")});
    grid.values.setPoint(7, {QString(), QString(), QString(), QString()});
    check(GridFile::write(QDir(target(root, "grid_file")).filePath(QStringLiteral("edges.txt")),
                          grid, T));

    const QString factors = target(root, "factor_file");
    // A fixed day instead of the current one keeps the factor seeds the same whenever they are
    // made.
    const QDate today(2024, 3, 5);
    if (!EnsureCurrentFactorFile(factors, today).ok())
        failed = true;
    // Factors written with a decimal comma, put into a file of their own beside the one made
    // above.
    FactorFields fields;
    fields.serial = QStringLiteral("12345");
    fields.date = QStringLiteral("05.03.2024");
    fields.range[0] = QStringLiteral("1,0234");
    fields.range[1] = QStringLiteral("0,9876");
    fields.range[2] = QStringLiteral("1,5");
    fields.filter = QStringLiteral("1,01");
    check(TextFile::write(QDir(factors).filePath(QStringLiteral("comma.KFA")),
                          FactorFileLines(fields, 0, today)));

    check(
        SettingsFile::write(QDir(target(root, "settings_file")).filePath(SettingsFile::FileName()),
                            BoxSelections{1, 2, 3, 1, 4}));

    // Einstellungen.cfg with a remembered date order, a comment and a key of a later version;
    // and date texts as systems of several locales wrote them.
    {
        const QString user = target(root, "user_settings");
        UserSettings::Loaded settings = UserSettings::load(user);
        settings.settings.setDateOrder(QStringLiteral("/home/anna/Aufzeichnung/nacht 1.txt"),
                                       DateOrder::MonthDay);
        check(settings.settings.save());
        // Written as raw bytes, since the comment and the Night key are to stand in the file
        // exactly like this. The two hex escapes are the UTF-8 form of the umlaut.
        put(user, QStringLiteral("later.cfg"),
            "# von Hand\r\nOperator=J\xC3\xB6rg\r\nDateOrder=dmy /a.txt\r\nNight=22-6\r\n");
        put(user, QStringLiteral("us-date.txt"), "3/5/2026 10:00:03 AM");
        put(user, QStringLiteral("c-date.txt"), "Thursday, 5 Mar 2026 10:00:03");
        put(user, QStringLiteral("iso-date.txt"), "2026-03-05T10:00:03");
    }

    // The language file the program carries (builtinGermanTexts() has opened its resources).
    if (!QFile::copy(QStringLiteral(":/lang/ORMA.DE"),
                     QDir(target(root, "language_file")).filePath(QStringLiteral("ORMA.DE"))))
        failed = true;

    const QString hid = target(root, "hid_settings");
    check(HidDeviceSettings::save(QDir(hid).filePath(QStringLiteral("default.cfg")), {}));
    check(
        HidDeviceSettings::save(QDir(hid).filePath(QStringLiteral("other.cfg")), {0x1234, 0xABCD}));

    // Replies as the probe sends them; for the serial target the first byte sets the chunk size.
    const QString serial = target(root, "serial_reply");
    // The first byte is 3, and 3 % 16 + 1 gives chunks of 4: the 13 characters of the reply are
    // cut into 4, 4, 4 and 1.
    put(serial, QStringLiteral("reading.bin"), QByteArray("\x03MX -0001234\r?"));
    // The literal is split because a hex escape takes in every hex digit that follows, so the
    // number would otherwise become part of it. Byte 15 gives chunks of 16, enough for all 11
    // characters at once.
    put(serial, QStringLiteral("largest.bin"),
        QByteArray("\x0f"
                   "2147483647?"));
    const QString hidReply = target(root, "hid_reply");
    // The first byte chooses the axis asked (0 x, 1 y, 2 z).
    put(hidReply, QStringLiteral("largest.bin"), QByteArray("\x00MX 2147483647\r"));
    put(hidReply, QStringLiteral("decimal.bin"), QByteArray("\x01MY -12.5\r"));
    // The length is given because the content holds NUL bytes, at which a plain C string would
    // end: 1 axis byte, 8 of reply and 3 of padding make 12.
    put(hidReply, QStringLiteral("padded.bin"), QByteArray("\x02MZ 3000\r\0\0\0", 12));
    put(hidReply, QStringLiteral("other_axis.bin"), QByteArray("\x00MY 123\r"));
    put(hidReply, QStringLiteral("no_probe.bin"), QByteArray("\x00D\r"));
    return failed ? 1 : 0;
}
