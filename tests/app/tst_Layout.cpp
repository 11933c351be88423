// Every working window of the real main window, at 150 % on a 1920 x 1080 screen, in German
// and English: each text fits its box at a readable size, each control lies inside its parent
// and the main window, and the main window inside the screen's free area.
#include "MainWindowParts.h"
#include "ScriptedDialogs.h"
#include "SteppingClock.h"
#include "TestPaths.h"
#include "base/AppState.h"
#include "base/LanguageTexts.h"
#include "model/MeasurementSession.h"
#include "probe/SimulatedDurIra.h"
#include "windows/frame/DesignScale.h"
#include "windows/frame/WorkingWindow.h"
#include "windows/main/MainWindow.h"
#include "windows/probe/ConnectionTestWindow.h"
#include "windows/recording/HourPage.h"
#include "windows/recording/RecordingWindow.h"
#include "windows/recording/StatisticsPanel.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>
#include <memory>

using namespace orma;

namespace {

// The states the test can bring the main window to. A new one needs a row in the data function and
// a case in the test's switch, otherwise it is not reached or the window stays on the connection
// test.
enum class Window {
    Connection,
    ConnectionTested,
    Display,
    Recording,
    // The statistics panel open over a recording across midnight, one run per tab.
    StatisticsBuildingBiology,
    StatisticsSwiss,
    RecordingRunning,  // with its time left on the title bar
    RecordingFinished, // with "Aufzeichnung beendet" there
    Grid,
    Calibration,
    Diagnosis
};

// Names a widget in a failure message by its path below the working window, built from the inside
// out. A label without an object name in a frame called "box" gives "/box/QLabel".
QString describe(const QWidget* w) {
    QString path;
    for (const QWidget* p = w; p && !qobject_cast<const WorkingWindow*>(p); p = p->parentWidget())
        path.prepend(QLatin1Char('/') + (p->objectName().isEmpty()
                                             ? QString::fromLatin1(p->metaObject()->className())
                                             : p->objectName()));
    return path;
}

// The text as it shows: blanks at the end of a line show nothing.
QString plain(QString text) {
    // Markup takes no room on the screen, so rich text is reduced to the words it shows before
    // anything is measured.
    if (Qt::mightBeRichText(text)) {
        QTextDocument doc;
        doc.setHtml(text);
        text = doc.toPlainText();
    }
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
    return lines.join(QLatin1Char('\n'));
}

// Widgets whose parts their owner places (a combo box's list, a slider's handle).
bool insideComposite(const QWidget* w, const QWidget* top) {
    // The search starts at the parent: a combo box itself is still checked, only the widgets
    // inside it are left out.
    for (const QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractScrollArea*>(p) ||
            qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QAbstractSlider*>(p) ||
            qobject_cast<const QAbstractButton*>(p) || qobject_cast<const QLineEdit*>(p))
            return true;
    return false;
}

// A line of text may lose at most one pixel row of its descent before it looks cut.
constexpr qreal SpareRow = 1.0;

// What a widget shows: for a label its text (its empty margin may run under a neighbour).
QRect shownRect(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        // Labels that are empty or show a picture have no text to measure and count with their
        // full geometry below.
        if (!label->text().trimmed().isEmpty() && label->pixmap().isNull()) {
            const QFontMetricsF fm(w->font());
            const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
            const QRect inside =
                fm.boundingRect(label->contentsRect(), flags, plain(label->text())).toAlignedRect();
            // Cut to the label, since text larger than its label is for textProblem() to report.
            // The shift turns label coordinates into the parent's, the same as geometry() gives.
            return inside.intersected(label->rect()).translated(label->pos());
        }
    }
    return w->geometry();
}

