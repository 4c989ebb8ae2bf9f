/*
 * Shows a QTreeView as a flat report list whose header, once PicList is set, is painted from the
 * skin's pictures instead of the platform's. A header subclass hands its painting and mouse events
 * to the list, which keeps the pressed column, the hot column and the header mouse state, and
 * redraws through RepaintHeader. A delegate offers each cell to the custom-draw callback before
 * any default drawing. An optional TLwVclListCheckbox lives in the list's parent rather than in
 * the list, and PositionCheckbox puts it back over the section at visual position 0 after every
 * header repaint, resize, move, horizontal scroll or parent change, cutting off its left part when
 * the header is scrolled.
 */
#include "LwVclListView.h"

#include "Tahoma.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

// The list's header: its painting, mouse handling and font go through the list. A subclass of the
// header view takes the place of a hook on the header window.
class TLwVclListHeader : public QHeaderView {
public:
    // Tracking is switched on for the viewport as well because the sections' moves arrive there,
    // and HeaderMoved needs moves without a button held to track the hot column.
    explicit TLwVclListHeader(TLwVclListView* list) : QHeaderView(Qt::Horizontal, list), FList(list) {
        setMouseTracking(true);
        viewport()->setMouseTracking(true);
        setSectionsClickable(true);
        setHighlightSections(false);
        setStretchLastSection(false);
        setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

protected:
    // With a PicList the whole viewport is drawn by PaintHeader, so none of the stock section
    // painting shows.
    void paintEvent(QPaintEvent* event) override {
        if (!FList->PicList()) {
            QHeaderView::paintEvent(event);
            return;
        }
        QPainter painter(viewport());
        FList->PaintHeader(painter);
    }
    // Only a left press starts the list's pressed state; other buttons just get the stock
    // handling.
    void mousePressEvent(QMouseEvent* event) override {
        QHeaderView::mousePressEvent(event);
        if (event->button() == Qt::LeftButton) FList->HeaderPressed(event->position().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        QHeaderView::mouseMoveEvent(event);
        FList->HeaderMoved(event->position().toPoint());
    }
    // The list's state is cleared on the release of any button, so a right-button release also
    // ends a left press.
    void mouseReleaseEvent(QMouseEvent* event) override {
        FList->HeaderReleased();
        QHeaderView::mouseReleaseEvent(event);
    }
    void leaveEvent(QEvent* event) override {
        FList->HeaderLeft();
        QHeaderView::leaveEvent(event);
    }
    // This and leaveEvent can both report one leave; HeaderLeft returns early once nothing is set,
    // so the second report does not repaint again.
    bool viewportEvent(QEvent* event) override {
        // Leaving is reported to the viewport, where the sections are.
        if (event->type() == QEvent::Leave) FList->HeaderLeft();
        return QHeaderView::viewportEvent(event);
    }

private:
    TLwVclListView* FList;
};

// Hands every cell to the owner's painting first.
class TLwVclListDelegate : public QStyledItemDelegate {
public:
    explicit TLwVclListDelegate(TLwVclListView* list) : QStyledItemDelegate(list), FList(list) {}
    // The painter is saved and restored around the callback so pen, font or clip changes it makes
    // do not reach the default drawing; the callback skips that drawing by setting defaultDraw to
    // false.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        bool defaultDraw = true;
        if (FList->FOnCustomDrawSubItem) {
            painter->save();
            FList->FOnCustomDrawSubItem(FList, *painter, option, index, defaultDraw);
            painter->restore();
        }
        if (defaultDraw) QStyledItemDelegate::paint(painter, option, index);
    }

private:
    TLwVclListView* FList;
};

TLwVclListView::TLwVclListView(QWidget* parent) : QTreeView(parent) {
    // -1 in every slot means no column shows a sort image until SetSortImageIndex gives it one.
    std::fill(std::begin(FSortImage), std::end(FSortImage), -1);
    FHeadHeightFont = TahomaTFont(-11, false, clWindowText);
    // A report list: no tree decoration, whole rows selected, nothing edited in place.
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Two pixels of frame: the border colour outside, the list's background inside.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(2);
    // The header takes FHeadHeightFont, so its height follows that font and not the skin's caption
    // font.
    FHeader = new TLwVclListHeader(this);
    setHeader(FHeader);
    FHeader->setFont(FHeadHeightFont.font);
    setItemDelegate(new TLwVclListDelegate(this));
}

TLwVclListView::~TLwVclListView() = default;

void TLwVclListView::SetPicList(TLwVclScrollbarPicList* value) {
    FPicList = value;
    if (value) {
        // Corners are replaced only by non-null pictures, so a list without them keeps the
        // previous corners; they are taken without the style number, so SetPicstyle does not
        // change them.
        if (!value->PicHeaderLeftNormal1().isNull()) FCornerLeft = value->PicHeaderLeftNormal1();
        if (!value->PicHeaderRightNormal1().isNull()) FCornerRight = value->PicHeaderRightNormal1();
    }
    update();
    RepaintHeader();
}

void TLwVclListView::SetBorderColor(TColor value) {
    FBorderColor = value;
    RepaintNow(this);
}

// Out-of-range styles leave everything unchanged; rows are updated later, while the frame and
// header are repainted at once.
void TLwVclListView::SetPicstyle(int value) {
    if (value < 1 || value > kSkinCount) return;
    FPicstyle = value;
    viewport()->update();
    RepaintNow(this);  // the border
    RepaintHeader();
}

void TLwVclListView::SetHeadHeightFont(const TFont& value) {
    FHeadHeightFont = value;
    // The header's height follows this font; captions are drawn in MyFont<n>.
    FHeader->setFont(value.font);
    RepaintHeader();
}

void TLwVclListView::SetCheckboxLeft(int value) {
    FCheckboxLeft = value;
    PositionCheckbox();
}

void TLwVclListView::SetStatueInterval(int value) {
    FStatueInterval = value;
    RepaintHeader();
}

void TLwVclListView::SetTextInterval(int value) {
    FTextInterval = value;
    RepaintHeader();
}

void TLwVclListView::SetSortInterval(int value) {
    FSortInterval = value;
    RepaintHeader();
}

void TLwVclListView::SetnInterval(int value) {
    FnInterval = value;
    RepaintHeader();
}

void TLwVclListView::SetHeaderupIntervar(int value) {
    FHeaderupIntervar = value;
    RepaintHeader();
}

void TLwVclListView::SetStatueCheckbox(TLwVclListCheckbox* value) {
    if (FCheckbox && FCheckbox != value) FCheckbox->Setparentdc(nullptr);
    FCheckbox = value;
    if (value) {
        if (parentWidget()) value->setParent(parentWidget());
        value->Setparentdc(FHeader->viewport());
        PositionCheckbox();
    }
}

void TLwVclListView::SetMyVisible(bool value) {
    FMyVisible = value;
    // A list without a parent is not shown as a window of its own.
    if (parentWidget() || !value) setVisible(value);
    // The check box follows the flag even when the list itself is not shown; PositionCheckbox also
    // hides the box while the flag is false.
    if (FCheckbox) FCheckbox->setVisible(value);
}

void TLwVclListView::SetHaveAngle(bool value) {
    FHaveAngle = value;
    RepaintHeader();
}

void TLwVclListView::SetSortImageIndex(int column, int image) {
    // Columns outside 0 to kSortColumns - 1 are ignored here and read back as -1.
    if (column < 0 || column >= kSortColumns) return;
    FSortImage[column] = image;
    RepaintHeader();
}

int TLwVclListView::SortImageIndex(int column) const {
    return column >= 0 && column < kSortColumns ? FSortImage[column] : -1;
}

int TLwVclListView::HeaderHeight() const { return FHeader->height(); }

TColor TLwVclListView::FrameColour() const { return FPicList ? FPicList->BorderColor(FPicstyle) : FBorderColor; }

QString TLwVclListView::ColumnCaption(int column) const {
    return model() ? model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() : QString();
}

// Only the horizontal bits of the column's TextAlignmentRole count; no model, no value or no
// horizontal bit gives left. AlignRight | AlignVCenter, for example, gives AlignRight.
Qt::Alignment TLwVclListView::ColumnAlignment(int column) const {
    const QVariant align = model() ? model()->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole) : QVariant();
    const Qt::Alignment horizontal = Qt::Alignment(align.toInt()) & Qt::AlignHorizontal_Mask;
    return horizontal ? horizontal : Qt::AlignLeft;
}

