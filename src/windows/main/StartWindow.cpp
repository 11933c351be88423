#include "windows/main/StartWindow.h"

#include "base/PlatformRequirements.h"
#include "common/Twips.h"
#include "design/DesignFont.h"
#include "windows/frame/SvgPixmap.h"

#include <algorithm>

#include <QDir>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

namespace orma {

namespace {

const char* const LanguageCaptions[StartWindow::LanguageCount] = {"Weiter", "Continue", "Continuer",
                                                                  "Continuerá", "Procedere"};

// Only German and English are offered; the other three exist but stay hidden to the right of
// the window.
constexpr int VisibleLanguages = 2;

QLabel* picture(QWidget* parent, const QString& name, const QString& resource, const QRect& box) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(box);
    label->setPixmap(svgPixmap(resource, box.size(), parent->devicePixelRatioF()));
    return label;
}

QLabel* caption(QWidget* parent, const QString& name, const QString& text, const QRect& box,
                int pointSize, const char* colour) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(box);
    label->setFont(designFont(pointSize));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QRect twips(int left, int top, int width, int height) {
    return {tw(left), tw(top), tw(width), tw(height)};
}

} // namespace

StartWindow::StartWindow(const QString& programFolder, const QString& dataFolder,
                         const TextTableData& texts, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("ORMA"));
    setWindowIcon(QIcon(svgPixmap(QStringLiteral(":/img/app.svg"), {64, 64})));
    setFixedSize(tw(7800), tw(6360));
    setFont(designFont(9));
    // The window colour shows only as the thin border around the background picture.
    setAutoFillBackground(true);
    QPalette frame = palette();
    frame.setColor(QPalette::Window, QColor(0x0a, 0x3d, 0x91));
    setPalette(frame);

    createPictures();
    createLabels(texts);
    createList(programFolder, dataFolder);
    createLanguageButtons();
    // Enter or Space choose the focused language; without a focus they would end the program.
    cmdSprache_[0]->setFocus();
    watchKeysOfChildren();

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void StartWindow::createPictures() {
    picture(this, QStringLiteral("imgHintergrund"), QStringLiteral(":/img/splash-background.svg"),
            rect().adjusted(1, 1, -1, -1));
    picture(this, QStringLiteral("imgLogo"), QStringLiteral(":/img/logo.svg"),
            twips(420, 450, 3240, 1005));
    picture(this, QStringLiteral("imgProdukt"), QStringLiteral(":/img/product.svg"),
            twips(3540, 360, 3960, 2325));
}

void StartWindow::createLabels(const TextTableData& texts) {
    const char* const text = "#26324d";
    // The labels reach up to the product picture.
    const PlatformRequirements needs = PlatformRequirements::of(texts);
    lblWindows_ = caption(this, QStringLiteral("lblWindows"), needs.system,
                          twips(420, 1800, 3120, 300), 9, text);
    lblBildschirm_ = caption(this, QStringLiteral("lblBildschirm"), needs.screen,
                             twips(420, 2100, 3120, 300), 9, text);
    lblUSB_ =
        caption(this, QStringLiteral("lblUSB"), needs.usb, twips(420, 2400, 3120, 300), 9, text);
    // Only the words react to a click, not the empty space beside them.
    lblUSB_->resize(std::min(lblUSB_->sizeHint().width(), lblUSB_->width()), lblUSB_->height());
    lblUSB_->setCursor(Qt::PointingHandCursor);

    lblVersion_ = caption(this, QStringLiteral("lblVersion"),
                          QStringLiteral("Version 3.0.0") + QString(58, QLatin1Char(' ')) +
                              QStringLiteral("300-240410"),
                          twips(420, 5820, 6960, 270), 8, "#5a6785");
    lblBuild_ = caption(this, QStringLiteral("lblBuild"), QStringLiteral("Build 21020804"),
                        twips(420, 6600, 3000, 270), 8, "#5a6785");
    lblBuild_->hide();
}