// Why the text does not fit, or an empty string.
QString textProblem(const QWidget* w) {
    // All sizes are in Qt's logical pixels. Widths may exceed the room by half a pixel, which
    // absorbs fractions from measuring at a scale of 1.5; heights may exceed it by SpareRow.
    const QFontMetricsF fm(w->font());
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        const QString text = plain(label->text());
        if (text.trimmed().isEmpty())
            return {};
        QRectF room = label->contentsRect();
        // contentsRect() does not take off a label's own margin, so that is done here on all four
        // sides.
        const int m = label->margin();
        room.adjust(m, m, -m, -m);
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        // With word wrap the text is broken to the width of the room, so a text that is too long
        // shows up as too much height; a single word wider than the room still shows up as width.
        const QRectF need = fm.boundingRect(room, flags, text);
        if (need.width() > room.width() + 0.5 || need.height() > room.height() + SpareRow)
            return QStringLiteral("needs %1 x %2, has %3 x %4")
                .arg(need.width())
                .arg(need.height())
                .arg(room.width())
                .arg(room.height());
        return {};
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        QString text = button->text();
        // The ampersand only marks the shortcut letter and takes no width.
        text.remove(QLatin1Char('&'));
        if (text.trimmed().isEmpty())
            return {};
        qreal need = 0;
        // horizontalAdvance() knows nothing of line breaks, so a caption of several lines is
        // measured line by line and the widest one counts.
        for (const QString& line : text.split(QLatin1Char('\n')))
            need = qMax(need, fm.horizontalAdvance(line));
        if (!button->icon().isNull())
            need += button->iconSize().width() + 4;
        // Check boxes and radio buttons draw their indicator and a gap before the text, and the
        // style in use decides how wide both are.
        if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
            need += w->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                    w->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
        else
            need += 4; // the button's own frame
        // One break makes two lines: at a font height of 15 they need 30, and a button 29 high
        // still passes because of the spare row.
        const qreal lines = text.count(QLatin1Char('\n')) + 1;
        if (need > w->width() + 0.5 || fm.height() * lines > w->height() + SpareRow)
            return QStringLiteral("needs %1 x %2, has %3 x %4")
                .arg(need)
                .arg(fm.height() * lines)
                .arg(w->width())
                .arg(w->height());
        return {};
    }
    if (const auto* box = qobject_cast<const QComboBox*>(w)) {
        if (box->currentText().isEmpty())
            return {};
        QStyleOptionComboBox option;
        option.initFrom(box);
        // The style lays out the text field differently for an editable box, and initFrom() fills
        // in only what all widgets share.
        option.editable = box->isEditable();
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                         QStyle::SC_ComboBoxEditField, box);
        // Only the entry shown is measured; longer entries in the list go unnoticed until one of
        // them is current.
        const qreal need = fm.horizontalAdvance(box->currentText());
        if (need > field.width() + 0.5 || fm.height() > field.height() + SpareRow)
            return QStringLiteral("needs %1 x %2, field %3 x %4")
                .arg(need)
                .arg(fm.height())
                .arg(field.width())
                .arg(field.height());
        return {};
    }
    if (const auto* bar = qobject_cast<const QProgressBar*>(w)) {
        // text() is the bar's format with its placeholders already filled in, so this measures
        // what is drawn at the moment.
        const qreal need = fm.horizontalAdvance(bar->text()) + 8;
        if (need > bar->width() + 0.5 || fm.height() > bar->height() + SpareRow)
            return QStringLiteral("needs %1 x %2, has %3 x %4")
                .arg(need)
                .arg(fm.height())
                .arg(bar->width())
                .arg(bar->height());
        return {};
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        // A line edit keeps its text a little away from its frame: 2 pixels at the sides, 1 above
        // and below.
        const QRect room = edit->contentsRect().adjusted(2, 1, -2, -1);
        const qreal need = fm.horizontalAdvance(edit->text());
        if (need > room.width() + 0.5 || fm.height() > room.height() + SpareRow)
            return QStringLiteral("needs %1 x %2, has %3 x %4")
                .arg(need)
                .arg(fm.height())
                .arg(room.width())
                .arg(room.height());
    }
    // Reached by a line edit that fits and by every kind of widget not handled above.
    return {};
}

// Decides which widgets have their font size and text checked. It must know the same kinds as
// textProblem(): one handled only there would never be measured.
bool showsText(const QWidget* w) {
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return !l->text().trimmed().isEmpty();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return !b->text().trimmed().isEmpty();
    if (const auto* c = qobject_cast<const QComboBox*>(w))
        return !c->currentText().isEmpty();
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return !e->text().isEmpty();
    if (const auto* p = qobject_cast<const QProgressBar*>(w))
        return !p->text().isEmpty();
    return false;
}

} // namespace

