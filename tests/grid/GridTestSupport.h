/*
 * Gives the grid tests a parent widget with the main window's setting boxes, a filled measurement
 * and a lookup for the German texts. The functions are inline, so several test sources can include
 * the header.
 */
#pragma once

#include "FakeMainFrame.h"
#include "base/LanguageTexts.h"
#include "grid/GridFile.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QWidget>

namespace orma::test {

// Stands for the main window around the grid window: its setting boxes carry the main window's
// names, and a selection made in them reaches the fake frame's lists.
class GridHost : public QWidget {
public:
    explicit GridHost(FakeMainFrame& main) {
        using C = MainFrame::Control;
        const std::pair<C, const char*> names[] = {{C::cmbMessTyp, "cmbMessTyp"},
                                                   {C::cmbMessBereich, "cmbMessBereich"},
                                                   {C::cmbMessFilter, "cmbMessFilter"},
                                                   {C::cmbMessDT, "cmbMessDT"},
                                                   {C::cmbMessT, "cmbMessT"}};
        // Each box is filled and set before it is connected, so copying the fake's state does not
        // call select on it.
        for (const auto& [control, name] : names) {
            auto* box = new QComboBox(this);
            box->setObjectName(QLatin1String(name));
            box->addItems(main.boxes[control].entries);
            box->setCurrentIndex(main.boxes[control].index);
            // Only a reference to the frame is kept, so it must outlive the boxes. The init
            // capture is needed because C++17 lambdas cannot capture a structured binding by name.
            QObject::connect(box, &QComboBox::currentIndexChanged,
                             [&main, control = control](int i) { main.select(control, i); });
            box->hide();
        }
    }
};

// A complete measurement: nine points with numbers written with `separator`.
inline GridFileContent sampleContent(QChar separator = QLatin1Char('.')) {
    GridFileContent c;
    c.note = {QStringLiteral("05.03.24 10:11:12"), QStringLiteral("Büro 2"),
              QStringLiteral("A. Müller"), QStringLiteral("Kabel\tnah am Fenster\tund Tür")};
    c.rangeText = QStringLiteral("   200 nT");
    c.filterText = QStringLiteral("HP 50 Hz");
    // Points count from 1. For k = 1 the texts are 1.5, 1.25, 0.5 and 1.
    for (int k = 1; k <= 9; ++k) {
        const QString v = QString::number(k) + separator + QStringLiteral("5");
        c.values.setPoint(k, {v, QString::number(k) + separator + QStringLiteral("25"),
                              QStringLiteral("0") + separator + QStringLiteral("5"),
                              QStringLiteral("1")});
    }
    c.settings = {1, 2, 0, 1, 0, 0, QLatin1Char('G')};
    return c;
}

inline GridFile::Texts germanTexts() {
    // The number is used directly as an index, so it must be one the table has.
    return [](int n) { return builtinGermanTexts()[static_cast<std::size_t>(n)]; };
}

} // namespace orma::test
