/*
 * Checks the command-line side of the grid: drawing a map from a grid file and printing what a
 * file holds. The in-process tests compose a file from sample content, pass the command function
 * to run, and look at its exit code, its two text streams and the written picture. The last test
 * starts the built program instead, which also covers unknown command names and the separate
 * drawing program. Exit code 0 means success, 1 a file that cannot be used or a drawing half that
 * does not start, and 2 wrong arguments.
 */
#include "GridTestSupport.h"
#include "common/TextFile.h"
#include "grid/ColourScale.h"
#include "grid/FieldMap.h"
#include "grid/GridPicture.h"
#include "model/MeasurementSession.h"
#include "tool/GridCommands.h"
#include "windows/grid/GridDrawingArea.h"
#include "windows/grid/GridWindow.h"

#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace orma;
using namespace orma::test;

namespace {

struct Run {
    int code = 0;
    QString out;
    QString err;
};

// The streams write into the strings of the result and buffer their text, so both are flushed
// before the result leaves the function; otherwise a check on out or err could see an incomplete
// text.
Run run(int (*command)(const QStringList&, QTextStream&, QTextStream&), const QStringList& args) {
    Run r;
    QTextStream out(&r.out), err(&r.err);
    r.code = command(args, out, err);
    out.flush();
    err.flush();
    return r;
}

// TextFile::write hands back an error on failure and nothing on success, so a true value here
// means the file was not written and the path comes back as a null string.
QString writeGrid(const QTemporaryDir& dir, const QString& name, const GridFileContent& c) {
    const QString path = dir.filePath(name);
    return TextFile::write(path, GridFile::compose(c, germanTexts())) ? QString() : path;
}

} // namespace

class TestGridTool : public QObject {
    Q_OBJECT

private slots:
    void mapIsWhatTheWindowShows();
    void mapChoices_data();
    void mapChoices();
    void mapRefusals_data();
    void mapRefusals();
    void info();
    void programExitCodes();
};

void TestGridTool::mapIsWhatTheWindowShows() {
    QTemporaryDir dir;
    GridFileContent c = sampleContent(QLatin1Char(','));
    // One X value is the overflow text instead of a number, and the letter X makes just that row
    // the one drawn, so tool and window must also agree on how an overflow enters the map.
    c.values.setText(GridTable::X, 5, GridTable::Overflow);
    c.settings.letter = QLatin1Char('X');
    const QString file = writeGrid(dir, QStringLiteral("g.txt"), c);
    const QString png = dir.filePath(QStringLiteral("g.png"));
    const Run r = run(&GridCommands::map, {file, QStringLiteral("-o"), png});
    QCOMPARE(r.code, 0);
    QVERIFY(r.err.isEmpty());
    const QImage written(png);
    QCOMPARE(written.size(), QSize(667, 333));

    // The same file loaded into the grid window and drawn there.
    FakeMainFrame main;
    main.sessionModel.setMode(MeasMode::Grid);
    // With a decimal point, as the tool writes numbers: the values beside the points then read
    // the same in both.
    main.state.DecimalMode = 1;
    GridHost host(main);
    auto* w = new GridWindow(main, &host);
    host.resize(w->size());
    host.show();
    main.scriptedDialogs.files << file;
    w->AufzeichnungLaden();
    QVERIFY(w->picRF->hasMap());
    // The grab holds the grid lines, markers and values above the map as well, so the tool's
    // picture has to contain them too. Both sides are brought to RGB32 because QImage treats
    // pictures of different formats as unequal.
    const QImage shown = w->picRF->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), written.size());
    QCOMPARE(shown, written.convertToFormat(QImage::Format_RGB32));
}

void TestGridTool::mapChoices_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("component");
    QTest::newRow("the file's letter") << QStringList{} << QSize(667, 333) << 0;
    QTest::newRow("-q Z") << QStringList{"-q", "Z"} << QSize(667, 333) << 3;
    QTest::newRow("-q y") << QStringList{"-q", "y"} << QSize(667, 333) << 2;
    // The height is the 333 px map, 12 px more and the legend's own height. The map then begins
    // StripLeft px from the left edge, which is why mapChoices shifts its sample points by that
    // amount.
    QTest::newRow("legend below") << QStringList{"--legend"}
                                  << QSize(GridPicture::StripLeft + 767 + 48,
                                           333 + 12 + GridPicture::legend({}).height())
                                  << 0;
}

void TestGridTool::mapChoices() {
    QFETCH(QStringList, options);
    QFETCH(QSize, size);
    QFETCH(int, component);
    QTemporaryDir dir;
    const GridFileContent c = sampleContent();
    const QString file = writeGrid(dir, QStringLiteral("g.txt"), c);
    const QString png = dir.filePath(QStringLiteral("g.png"));
    const Run r = run(&GridCommands::map, QStringList{file, "-o", png} + options);
    QCOMPARE(r.code, 0);
    const QImage written(png);
    QCOMPARE(written.size(), size);
    ColourScale scale;
    scale.SetScale(c.settings.range);
    // The expected map is computed without the tool: decimal mode 1 reads numbers with a point,
    // and 200 is the upper end of the sample's 200 nT range. Component 0 is the resultant, 1 to 3
    // are X, Y and Z.
    const QImage map = FieldMap::image(c.values.pointValues(component, 1, 200), scale);
    const int left = options.contains("--legend") ? GridPicture::StripLeft : 0;
    // Two single pixels are compared, since the written picture also carries lines and markers
    // that this bare map does not have.
    QCOMPARE(written.pixel(left + 100, 100), map.pixel(100, 100));
    QCOMPARE(written.pixel(left + 500, 250), map.pixel(500, 250));
}