// Lets the enum be a column of the test data. It stands at global scope because the macro
// specialises a Qt template there.
Q_DECLARE_METATYPE(Window)

class TestLayout : public QObject {
    Q_OBJECT

private slots:
    // Makes 85 rows: 11 windows in 5 languages without limits are 55, and 3 windows with 2 limit
    // sets in 5 languages are 30 more.
    void everyTextFitsAt150Percent_data() {
        QTest::addColumn<Window>("window");
        QTest::addColumn<int>("language");
        // A limit set chosen and a measurement under way: the verdicts, the maximum and the
        // resultant's bar on the limits' scale are shown too.
        QTest::addColumn<int>("limits");
        const std::pair<const char*, Window> windows[] = {
            {"connection", Window::Connection},
            {"connection tested", Window::ConnectionTested},
            {"display", Window::Display},
            {"recording", Window::Recording},
            {"statistics, building biology", Window::StatisticsBuildingBiology},
            {"statistics, Switzerland", Window::StatisticsSwiss},
            {"recording running", Window::RecordingRunning},
            {"recording finished", Window::RecordingFinished},
            {"grid", Window::Grid},
            {"calibration", Window::Calibration},
            {"diagnosis", Window::Diagnosis}};
        // The index into this list also picks the language file in the test and becomes
        // app.LanguageIndex, so the three must agree on the order.
        const char* languages[] = {"German", "English", "French", "Spanish", "Italian"};
        // The statistics rows carry no limit set here either; their case in the test chooses one
        // itself, and so they skip the later step that starts a measurement.
        for (const auto& [name, window] : windows)
            for (int language = 0; language < 5; ++language)
                QTest::addRow("%s, %s", name, languages[language])
                    << window << language << int(LimitSet::None);
        // The longest class names: a single-value set's "above ... (source)".
        for (Window window : {Window::Display, Window::Recording, Window::Grid})
            for (int limits : {int(LimitSet::BuildingBiology), int(LimitSet::SwissInstallation)})
                for (int language = 0; language < 5; ++language)
                    QTest::addRow("%s measuring with limits %d, %s",
                                  window == Window::Display     ? "display"
                                  : window == Window::Recording ? "recording"
                                                                : "grid",
                                  limits, languages[language])
                        << window << language << limits;
    }

