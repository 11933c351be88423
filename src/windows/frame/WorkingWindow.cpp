/*
 * The common base of the working windows: a title bar, a content box and an outline that appears
 * in pictures of the box, laid out in design pixels with a DesignScale for the shown size.
 * copyContentBox() and contentPicture() show the outline, render the box and hide the outline
 * again; saveContentPicture() writes that picture to a file. printPage() sends a page to the
 * printer or, while printWindowToPdf() runs, to a PDF file. placeContentBox() must come first, as
 * it lays the outline over the box. Texts, dialogs and the clock come from the main window.
 */
#include "windows/frame/WorkingWindow.h"

#include "base/AppState.h"
#include "base/UserTexts.h"
#include "common/Clock.h"
#include "common/Dialogs.h"
#include "common/SaveName.h"
#include "common/Twips.h"
#include "design/DesignFont.h"
#include "windows/frame/DesignScale.h"
#include "windows/frame/MainFrame.h"
#include "windows/frame/PictureFile.h"
#include "windows/frame/PrintPattern.h"
#include "windows/frame/WindowCapture.h"

#include <QDir>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QScopedValueRollback>

namespace orma {

WorkingWindow::WorkingWindow(MainFrame& main, const QString& objectName, QWidget* parent)
    : QWidget(parent), main_(main), lblWindow_(new QLabel(this)), shpFrame_(new QFrame(this)) {
    setObjectName(objectName);
    setAttribute(Qt::WA_StyledBackground, true);
    setFixedSize(designSize());
    lblWindow_->setObjectName(QStringLiteral("lblWindow"));
    lblWindow_->setGeometry(0, 0, tw(18375), tw(495));
    styleTitleBar(lblWindow_, 12);

    shpFrame_->setObjectName(QStringLiteral("shpFrame"));
    shpFrame_->setFrameShape(QFrame::Box);
    shpFrame_->setLineWidth(1);
    shpFrame_->setStyleSheet(QStringLiteral("QFrame#shpFrame { border: 1px solid black; "
                                            "background: transparent; }"));
    // When shown, the outline lies over the box's widgets, so it must let clicks through to them.
    shpFrame_->setAttribute(Qt::WA_TransparentForMouseEvents);
    shpFrame_->hide();
    scale_ = new DesignScale(this);
}

QSize WorkingWindow::designSize() {
    return QSize(tw(13405), tw(9720));
}

qreal WorkingWindow::designScale() const {
    return scale_->factor();
}

QSize WorkingWindow::shownDesignSize() const {
    return scale_->extent();
}

void WorkingWindow::setDesignScale(qreal factor) {
    scale_->setFactor(factor, DesignScale::readablePointSize());
}

void WorkingWindow::styleTitleBar(QLabel* label, int pointSize) {
    QFont f = label->font();
    f.setBold(true);
    f.setPointSize(pointSize);
    label->setFont(f);
    label->setAutoFillBackground(true);
    label->setStyleSheet(QStringLiteral("QLabel { background-color: #0a3d91; color: white; "
                                        "padding-left: 6px; }"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QString WorkingWindow::wrappedCaption(const QWidget* button, const QString& text) {
    // The room in design pixels, less the button's frame.
    // Measured as it is shown: with its style's font, at least at the readable size.
    const_cast<QWidget*>(button)->ensurePolished();
    QFont font = button->font();
    font.setPointSizeF(qMax(font.pointSizeF(), DesignScale::readablePointSize()));
    const int room = DesignScale::designSize(button).width() - 8;
    if (QFontMetrics(font).horizontalAdvance(text) <= room)
        return text;
    const qsizetype middle = text.size() / 2;
    qsizetype split = -1;
    // "Save the picture" has 16 characters and spaces at 4 and 8; the middle is 8, so it becomes
    // "Save the" over "picture". Of two spaces equally near the middle the earlier one wins, since
    // the comparison is strict.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char(' ') && (split < 0 || qAbs(i - middle) < qAbs(split - middle)))
            split = i;
    if (split < 0)
        return text;
    QString wrapped = text;
    wrapped[split] = QLatin1Char('\n');
    return wrapped;
}

void WorkingWindow::fitFont(QLabel* label, qreal pointSize, bool bold) {
    QFont f = designFont(pointSize, bold);
    // Shrinks in quarter points until the text fits on one line, but stops at about 6 points,
    // where a very long text may still be wider than the label.
    while (f.pointSizeF() > 6.0 && QFontMetricsF(f).horizontalAdvance(label->text()) >
                                       DesignScale::designContentsRect(label).width())
        f.setPointSizeF(f.pointSizeF() - 0.25);
    label->setFont(f);
}

void WorkingWindow::fitWrappedFont(QLabel* label, qreal pointSize, bool bold) {
    QFont f = designFont(pointSize, bold);
    const QRectF room = DesignScale::designContentsRect(label);
    const auto height = [&] {
        // The height of 1e6 is out of reach, so the width alone decides the wrapping and the
        // result is the full height the text needs.
        return QFontMetricsF(f)
            .boundingRect(QRectF(0, 0, room.width(), 1e6),
                          int(label->alignment()) | Qt::TextWordWrap, label->text())
            .height();
    };
    while (f.pointSizeF() > 5.0 && height() > room.height())
        f.setPointSizeF(f.pointSizeF() - 0.25);
    label->setFont(f);
}

void WorkingWindow::setColours(QWidget* w, const QColor& text, const QColor& background,
                               bool fill) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Window, background);
    w->setPalette(p);
    // Without autofill a plain child widget does not paint its Window colour, so `fill` false
    // leaves the background see-through.
    w->setAutoFillBackground(fill);
}

// Takes twips and converts them to design pixels. From here on the outline is the box's child, so
// Qt deletes it together with the box.
void WorkingWindow::placeContentBox(QWidget* box, int left, int top, int width, int height) {
    contentBox_ = box;
    box->setGeometry(tw(left), tw(top), tw(width), tw(height));
    // The outline lies over the content box so that a copy of the box carries it.
    shpFrame_->setParent(box);
    // The 4 pixels match what the capture leaves off at the bottom; at full height the outline's
    // lower edge would be missing from the picture.
    shpFrame_->setGeometry(0, 0, box->width(), box->height() - 4);
    shpFrame_->raise();
}

void WorkingWindow::copyContentBox() {
    QWidget* box = contentBox();
    if (!box)
        return;
    // The capture renders the box at once, so the outline needs no event turn to be drawn.
    shpFrame_->show();
    CopyBoxToClipboard(box);
    shpFrame_->hide();
}

QImage WorkingWindow::contentPicture() {
    QWidget* box = contentBox();
    if (!box)
        return {};
    shpFrame_->show();
    const QImage picture = CaptureBox(box);
    shpFrame_->hide();
    return picture;
}

bool WorkingWindow::saveContentPicture() {
    const QImage picture = contentPicture();
    if (picture.isNull())
        return false;
    const AppState& app = main_.app();
    Dialogs& dialogs = main_.dialogs();
    const QString title = app.T(907);
    // Beside the measurements, where the user looks for them.
    QString folder = app.DataFolder;
    // The subfolder is suggested when it exists. An empty DataFolder is passed on as it is, since
    // QDir would take it for the current directory.
    if (!folder.isEmpty() && QDir(folder).exists(QStringLiteral("Aufzeichnung")))
        folder = QDir(folder).filePath(QStringLiteral("Aufzeichnung"));
    const QString path =
        SaveName::ask(dialogs, title, folder, app.T(908), QStringLiteral("png"), app.T(36));
    if (path.isEmpty())
        return false;
    if (const std::optional<FileError> error =
            PictureFile::write(path, picture, lblWindow_->text().trimmed())) {
        dialogs.message(title, app.T(910) + QStringLiteral("\n\n") + describe(*error, app),
                        Dialogs::Icon::Critical);
        return false;
    }
    dialogs.message(title, app.T(909).arg(QDir::toNativeSeparators(path)),
                    Dialogs::Icon::Information);
    return true;
}

void WorkingWindow::printWindowToPdf() {
    // Puts the old value back on every way out, so a later printWindow() goes to the printer
    // again. The flag covers just this call: a printPage() started afterwards from a timer would
    // not see it.
    const QScopedValueRollback toPdf(toPdf_, true);
    printWindow();
}

QString WorkingWindow::printHeading() const {
    return PrintPattern::heading(main_.clock().now().date());
}

void WorkingWindow::printPage(const QString& heading, const QImage& picture) {
    const PrintPattern::Page page{heading, picture, lblWindow_->text().trimmed(),
                                  main_.clock().now().date()};
    PrintPattern pattern(main_.app(), main_.dialogs());
    if (toPdf_)
        pattern.printToPdf(page);
    else
        pattern.print(page);
}

void WorkingWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Resize events can come before placeContentBox() has set the box.
    if (contentBox_) {
        // The design size is needed here, as the box's current size may have been changed by
        // scaling.
        const QSize box = DesignScale::designSize(contentBox_);
        shpFrame_->setGeometry(0, 0, box.width(), box.height() - 4);
    }
}

} // namespace orma