void StartWindow::createList(const QString& programFolder, const QString& dataFolder) {
    List1_ = new QListWidget(this);
    List1_->setObjectName(QStringLiteral("List1"));
    List1_->setGeometry(twips(420, 4560, 6960, 720));
    List1_->setFont(designFont(9));
    List1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List1_->setStyleSheet(QStringLiteral(
        "QListWidget { background: #ffffff; border: 1px solid #c9cdff; border-radius: 3px; "
        "padding: 6px 6px; }"
        "QListWidget QLabel { color: #3a4766; }"));
    const QStringList lines = {
        QStringLiteral("Programm:\t") + QDir::toNativeSeparators(programFolder),
        QStringLiteral("Dateien:\t\t") +
            (dataFolder.isEmpty() ? QStringLiteral("(kein Datenordner / no data folder)")
                                  : QDir::toNativeSeparators(dataFolder))};

    // A list cannot set its tab stops, and at the fixed ones the two folders would not line up.
    // So each item keeps its exact line but is shown as two aligned columns laid over it.
    const QFontMetrics metrics(List1_->font());
    int headWidth = 0;
    for (const QString& line : lines)
        headWidth = std::max(headWidth, metrics.horizontalAdvance(line.section(u'\t', 0, 0)));
    headWidth += tw(180);
    const int tailWidth = List1_->width() - headWidth - tw(360);
    for (const QString& line : lines) {
        auto* item = new QListWidgetItem(line, List1_);
        item->setForeground(Qt::transparent);
        item->setSizeHint({0, tw(255)});
        auto* row = new QWidget;
        auto* columns = new QHBoxLayout(row);
        columns->setContentsMargins(tw(45), 0, 0, 0);
        columns->setSpacing(0);
        auto* head = new QLabel(line.section(u'\t', 0, 0));
        head->setFixedWidth(headWidth);
        columns->addWidget(head);
        columns->addWidget(
            new QLabel(metrics.elidedText(line.section(u'\t', -1), Qt::ElideMiddle, tailWidth)), 1);
        List1_->setItemWidget(item, row);
    }
    List1_->setCurrentRow(-1);
    List1_->setEnabled(false);
}

void StartWindow::createLanguageButtons() {
    const QIcon next(
        svgPixmap(QStringLiteral(":/img/next.svg"), {tw(420), tw(420)}, devicePixelRatioF()));
    for (int i = 0; i < LanguageCount; ++i) {
        auto* button = new QPushButton(this);
        button->setObjectName(QStringLiteral("cmdSprache%1").arg(i));
        button->setText(QString::fromUtf8(LanguageCaptions[i]));
        button->setIcon(next);
        button->setIconSize({tw(420), tw(420)});
        button->setFont(designFont(11, true));
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral(
            "QPushButton { background: #ffffff; color: #0a3d91; border: 1px solid #0a3d91; "
            "border-radius: 6px; padding: 4px 12px; }"
            "QPushButton:hover { background: #ececff; }"
            // Enter and Space choose the focused language, so the user must see which it is.
            "QPushButton:focus { border: 3px solid #0a3d91; }"
            "QPushButton:pressed { background: #d6d6ff; }"));
        const int left = i < VisibleLanguages ? 1320 + i * 2760 : 8100 + (i - 2) * 2700;
        button->setGeometry(twips(left, 3090, 2400, 750));
        button->setVisible(i < VisibleLanguages);
        connect(button, &QPushButton::clicked, this, [this, i] { cmdSprache_Click(i); });
        cmdSprache_[i] = button;
    }
}

void StartWindow::watchKeysOfChildren() {
    // Key presses reach the window before any of its controls, whichever has the focus.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void StartWindow::cmdSprache_Click(int index) {
    choose(index);
}

void StartWindow::lblUSB_Click() {
    // Opening the main window without any language would leave every caption empty and the
    // factor file unnamed, so this way in starts in German.
    choose(0);
}

void StartWindow::choose(int index) {
    emit languageChosen(index);
    close();
}

int StartWindow::languageButtonIndex(const QObject* watched) const {
    for (int i = 0; i < LanguageCount; ++i)
        if (watched == cmdSprache_[i])
            return i;
    return -1;
}

bool StartWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // A focused button is chosen the way every button is pressed from the keyboard.
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int language = languageButtonIndex(watched);
        if (language >= 0 &&
            (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space))
            choose(language);
        else
            close();
        return true;
    }

    if (watched == lblUSB_ && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            lblUSB_->rect().contains(mouse->position().toPoint())) {
            lblUSB_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void StartWindow::keyPressEvent(QKeyEvent* event) {
    event->accept();
    close();
}

} // namespace orma