    void everyTextFitsAt150Percent() {
        QFETCH(Window, window);
        QFETCH(int, language);
        QFETCH(int, limits);
        // Guards all that follows: without the scale factor from main() the sizes would be those
        // of another screen. At 1.5 a screen of 1920 x 1080 leaves 1280 x 720 logical pixels.
        QCOMPARE(qApp->devicePixelRatio(), 1.5);

        test::MainWindowParts parts;
        AppState& app = parts.app;
        TextTableData texts{};
        const char* files[] = {"ORMA.DE", "ORMA.EN", "QOLAN.FR", "QOLAN.SP", "QOLAN.IT"};
        const QString file =
            test::sourceDir() + QStringLiteral("/lang/") + QLatin1String(files[language]);
        QVERIFY(!LoadLanguage(file, texts).error);
        // Texts, data folder and limits are set before the main window is made, because widgets
        // such as StatisticsPanel take their texts in the constructor and keep them.
        ActivateLanguage(texts, app.TextTable);
        app.LanguageIndex = static_cast<short>(language);
        app.DataFolder = parts.dir.path();
        app.Limits = {LimitSet(limits), 1000};
        MainWindow main(parts.services(), {});
        main.show();
        // Measuring makes sense only once the window is really on the screen and has its final
        // size.
        QVERIFY(QTest::qWaitForWindowExposed(&main));

        // Each case starts from the connection test window and uses the buttons and menu commands
        // a user would. Command1 leads on to the display, from where imgMenu_Click(3) opens the
        // recording and imgMenu_Click(4) the grid.
        switch (window) {
        case Window::Connection:
            break;
        case Window::ConnectionTested:
            QTest::mouseClick(main.connectionTestWindow()->cmdAnschluss, Qt::LeftButton);
            break;
        case Window::Display:
            QTest::mouseClick(main.connectionTestWindow()->Command1, Qt::LeftButton);
            break;
        case Window::Recording:
            QTest::mouseClick(main.connectionTestWindow()->Command1, Qt::LeftButton);
            main.imgMenu_Click(3);
            break;
        case Window::StatisticsBuildingBiology:
        case Window::StatisticsSwiss: {
            app.Limits = {window == Window::StatisticsSwiss ? LimitSet::SwissInstallation
                                                            : LimitSet::BuildingBiology,
                          1000};
            // Ten seconds before midnight, so that the 20 ticks below run into the next day and
            // the recording touches two hours.
            parts.clock.time.setTime(QTime(23, 59, 50));
            QTest::mouseClick(main.connectionTestWindow()->Command1, Qt::LeftButton);
            main.imgMenu_Click(3);
            main.imgMenu_Click(5);
            RecordingWindow* recording = main.recordingWindow();
            QVERIFY(recording);
            // The ticks are called directly after moving the test's clock, so nothing here waits
            // for real seconds.
            for (int i = 0; i < 20; ++i) {
                parts.clock.step();
                recording->run().Timer2_Timer();
            }
            main.imgMenu_Click(6);
            QTest::mouseClick(recording->cmdStatistik, Qt::LeftButton);
            QVERIFY(recording->statistics->isVisible());
            // One row for the hour before midnight and one for the hour after it; any other count
            // means the recording did not cross midnight and the hours page is not tested as
            // intended.
            QCOMPARE(recording->statistics->hours->rows(), 2);
            break;
        }
        case Window::RecordingRunning:
        case Window::RecordingFinished: {
            QTest::mouseClick(main.connectionTestWindow()->Command1, Qt::LeftButton);
            main.imgMenu_Click(3);
            main.imgMenu_Click(5);
            RecordingRun& run = main.session().recordingRun();
            // The longest time left a recording of 2 minutes shows, or its end.
            const int ticks = window == Window::RecordingRunning ? 2 : 125;
            // Two ticks leave nearly all of the 2 minutes to go. 125 are five more than the 120
            // seconds need, and the loop ends as soon as the run stops by itself.
            for (int i = 0; i < ticks && run.running(); ++i) {
                run.Timer2_Timer();
                parts.clock.step(1);
            }
            // Checks both ways: the running case must not have ended, the finished one must have.
            QVERIFY(run.running() == (window == Window::RecordingRunning));
            break;
        }
        case Window::Grid:
            QTest::mouseClick(main.connectionTestWindow()->Command1, Qt::LeftButton);
            main.imgMenu_Click(4);
            break;
        case Window::Calibration:
            main.mnuAnwKalib_Click();
            break;
        case Window::Diagnosis:
            main.mnuTest_Click();
            break;
        }
        // Only display, recording and grid have rows with a limit set, so these are the windows
        // that get a measurement started here.
        if (limits != int(LimitSet::None)) {
            main.imgMenu_Click(5); // "Start Messung"
            MeasurementSession& session = main.session();
            for (int second = 0; second < 3; ++second) {
                parts.clock.step(1);
                if (window == Window::Display)
                    session.displayRun().Timer2_Timer();
                else if (window == Window::Recording)
                    session.recordingRun().Timer2_Timer();
            }
            // The grid gets its value from a capture, not from a timer tick.
            if (window == Window::Grid)
                session.gridRun().capture(5);
        }
        // Delivers the layout requests and repaints still queued; without it the loop below could
        // measure old geometry.
        QCoreApplication::processEvents();
        WorkingWindow* shown = main.activeWorkingWindow();
        QVERIFY(shown);
        if (limits != int(LimitSet::None)) {
            // Looked up by object name, so the same lines serve whichever of the three windows is
            // active.
            auto* verdict = shown->findChild<QLabel*>(QStringLiteral("lblVerdict"));
            QVERIFY(verdict);
            // The probe may answer on its own thread.
            QTRY_VERIFY_WITH_TIMEOUT(verdict->isVisible(), 10000);
        }

        // The available geometry leaves out areas such as a task bar, and frameGeometry() adds the
        // title bar and border to the window, so the two together tell whether the whole window
        // can be seen.
        const QRect free = main.screen()->availableGeometry();
        QVERIFY2(free.contains(main.frameGeometry()),
                 qPrintable(QStringLiteral("main window %1,%2 %3 x %4 on a free area of %5 x %6")
                                .arg(main.frameGeometry().x())
                                .arg(main.frameGeometry().y())
                                .arg(main.frameGeometry().width())
                                .arg(main.frameGeometry().height())
                                .arg(free.width())
                                .arg(free.height())));

        const qreal readable = DesignScale::readablePointSize();
        const QRect mainArea = main.rect();
        // Faults are collected and reported together at the end, so one failing row lists
        // everything wrong in that window.
        QStringList problems;
        QTabWidget* tabs = nullptr;
        if (window == Window::StatisticsBuildingBiology || window == Window::StatisticsSwiss)
            tabs = main.recordingWindow()->statistics->tabs;
        // Windows without tabs go through the loop once, with nothing to switch.
        for (int tab = 0; tab < (tabs ? tabs->count() : 1); ++tab) {
            if (tabs) {
                // Widgets on a tab that is not current are not visible and would be skipped, so
                // each tab is brought to the front and laid out first. Widgets outside the tabs
                // are checked again each time, and a fault there is listed once per tab.
                tabs->setCurrentIndex(tab);
                QCoreApplication::processEvents();
            }
            for (QWidget* w : shown->findChildren<QWidget*>()) {
                // Left out are hidden widgets, windows of their own, whose position is not
                // relative to a parent, and the inner parts of composite controls.
                if (!w->isVisible() || w->isWindow() || insideComposite(w, shown))
                    continue;
                const QWidget* parent = w->parentWidget();
                // For a label only the text shown has to lie inside the parent. The parent cannot
                // be null, as w was found below the working window. lblWindow() is exempt here and
                // in the next check.
                if (!parent->rect().contains(shownRect(w)) && w != shown->lblWindow())
                    problems << describe(w) +
                                    QStringLiteral(": %1,%2 %3 x %4 outside its parent's %5 x %6")
                                        .arg(w->x())
                                        .arg(w->y())
                                        .arg(w->width())
                                        .arg(w->height())
                                        .arg(parent->width())
                                        .arg(parent->height());
                // Stricter than the check before: the whole widget counts, a label's empty margin
                // included. mapTo() brings its corner into the main window's coordinates, however
                // deeply it is nested.
                const QRect onMain(w->mapTo(&main, QPoint(0, 0)), w->size());
                if (!mainArea.contains(onMain) && w != shown->lblWindow())
                    problems << describe(w) + QStringLiteral(": outside the main window");
                // Placed after the two position checks, so that widgets without text are still
                // tested for where they lie.
                if (!showsText(w))
                    continue;
                // The 0.01 allows for rounding in the point size. A font set in pixels reports -1
                // here and so fails too.
                if (w->font().pointSizeF() < readable - 0.01)
                    problems << describe(w) + QStringLiteral(": %1 pt, readable from %2 pt")
                                                  .arg(w->font().pointSizeF())
                                                  .arg(readable);
                const QString problem = textProblem(w);
                if (!problem.isEmpty())
                    problems << describe(w) + QStringLiteral(": text cut off, ") + problem;
            }
        }
        // An empty list passes; otherwise the message holds one line per fault, each starting with
        // the widget's path.
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
};

// Written out instead of using QTEST_MAIN, which would leave no place to set the environment
// first.
int main(int argc, char** argv) {
    // The screen as a 1920 x 1080 desktop at 150 %.
    qputenv("QT_SCALE_FACTOR", "1.5");
    // Qt reads the scale factor while the application object is being built, so setting the
    // variable any later would have no effect.
    QApplication app(argc, argv);
    TestLayout test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Layout.moc"