// The box is placed before the synchronous repaint so that its position matches the header just
// painted, then updated because it paints the header behind itself.
void TLwVclListView::RepaintHeader() {
    PositionCheckbox();
    FHeader->viewport()->repaint();
    if (FCheckbox) FCheckbox->update();
}

// Coordinates are the header viewport's; sectionViewportPosition already subtracts the horizontal
// scroll, so the left edge can be negative.
QRect TLwVclListView::ItemRect(int logical) const {
    return QRect(FHeader->sectionViewportPosition(logical), 0, FHeader->sectionSize(logical), FHeader->height());
}

// Sections are tried in visual order with their right edge included, so a point on the boundary
// between two sections goes to the left one. Hidden sections are skipped, and anything off the
// header's height gives -1.
int TLwVclListView::HeaderHitTest(const QPoint& point) const {
    if (point.y() < 0 || point.y() > HeaderHeight()) return -1;
    for (int visual = 0; visual < FHeader->count(); ++visual) {
        const int logical = FHeader->logicalIndex(visual);
        if (FHeader->isSectionHidden(logical)) continue;
        const QRect r = ItemRect(logical);
        if (point.x() >= r.left() && point.x() <= r.left() + r.width() && point.y() <= r.height()) return logical;
    }
    return -1;
}

// Sections are drawn into a buffer in visual order, and lastRight ends up at the right edge of the
// last visible one.
void TLwVclListView::PaintHeader(QPainter& painter) const {
    if (!FPicList) return;
    const QSize size = FHeader->viewport()->size();
    // At the resolution the header is shown at, so that the captions are as sharp as the rows'.
    QImage bitmap = NewBuffer(size, PixelRatioOf(painter), QImage::Format_RGB32);
    bitmap.fill(palette().color(QPalette::Button));
    QPainter bp(&bitmap);
    const TFont& font = FPicList->MyFont(FPicstyle);
    bp.setFont(font.font);
    bp.setPen(ColorToRGB(font.color));
    int lastRight = 0;
    for (int visual = 0; visual < FHeader->count(); ++visual) {
        const int logical = FHeader->logicalIndex(visual);
        if (FHeader->isSectionHidden(logical)) continue;
        const QRect r = ItemRect(logical);
        PaintHeaderItem(bp, r, logical);
        lastRight = r.left() + r.width();
    }
    // Right of the last column the normal strip (the disabled one in a disabled list) fills the rest.
    const QImage& fill = isEnabled() ? FPicList->PicHeaderBGNormal(FPicstyle) : FPicList->PicHeaderBGDisable(FPicstyle);
    if (lastRight < size.width() && !fill.isNull()) {
        TileBitmap(bp, QRect(lastRight, 0, size.width() - lastRight, size.height()), fill, 1, fill.rect());
    }
    // The right corner stays at the viewport's right edge, while the left one starts at -offset
    // and so scrolls away with the first column; both are stretched to the header's height.
    if (FHaveAngle) {
        bp.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!FCornerRight.isNull()) {
            bp.drawImage(QRect(size.width() - FCornerRight.width(), 0, FCornerRight.width(), size.height()),
                         FCornerRight);
        }
        if (!FCornerLeft.isNull()) {
            const int left = -FHeader->offset();
            bp.drawImage(QRect(left, 0, FCornerLeft.width(), size.height()), FCornerLeft);
        }
    }
    bp.end();
    painter.drawImage(0, 0, bitmap);
}

