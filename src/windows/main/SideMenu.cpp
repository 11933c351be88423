/*
 * Builds a fixed-width column of icon items below a heading button and turns mouse activity on the
 * icons into one item-number signal. The constructor creates the widgets for each item and files
 * them under the item's number; the enabling and highlighting methods reach them by that number.
 * Each icon sends its events through this widget's event filter, which lights the highlight or
 * emits the click. Mouse moves over the remaining area arrive in the widget's own move handler,
 * which clears the highlights.
 */
#include "windows/main/SideMenu.h"

#include "common/Twips.h"
#include "windows/frame/SvgPixmap.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace orma {

namespace {

// Only this width passes through tw(); the item and icon sizes below are used directly as widget
// units.
constexpr int PanelWidth = 1830;
constexpr int ItemHeight = 96;
constexpr int IconSize = 44;
constexpr int StartIconSize = 56; // "Start Messung" is the larger icon

// Indexed by item number, which starts at 1, so slot 0 is an unused null.
const char* const IconFiles[7] = {nullptr,
                                  ":/img/menu-display.svg",
                                  ":/img/menu-shortrec.svg",
                                  ":/img/menu-recording.svg",
                                  ":/img/menu-grid.svg",
                                  ":/img/menu-start.svg",
                                  ":/img/menu-stop.svg"};

} // namespace

SideMenu::SideMenu(QWidget* parent) : QWidget(parent), Command1_(new QPushButton(this)) {
    setObjectName(QStringLiteral("Picture4"));
    // Must come before the children are placed, since their geometry is computed from width().
    setFixedWidth(tw(PanelWidth));
    setMouseTracking(true);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("QWidget#Picture4 { background-color: #f4f6fb; "
                                 "border-right: 1px solid #c5cbd8; }"));

    Command1_->setObjectName(QStringLiteral("Command1"));
    Command1_->setGeometry(6, 6, width() - 12, 28);
    Command1_->setFocusPolicy(Qt::NoFocus);
    QFont bold = Command1_->font();
    bold.setBold(true);
    Command1_->setFont(bold);

    // The tops run 44, 140, 140, 236, 332, 440: hidden item 2 does not advance the position, so
    // item 3 takes its place. Item 5 advances by 108 instead of 96 to make up for its 12 larger
    // icon.
    int top = 44;
    for (int i = 1; i <= 6; ++i) {
        const int icon = i == 5 ? StartIconSize : IconSize;
        // Created before the icon, so it is stacked behind it and shows as a 6 wide, 4 high
        // margin.
        auto* shape = new QFrame(this);
        shape->setObjectName(QStringLiteral("shpMenu%1").arg(i));
        shape->setStyleSheet(QStringLiteral("background-color: rgb(128, 128, 255); "
                                            "border-radius: 6px;"));
        shape->setGeometry((width() - icon) / 2 - 6, top - 4, icon + 12, icon + 8);
        shape->setAttribute(Qt::WA_TransparentForMouseEvents);
        shape->hide();

        auto* img = new QLabel(this);
        img->setObjectName(QStringLiteral("imgMenu%1").arg(i));
        img->setPixmap(
            svgPixmap(QString::fromLatin1(IconFiles[i]), QSize(icon, icon), devicePixelRatioF()));
        img->setGeometry((width() - icon) / 2, top, icon, icon);
        img->setCursor(Qt::PointingHandCursor);
        img->setMouseTracking(true);
        img->installEventFilter(this);

        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("lblMenu%1").arg(i));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setWordWrap(true);
        label->setGeometry(2, top + icon + 4, width() - 4, 34);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);

        imgMenu_[static_cast<std::size_t>(i)] = img;
        lblMenu_[static_cast<std::size_t>(i)] = label;
        shpMenu_[static_cast<std::size_t>(i)] = shape;
        // Item 2 has no function in this version and stays hidden with its label.
        if (i == 2) {
            img->hide();
            label->hide();
            label->setText(QStringLiteral("Kurzzeit- aufzeichnung"));
            continue;
        }
        top += (i == 5 ? ItemHeight + 12 : ItemHeight);
    }
}

void SideMenu::setItemEnabled(int item, bool enabled) {
    // The arrays are not bounds-checked and slot 0 holds null, so other numbers must be turned
    // away here.
    if (item < 1 || item > 6)
        return;
    imgMenu(item)->setEnabled(enabled);
    lblMenu(item)->setEnabled(enabled);
}

bool SideMenu::isItemEnabled(int item) const {
    return item >= 1 && item <= 6 && imgMenu(item)->isEnabled();
}

void SideMenu::hideHighlights() {
    for (int i = 1; i <= 6; ++i)
        shpMenu(i)->hide();
}

bool SideMenu::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 1; i <= 6; ++i) {
        if (watched != imgMenu(i))
            continue;
        switch (event->type()) {
        case QEvent::Enter:
            shpMenu(i)->show();
            break;
        case QEvent::MouseMove:
            shpMenu(i)->show();
            // Consumed here: passed on, it would reach the free area and hide the highlights.
            return true;
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // The filter also sees events of disabled icons, hence the enabled check. The
            // rectangle test drops a press that was dragged off the icon before release.
            if (mouse->button() == Qt::LeftButton && imgMenu(i)->isEnabled() &&
                imgMenu(i)->rect().contains(mouse->position().toPoint()))
                emit itemClicked(i);
            return true;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SideMenu::mouseMoveEvent(QMouseEvent* event) {
    // Let pending paints finish first so the highlight does not flicker on fast moves.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // User input stays queued during the call above, so this handler is not re-entered by further
    // mouse moves.
    hideHighlights();
    QWidget::mouseMoveEvent(event);
}

} // namespace orma
