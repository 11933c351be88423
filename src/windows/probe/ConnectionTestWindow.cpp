/*
 * Builds the connection test's form and runs the test without blocking the window. A press on
 * cmdAnschluss hands the work to the session's probe access, and the closure that work returns
 * brings the result back to showConnection, which alone fills the reply fields. The session's
 * connectionTesting flag is set before the work is handed over and cleared in showConnection, so a
 * second press in between does nothing. AppState's ConnectionTestActive lasts longer: it is set by
 * the first press, even in demo mode, and cleared when Command1 leaves the window for the current
 * working mode.
 */
#include "windows/probe/ConnectionTestWindow.h"

#include "base/AppState.h"
#include "base/UserTexts.h"
#include "common/Twips.h"
#include "model/MeasurementSession.h"
#include "probe/ConnectionTest.h"
#include "probe/DurIraLink.h"
#include "windows/frame/DesignScale.h"
#include "windows/frame/MainFrame.h"
#include "windows/frame/SvgPixmap.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orma {

namespace {

using C = MainFrame::Control;

// Positions are given in twips and turned into pixels by tw. The size of 9.75 points is
// fractional, hence setPointSizeF.
QPushButton* button(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(tw(left), tw(top), tw(width), tw(height));
    QFont f = b->font();
    f.setPointSizeF(9.75);
    b->setFont(f);
    return b;
}

// Wraps and aligns to the top, so a short message starts at the same place as one that needs
// several lines.
QLabel* boldLabel(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(tw(left), tw(top), tw(width), tw(height));
    QFont f = l->font();
    f.setPointSize(12);
    f.setBold(true);
    l->setFont(f);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

} // namespace

// Every control gets this window as its parent, so Qt deletes them with it and the raw pointers
// own nothing.
ConnectionTestWindow::ConnectionTestWindow(MainFrame& main, QWidget* parent)
    : WorkingWindow(main, QStringLiteral("frmWAnschluss"), parent) {
    const AppState& app = main.app();
    styleTitleBar(lblWindow(), 18);
    lblWindow()->setText(app.T(30));

    cmdAnschluss = button(this, "cmdAnschluss", 600, 1770, 3135, 615);
    cmdAnschluss->setText(app.T(31));
    lblInfo = new QLabel(app.T(194), this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setGeometry(tw(4050), tw(1410), tw(2745), tw(255));
    cmdAktMessLaden = button(this, "cmdAktMessLaden", 4050, 1770, 3135, 615);
    cmdAktMessLaden->setText(app.T(192));
    cmdRFMessLaden = button(this, "cmdRFMessLaden", 4050, 2430, 3135, 615);
    cmdRFMessLaden->setText(app.T(193));

    lblMsg = boldLabel(this, "lblMsg", 600, 3780, 7155, 1005);
    Label2 = boldLabel(this, "Label2", 600, 4860, 7125, 405);
    // Label2 also carries the unit's own reason (e.g. which USB ids were looked for), which can
    // need two lines.
    Label2->resize(DesignScale::designSize(Label2).width(), tw(405) * 2);
    // The four reply fields are 1215 twips wide and start 1290 apart, which leaves 75 between
    // them: the first ends at 1740 + 1215 = 2955, the second starts at 3030.
    const int lefts[4] = {1740, 3030, 4320, 5610};
    for (std::size_t i = 0; i < Text1.size(); ++i) {
        Text1[i] = new QLineEdit(this);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        Text1[i]->setGeometry(tw(lefts[i]), tw(5580), tw(1215), tw(315));
    }
    Command1 = button(this, "Command1", 2580, 6870, 3165, 615);
    Command1->setText(app.T(32));

    // The free right half shows what is being tested.
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgProduct"));
    picture->setGeometry(tw(8200), tw(1400), tw(4800), tw(4200));
    // The picture is rendered for the label's size, so the geometry has to be set first.
    picture->setPixmap(
        svgPixmap(QStringLiteral(":/img/product.svg"), picture->size(), devicePixelRatioF()));
    picture->setAlignment(Qt::AlignCenter);

    connect(cmdAnschluss, &QPushButton::clicked, this, &ConnectionTestWindow::cmdAnschluss_Click);
    connect(Command1, &QPushButton::clicked, this, &ConnectionTestWindow::Command1_Click);
    connect(cmdAktMessLaden, &QPushButton::clicked, this,
            &ConnectionTestWindow::cmdAktMessLaden_Click);
    connect(cmdRFMessLaden, &QPushButton::clicked, this,
            &ConnectionTestWindow::cmdRFMessLaden_Click);
}

void ConnectionTestWindow::cmdAnschluss_Click() {
    MainFrame& main = mainFrame();
    AppState& app = main.app();
    app.ConnectionTestActive = true;
    // Index 0 or below counts as the demo choice: only two texts are shown, and neither the probe
    // nor the session's flag is touched.
    const bool demo = main.listIndex(C::cmbMessTyp) <= 0;
    if (demo) {
        lblMsg->setText(app.T(33));
        Label2->setText(app.T(34));
        return;
    }
    // The test runs where the probe is read; a silent unit keeps the window answering.
    if (main.session().connectionTesting())
        return;
    testing_ = true;
    // Must be set before the work is handed over, or a further press could queue a second test.
    main.session().setConnectionTesting(true);
    setCursor(Qt::BusyCursor);
    // The work itself uses only the link. Everything that touches widgets lies in the closure it
    // returns, which holds its own copy of the result.
    main.session().useProbe(this, [this](DurIraLink& link) {
        const ConnectionTest::Result result = ConnectionTest::run(link, false);
        return std::function<void()>([this, result] { showConnection(result); });
    });
}

// Undoes first what the press set up (flag and busy cursor), whatever the outcome, so that the
// next test can start.
void ConnectionTestWindow::showConnection(const ConnectionTest::Result& result) {
    testing_ = false;
    mainFrame().session().setConnectionTesting(false);
    unsetCursor();
    AppState& app = mainFrame().app();
    Text1[0]->setText(result.texts[0]);
    // Without written values the other three fields keep what an earlier test put there; only the
    // first field is replaced each time.
    if (result.valuesWritten) {
        for (std::size_t i = 1; i < Text1.size(); ++i)
            Text1[i]->setText(result.texts[i]);
    }
    // An outcome without a message leaves the former text in lblMsg.
    const LangText message = ConnectionTest::message(result.outcome);
    if (!message.isEmpty())
        lblMsg->setText(describe(message, app));
    // The unit's own reason tells the user what to check; the Demo texts are not shown here.
    Label2->setText(result.outcome == ConnectionTest::Outcome::NoUnit
                        ? describe(result.unitError, app)
                        : QString());
}

void ConnectionTestWindow::Command1_Click() {
    MainFrame& main = mainFrame();
    AppState& app = main.app();
    app.ConnectionTestActive = false;
    const bool demo = main.listIndex(C::cmbMessTyp) <= 0;
    // No receiver is passed and the work captures nothing, because this window is unloaded right
    // after. The empty function returned means that nothing follows once the link is open.
    if (!demo)
        main.session().useProbe(nullptr, [](DurIraLink& link) {
            link.ensureOpen();
            return std::function<void()>();
        });
    main.unloadWindow(this);
    // From here on only the local reference to the main frame is used, no member of the window
    // just unloaded. Without a mode the display opens, as in display mode; calibration and
    // diagnosis open nothing from here.
    switch (main.session().mode()) {
    case MeasMode::None:
    case MeasMode::Display:
        main.imgMenu_Click(1);
        break;
    case MeasMode::Grid:
        main.imgMenu_Click(4);
        break;
    case MeasMode::Recording:
        main.imgMenu_Click(3);
        break;
    case MeasMode::Calibration:
    case MeasMode::Diagnosis:
        break;
    }
}

void ConnectionTestWindow::cmdAktMessLaden_Click() {
    openSaved(MeasMode::Recording);
}

void ConnectionTestWindow::cmdRFMessLaden_Click() {
    openSaved(MeasMode::Grid);
}

void ConnectionTestWindow::openSaved(MeasMode measMode) {
    mainFrame().openSavedMeasurement(measMode);
}

} // namespace orma