// Background priority: a disabled list gets the disabled strip, then the hot column while nothing
// is pressed, then the pressed column only while the pointer is still on it. Hot and pressed
// sections drop the separator.
void TLwVclListView::PaintHeaderItem(QPainter& painter, const QRect& rect, int column) const {
    const int n = FPicstyle;
    const QFont& font = painter.font();
    const QFontMetrics metrics(font);
    const int th = CellHeight(font);
    // The caption's cell is centred with FHeaderupIntervar moving it down by half that value:
    // height 24, cell 14, interval 2 gives (24 - 14 + 2) / 2 = 6.
    const int ty = (rect.height() - th + FHeaderupIntervar) / 2;
    bool separator = true;
    bool pressed = false;

    const QImage* background = &FPicList->PicHeaderBGNormal(n);
    if (!isEnabled()) {
        background = &FPicList->PicHeaderBGDisable(n);
    } else if (FPressedColumn < 0) {
        if (column == FHotColumn) {
            background = &FPicList->PicHeaderBGOver(n);
            separator = false;
        }
    } else if (column == FPressedColumn && FHeaderMouseState == hmPressed) {
        background = &FPicList->PicHeaderBGDown(n);
        pressed = true;
        separator = false;
    }
    if (!background->isNull()) TileBitmap(painter, rect, *background, 1, background->rect());

    const QImage& split = FPicList->PicSplit(n);
    if (separator && !split.isNull()) {
        painter.drawImage(rect.left() + rect.width() - split.width(), rect.top() + (rect.height() - split.height()) / 2,
                          split);
    }

    const QString caption = ColumnCaption(column);
    // reserve is the caption's minimum distance from the section's left edge; rightLimit is where
    // the caption must stop.
    int reserve = FnInterval;
    int rightLimit = rect.left() + rect.width() - FnInterval;
    const int image = SortImageIndex(column);
    if (image >= 0 && image < FHeadImgSort.size() && !FHeadImgSort.at(image).isNull()) {
        const QImage& sort = FHeadImgSort.at(image);
        // The sort image sits FnInterval in from the right edge but never left of the reserve. For
        // a section at 0 with width 100, FnInterval 4 and an 8-pixel image, x is 88, and the
        // caption then stops FSortInterval left of 88.
        const int x = std::max(rect.left() + rect.width() - FnInterval - sort.width(), rect.left() + reserve);
        painter.drawImage(x, rect.top() + (rect.height() - sort.height() + FHeaderupIntervar) / 2, sort);
        rightLimit = x - FSortInterval;
    }
    const int captionWidth = metrics.horizontalAdvance(caption);
    const Qt::Alignment align = ColumnAlignment(column);
    int left = 0;
    if (align & Qt::AlignHCenter) {
        reserve += FTextInterval;
        const int c = (rect.width() - captionWidth) / 2 + (pressed ? FHeaderDownX : 0);
        left = rect.left() + std::max(c, reserve);
    } else if (align & Qt::AlignRight) {
        if (pressed) {
            reserve += FTextInterval + FHeaderDownX;
            left = rightLimit - captionWidth;
        } else {
            reserve += FTextInterval;
            left = rightLimit - captionWidth - FHeaderDownX;
        }
        left = std::max(left, rect.left() + reserve);
    } else {
        // In column 0 with a check box the caption starts after the box's picture and
        // FStatueInterval, so it never runs under the box.
        if (column == 0 && FCheckbox) reserve += FCheckbox->PictureSize().width() + FStatueInterval;
        reserve += FTextInterval;
        left = rect.left() + reserve + (pressed ? FHeaderDownX : 0);
    }
    const QString text = EllipsizeText(metrics, caption, rightLimit - left);
    const int top = rect.top() + ty + (pressed ? FHeaderDownY : 0);
    // The caption's cell starts at top; clipped at the right limit.
    painter.save();
    // The clip width is kept at zero or above, so a section too narrow for any caption draws
    // nothing.
    painter.setClipRect(QRect(left, top, std::max(0, rightLimit - left), th));
    painter.drawText(left, top + CellAscent(font), text);
    painter.restore();
}