void TestGridTool::mapRefusals_data() {
    QTest::addColumn<QString>("letter");
    QTest::addColumn<bool>("missing");
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("says");
    QTest::newRow("K without -q") << "K" << false << false << QStringList{} << 1 << "letter K";
    QTest::newRow("missing points")
        << "G" << true << false << QStringList{} << 1 << "missing: 2, 8";
    QTest::newRow("damaged") << "G" << false << true << QStringList{} << 1 << "g.txt, line 17";
    QTest::newRow("bad -q") << "G" << false << false << QStringList{"-q", "W"} << 2 << "-q";
    // "--no-o" is a signal to the test itself and is not passed to the tool. The empty text
    // matches whatever the tool says, so this row checks the exit code and that no picture
    // appears.
    QTest::newRow("no output") << "G" << false << false << QStringList{"--no-o"} << 2 << "";
}

void TestGridTool::mapRefusals() {
    QFETCH(QString, letter);
    QFETCH(bool, missing);
    QFETCH(bool, damaged);
    QFETCH(QStringList, options);
    QFETCH(int, code);
    QFETCH(QString, says);
    QTemporaryDir dir;
    GridFileContent c = sampleContent();
    c.settings.letter = letter[0];
    if (missing) {
        c.values.setPoint(2, {});
        c.values.setPoint(8, {});
    }
    QString file = writeGrid(dir, QStringLiteral("g.txt"), c);
    if (damaged) {
        QStringList lines = GridFile::compose(c, germanTexts());
        lines[16] = QStringLiteral("Punkt 7 ohne Werte");
        QVERIFY(!TextFile::write(file, lines));
    }
    const QString png = dir.filePath(QStringLiteral("g.png"));
    QStringList args{file};
    if (!options.contains("--no-o"))
        args << "-o" << png;
    else
        options.clear();
    const Run r = run(&GridCommands::map, args + options);
    QCOMPARE(r.code, code);
    QVERIFY2(r.err.contains(says), qPrintable(r.err));
    QVERIFY(!QFile::exists(png));
}

void TestGridTool::info() {
    QTemporaryDir dir;
    GridFileContent c = sampleContent(QLatin1Char(','));
    c.values.setPoint(6, {});
    const QString file = writeGrid(dir, QStringLiteral("g.txt"), c);
    const Run r = run(&GridCommands::info, {file});
    QCOMPARE(r.code, 0);
    // The file was composed with decimal commas, yet the values are expected as 9.5 and 9.25. The
    // range and the quantity must appear both as stored and in readable form.
    for (const char* part : {"Büro 2", "A. Müller", "Kabel\tnah am Fenster\tund Tür", "200 nT",
                             "HP 50 Hz", "9.5", "9.25", "Not captured: 6", "port kind 1 (HIDComm)",
                             "range     2 (200 nT)", "quantity  G (resultant)"})
        QVERIFY2(r.out.contains(QString::fromUtf8(part)), part);

    QStringList lines = GridFile::compose(c, germanTexts());
    lines.removeLast();
    QVERIFY(!TextFile::write(file, lines));
    const Run damaged = run(&GridCommands::info, {file});
    QCOMPARE(damaged.code, 1);
    QVERIFY2(damaged.err.contains("g.txt, line 22"), qPrintable(damaged.err));
    QCOMPARE(run(&GridCommands::info, {}).code, 2);
}

void TestGridTool::programExitCodes() {
    QTemporaryDir dir;
    const QString file = writeGrid(dir, QStringLiteral("g.txt"), sampleContent());
    const QString png = dir.filePath(QStringLiteral("g.png"));
    QProcess tool;
    tool.start(QStringLiteral(ORMA_TOOL_PATH), {"grid-map", file, "-o", png, "--legend"});
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitCode(), 0);
    QVERIFY(!QImage(png).isNull());

    // The file stays damaged from here to the end of the test, and the last grid-info call relies
    // on that.
    QVERIFY(TextFile::write(file, {QStringLiteral("\x01\x02 kein Raster")}) == std::nullopt);
    tool.start(QStringLiteral(ORMA_TOOL_PATH), {"grid-info", file});
    QVERIFY(tool.waitForFinished(60000));
    // QProcess gives a meaningful exit code only after a normal exit, so a crash is ruled out
    // first.
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tool.exitCode(), 1);
    QVERIFY(QString::fromUtf8(tool.readAllStandardError()).contains("line 2"));

    tool.start(QStringLiteral(ORMA_TOOL_PATH), {"grid-nothing"});
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitCode(), 2);

    // The drawing half missing beside the tool: the command that needs it says so and fails;
    // the others still work.
    const QString alone = dir.filePath(QStringLiteral("orma-tool"));
    QVERIFY(QFile::copy(QStringLiteral(ORMA_TOOL_PATH), alone));
    tool.start(alone, {"grid-map", file, "-o", png});
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitCode(), 1);
    const QString why = QString::fromLocal8Bit(tool.readAllStandardError());
    QVERIFY2(why.contains("orma-tool-draw") && why.contains("could not be started"),
             qPrintable(why));
    tool.start(alone, {"grid-info", file});
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitCode(), 1); // the damaged file, read without the drawing half
}

// qExec returns the number of failed test functions, so 0 means that the whole class passed.
int runGridToolTests(int argc, char** argv) {
    TestGridTool t;
    return QTest::qExec(&t, argc, argv);
}

#include "TestGridTool.moc"
