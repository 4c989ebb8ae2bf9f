#include "LwVclComboBox.h"

#include "Tahoma.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>

namespace {

// The list drops below the box, as a drop-down list does, rather than opening over the current item.
class TDropDownStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The list's rows at the box's item height.
class TItemHeightDelegate : public QStyledItemDelegate {
public:
    TItemHeightDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), FHeight(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), FHeight);
    }

private:
    int FHeight;
};

}  // namespace

TLwVclComboBox::TLwVclComboBox(QWidget* parent) : QComboBox(parent) {
    auto* style = new TDropDownStyle;
    style->setParent(this);
    setStyle(style);
    setEditable(false);
    setMaxVisibleItems(8);
    setFocusPolicy(Qt::StrongFocus);
}

TLwVclComboBox::~TLwVclComboBox() = default;

void TLwVclComboBox::SetMyButton(TLwVclButton* value) {
    if (FMyButton == value) return;
    if (FMyButton) FMyButton->removeEventFilter(this);
    FMyButton = value;
    if (!value) return;
    value->setParent(this);
    value->installEventFilter(this);
    value->show();
    PlaceButton();
}

void TLwVclComboBox::SetPicstyle(int value) {
    if (value < 1 || value > kSkinCount) return;
    FPicstyle = value;
    RepaintNow(this);
}

QStringList TLwVclComboBox::Items() const {
    QStringList items;
    for (int i = 0; i < count(); ++i) items << itemText(i);
    return items;
}

void TLwVclComboBox::SetItems(const QStringList& value) {
    clear();
    addItems(value);
}

void TLwVclComboBox::SetItemHeight(int value) {
    if (value == FItemHeight || value < 0) return;
    FItemHeight = value;
    QAbstractItemDelegate* old = itemDelegate();
    if (value > 0)
        setItemDelegate(new TItemHeightDelegate(value, this));
    else
        setItemDelegate(new QStyledItemDelegate(this));
    // The box does not delete the delegate it is given.
    if (old && old->parent() == this) old->deleteLater();
}

void TLwVclComboBox::SetColor(TColor value) {
    FColor = value;
    RepaintNow(this);
}

TColor TLwVclComboBox::BorderColour() const { return FPicList ? FPicList->BorderColor(FPicstyle) : -1; }

TColor TLwVclComboBox::TextColour() const {
    return FPicList ? FPicList->HeaderFontColor(FPicstyle) : RGBToColor(palette().color(QPalette::Text));
}

QRect TLwVclComboBox::ButtonRect() const { return QRect(width() - 1 - kArrowWidth, 1, kArrowWidth, height() - 2); }

void TLwVclComboBox::PlaceButton() {
    if (FMyButton) FMyButton->setGeometry(ButtonRect());
}

void TLwVclComboBox::resizeEvent(QResizeEvent* event) {
    QComboBox::resizeEvent(event);
    PlaceButton();
}

void TLwVclComboBox::paintEvent(QPaintEvent* event) {
    if (!FPicList) {
        QComboBox::paintEvent(event);
        return;
    }
    PlaceButton();
    QPainter painter(this);
    painter.fillRect(rect(), ColorToRGB(FColor));
    // The item area: inside the two rings, left of the arrow area.
    const QRect item(2, 2, width() - 4 - kArrowWidth - 1, height() - 4);
    QColor text = ColorToRGB(TextColour());
    if (!isEnabled()) text = palette().color(QPalette::Disabled, QPalette::Text);
    painter.setFont(font());
    painter.setPen(text);
    painter.setClipRect(item);
    DrawCellText(painter, item.left() + 1, item.top() + (item.height() - CellHeight(font())) / 2, currentText());
    painter.setClipping(false);
    if (FFocusMark.Shown(this) && !view()->isVisible() && isEnabled()) DrawFocusMark(painter, item, TextColour());
    if (!FMyButton) {
        // Without a skinned button the arrow area keeps the platform's arrow.
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = ButtonRect();
        style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
    }
    FrameWindow(painter, rect(), FPicList->BorderColor(FPicstyle), FColor, true);
}

void TLwVclComboBox::keyPressEvent(QKeyEvent* event) {
    // Enter opens the list as Space does (a drop-down list has nothing else to do with it).
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        showPopup();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TLwVclComboBox::focusInEvent(QFocusEvent* event) {
    FFocusMark.FocusIn(event->reason());
    QComboBox::focusInEvent(event);
}

void TLwVclComboBox::focusOutEvent(QFocusEvent* event) {
    FFocusMark.FocusOut(event->reason());
    QComboBox::focusOutEvent(event);
}

void TLwVclComboBox::ApplyListColours() {
    QAbstractItemView* list = view();
    QPalette pal = list->palette();
    pal.setColor(QPalette::Base, ColorToRGB(FColor));
    pal.setColor(QPalette::Window, ColorToRGB(FColor));
    if (FPicList) pal.setColor(QPalette::Text, ColorToRGB(FPicList->HeaderFontColor(FPicstyle)));
    list->setPalette(pal);
    list->setFont(font());
}

void TLwVclComboBox::showPopup() {
    ApplyListColours();
    QAbstractItemView* list = view();
    auto* container = qobject_cast<QFrame*>(list->parentWidget());
    if (container) {
        // One pixel of frame around the list, painted in the border colour below.
        container->setFrameStyle(QFrame::Box | QFrame::Plain);
        container->setLineWidth(1);
        container->setContentsMargins(0, 0, 0, 0);
    }
    list->setFrameShape(QFrame::NoFrame);
    if (!FAttached && FMyScrollbar) {
        // The skinned bar serves the list from its first opening on, for the life of the box.
        FMyScrollbar->AttachTo(list, nullptr, this);
        FAttached = true;
    }
    if (FMyButton) {
        FMyButton->SetisDown(true);
        FMyButton->SetnMousestatue(TLwVclButton::msPressed);
        RepaintNow(FMyButton);
    }
    emit OnDropDown();
    QComboBox::showPopup();
    if (container && FPicList) FrameWindow(container, FPicList->BorderColor(FPicstyle), FColor, false);
}

void TLwVclComboBox::hidePopup() {
    QComboBox::hidePopup();
    ResetButton();
    emit OnCloseUp();
}

void TLwVclComboBox::ResetButton() {
    if (!FMyButton) return;
    FMyButton->SetObjActive(true);
    FMyButton->SetisDown(false);
    FMyButton->SetnMousestatue(TLwVclButton::msNormal);
    RepaintNow(FMyButton);
}

bool TLwVclComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched != FMyButton) return QComboBox::eventFilter(watched, event);
    // The drop button opens and closes the list as the box's own arrow would; its own handling never
    // sees the left button.
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() != Qt::LeftButton) return false;
        FMyButton->SetObjActive(false);
        FMyButton->SetisDown(true);
        FMyButton->SetnMousestatue(TLwVclButton::msPressed);
        RepaintNow(FMyButton);
        // The box gets the press as a press on its own arrow, so it opens the list as after a click
        // there (and keeps the release that follows from closing it again).
        const QPointF at = FMyButton->mapTo(this, press->position());
        QMouseEvent forwarded(QEvent::MouseButtonPress, at, press->globalPosition(), press->button(), press->buttons(),
                              press->modifiers());
        QCoreApplication::sendEvent(this, &forwarded);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
        FMyButton->SetObjActive(true);
        return true;
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return false;
    }
}