void TLwVclListView::PositionCheckbox() {
    if (!FCheckbox) return;
    if (!FMyVisible) {
        FCheckbox->hide();
        return;
    }
    // Both the box's top and its left limit are measured inside the list's frame; the list's own
    // position is added because the box lives in the list's parent.
    const int inset = frameWidth();
    const int logical0 = FHeader->count() > 0 ? FHeader->logicalIndex(0) : -1;
    // Without sections the box keeps its last place.
    if (logical0 < 0) return;
    const QRect item = ItemRect(logical0);
    const QSize picture = FCheckbox->PictureSize();
    // Coordinates in the list's parent, where the box lives.
    const int dx = x() + FHeader->x();
    const int top0 = y() + inset;
    const int top = top0 + (item.height() - picture.height() + FHeaderupIntervar) / 2;
    int left = dx + item.left() + FnInterval;
    int cut = 0;
    const int limit = x() + inset + FCheckboxLeft;
    // When the scrolled header puts the picture left of the limit, the box starts at the limit and
    // its Offset cuts as many pixels off the picture: limit 12 and left 5 give cut 7, and the box
    // is 7 pixels narrower.
    if (left < limit) {
        cut = limit - left;
        left = limit;
    }
    int right = left + picture.width() - cut;
    // The box never reaches past the section's right edge less FnInterval.
    right = std::min(right, dx + item.left() + item.width() - FnInterval);
    const QRect wanted(left, top, std::max(0, right - left), picture.height());
    // RepaintHeader calls this on every repaint, and SetOffset repaints the box, so nothing is set
    // while the place and cut are unchanged.
    if (FCheckbox->geometry() == wanted && FCheckbox->Offset() == cut && FCheckbox->isVisible()) return;
    FCheckbox->SetOffset(cut);
    FCheckbox->setGeometry(wanted);
    FCheckbox->show();
    FCheckbox->raise();
}

void TLwVclListView::HeaderPressed(const QPoint& p) {
    FHeaderMouseState = hmPressed;
    // A press that misses every section leaves FPressedColumn at -1, so no section shows the down
    // picture.
    FPressedColumn = HeaderHitTest(p);
    RepaintHeader();
}

// While pressed, the down picture shows only as long as the pointer is over the pressed column and
// comes back when it returns; hot tracking happens only when nothing is pressed and Themed()
// holds.
void TLwVclListView::HeaderMoved(const QPoint& p) {
    FHeaderPointer = p;
    const int c = HeaderHitTest(p);
    if (FPressedColumn >= 0 && c == FPressedColumn) {
        FHeaderMouseState = hmPressed;
    } else if (FPressedColumn < 0 && Themed()) {
        FHotColumn = c;
        FHeaderMouseState = hmHot;
    } else {
        FHeaderMouseState = hmNone;
    }
    RepaintHeader();
}

void TLwVclListView::HeaderReleased() {
    FHeaderMouseState = hmNone;
    FPressedColumn = -1;
    FHotColumn = -1;
    RepaintHeader();
}

void TLwVclListView::HeaderLeft() {
    // Nothing is repainted when there is no state to clear.
    if (FPressedColumn < 0 && FHotColumn < 0 && FHeaderMouseState == hmNone) return;
    FPressedColumn = -1;
    FHotColumn = -1;
    FHeaderMouseState = hmNone;
    RepaintHeader();
}

bool TLwVclListView::event(QEvent* event) {
    // The base painting goes first; the frame is then drawn on the list widget itself, in the
    // frame area around the viewport.
    const bool result = QTreeView::event(event);
    if (event->type() == QEvent::Paint) {
        // The list's own frame area: a ring in the border colour, one in the background inside it.
        QPainter painter(this);
        FrameWindow(painter, rect(), FrameColour(), RGBToColor(palette().color(QPalette::Base)), true);
    } else if (event->type() == QEvent::EnabledChange) {
        RepaintHeader();
    } else if (event->type() == QEvent::ParentChange && FCheckbox && parentWidget()) {
        FCheckbox->setParent(parentWidget());
        PositionCheckbox();
    }
    return result;
}

void TLwVclListView::scrollContentsBy(int dx, int dy) {
    QTreeView::scrollContentsBy(dx, dy);
    // Vertical scrolling leaves the header unchanged, so only horizontal scrolling repaints it.
    if (dx != 0) RepaintHeader();  // the header follows horizontal scrolling, the check box with it
}

void TLwVclListView::resizeEvent(QResizeEvent* event) {
    QTreeView::resizeEvent(event);
    PositionCheckbox();
}

void TLwVclListView::moveEvent(QMoveEvent* event) {
    QTreeView::moveEvent(event);
    PositionCheckbox();
}
