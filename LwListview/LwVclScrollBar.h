// A scroll bar painted entirely from a TLwVclScrollbarPicList: arrows and track from the cells of
// Pic<n>, the thumb from PicThumb<n> (n = Picstyle). Presses, auto-repeat and thumb drags become the
// standard actions of a Qt scroll bar, so valueChanged, actionTriggered and sliderMoved fire as users
// of QScrollBar expect.
//
// Attached (SetPartner, AttachTo) the bar serves a scroll area (the piece list, a combo box's drop-down
// list) as its scroll bar of its direction and mirrors the area's range, page and position.
#pragma once

#include "LwVclScrollbarPicList.h"

#include <QBasicTimer>
#include <QImage>
#include <QPointer>
#include <QScrollBar>

#include <QAbstractScrollArea>

// Request codes of the bar's parts. They are the platform's scroll request codes; where the Windows
// headers already define them as macros, those (with the same values) serve.
enum TScrollPart : int {
    SB_NONE = -1,
#ifndef SB_LINEUP
    SB_LINEUP = 0,      // first arrow (top or left)
    SB_LINEDOWN = 1,    // second arrow (bottom or right)
    SB_PAGEUP = 2,      // track between the first arrow and the thumb
    SB_PAGEDOWN = 3,    // track between the thumb and the second arrow
    SB_THUMBTRACK = 5,  // thumb
#endif
};

// The bar's own copy of its scroll state: range [nMin, nMax] of which nPage is visible, so the
// position runs from nMin to nMax - nPage + 1; nTrackPos is -1 while no thumb drag is under way.
struct TScrollState {
    int nMin = 0;
    int nMax = 0;
    unsigned nPage = 0;
    int nPos = 0;
    int nTrackPos = -1;
};

class TLwVclScrollBar : public QScrollBar {
    Q_OBJECT
    Q_PROPERTY(TLwVclScrollbarPicList* PicList READ PicList WRITE SetPicList)
    Q_PROPERTY(int Kind READ Kind WRITE SetKind)
    Q_PROPERTY(int Scrollwidth READ Scrollwidth WRITE SetScrollwidth)
    Q_PROPERTY(int ScrollBorder READ ScrollBorder WRITE SetScrollBorder)
    Q_PROPERTY(int Picstyle READ Picstyle WRITE SetPicstyle)
    Q_PROPERTY(int THUMBMINSIZE READ THUMBMINSIZE WRITE SetTHUMBMINSIZE)
    Q_PROPERTY(uint THUMBBORDER READ THUMBBORDER WRITE SetTHUMBBORDER)

public:
    enum { sbHorizontal = 0, sbVertical = 1 };
    // Part states, also the row of a part's cell.
    enum { stNormal = 0, stHover = 1, stPressed = 2, stDisabled = 3 };
    // Indexes into PartState.
    enum { ptFirstArrow = 0, ptSecondArrow = 1, ptTrackBefore = 2, ptTrackAfter = 3, ptThumb = 4 };
    // Thumb length when the page is 0 (the platform's default thumb of a 17-pixel bar).
    static constexpr int kSystemThumbLength = 17;
    static constexpr int kFirstDelay = 500;      // ms before a held part repeats
    static constexpr int kRepeatInterval = 100;  // ms between repeats

    // Horizontal, as the platform's scroll bar starts.
    explicit TLwVclScrollBar(QWidget* parent = nullptr);
    TLwVclScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);
    ~TLwVclScrollBar() override;

    TLwVclScrollbarPicList* PicList() const { return FPicList; }
    int Kind() const { return orientation() == Qt::Vertical ? sbVertical : sbHorizontal; }
    int Scrollwidth() const { return FScrollwidth; }
    int ScrollBorder() const { return FScrollBorder; }
    int Picstyle() const { return FPicstyle; }
    int THUMBMINSIZE() const { return FThumbMinSize; }
    uint THUMBBORDER() const { return FThumbBorder; }

    void SetPicList(TLwVclScrollbarPicList* value);
    void SetKind(int value);
    void SetScrollwidth(int value);
    void SetScrollBorder(int value);
    void SetPicstyle(int value);  // 1 to 5; other values are ignored
    void SetTHUMBMINSIZE(int value);
    void SetTHUMBBORDER(uint value) { FThumbBorder = value; }  // kept only; no drawing rule reads it

    // Sets range, page and position in the bar's own terms (the position is kept in range).
    void SetScrollInfo(int nMin, int nMax, unsigned nPage, int nPos);
    const TScrollState& ScrollState() const { return FState; }
    // Length along the bar's direction.
    int BarLength() const { return orientation() == Qt::Vertical ? height() : width(); }
    int PartState(int index) const { return FPartState[index]; }
    int PressedPart() const { return FPressedPart; }
    int HoverPart() const { return FHoverPart; }
    bool Dragging() const { return FDragging; }
    bool FastRepeat() const { return FFastRepeat; }
    bool RepeatPaused() const { return FRepeatPaused; }
    // An arrow or track piece is held and its repeat timer runs.
    bool Repeating() const { return FFirstTimer.isActive() || FRepeatTimer.isActive(); }

    // Rectangle of a part in the bar's coordinates; empty for an unknown part.
    QRect GetPartRect(int part) const;
    // The part under a point of the bar, SB_NONE before its start.
    int HitTest(const QPoint& point) const;

    // The bar for the other direction of the target AttachTo will serve.
    void SetPartner(TLwVclScrollBar* bar);
    TLwVclScrollBar* Partner() const { return FPartner; }
    // Makes this bar (and its partner) the scroll bars of target. listView marks a report list
    // (whose header follows horizontal scrolling by itself); popupOwner is the combo box whose
    // drop-down list target is. Returns true. The bars stay owned by the widget that owned them
    // before: they go with it, whether or not the target went first.
    bool AttachTo(QAbstractScrollArea* target, QWidget* listView = nullptr, QWidget* popupOwner = nullptr);
    QAbstractScrollArea* Target() const { return FTarget; }
    bool Attached() const { return FAttached; }
    bool TargetDestroyed() const { return FTargetDestroyed; }
    bool ListViewMode() const { return FListViewMode; }
    QWidget* PopupOwner() const { return FPopupOwner; }
    // The square between both bars of the target, painted from column 8 of Pic<n>.
    QWidget* CornerBox() const;
    // Row of the corner cell: 0 with the vertical bar on the right, 1 on the left.
    int CornerRow() const;

    // Paints the whole bar into an image of its size; a null image without PicList.
    QImage PaintBar() const;

    // Scrollwidth thick, two arrows long.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void sliderChange(SliderChange change) override;

private:
    friend class TLwVclScrollBarSlot;
    struct Geometry {
        int A, K, S;
    };
    Geometry Measure(bool forHitTest) const;
    void Init();
    void MouseMoved(const QPoint& p, bool synthetic);
    void Request(int part);
    void StopRepeat();
    void RepeatTick();
    void PaintThumb(QPainter& painter, const QRect& rect) const;
    void AttachOne(QAbstractScrollArea* target, QWidget* popupOwner, bool listView);

    QPointer<TLwVclScrollbarPicList> FPicList;  // not owned
    int FScrollwidth = 17;
    int FScrollBorder = 2;
    int FPicstyle = 1;
    int FThumbMinSize = 6;
    uint FThumbBorder = 3;

    TScrollState FState;
    int FPartState[5] = {0, 0, 0, 0, 0};
    int FPressedPart = SB_NONE;
    int FHoverPart = SB_NONE;
    bool FDragging = false;
    QPoint FDragStart;
    int FDragStartPos = 0;
    bool FFastRepeat = false;
    bool FRepeatPaused = false;
    QPoint FPointer{-1, -1};
    QBasicTimer FFirstTimer;   // the 500 ms delay
    QBasicTimer FRepeatTimer;  // then every 100 ms

    QPointer<TLwVclScrollBar> FPartner;
    QPointer<QAbstractScrollArea> FTarget;
    QPointer<QWidget> FPopupOwner;
    QPointer<QWidget> FCorner;  // owned by the target once attached
    bool FAttached = false;
    bool FTargetDestroyed = false;
    bool FListViewMode = false;
    bool FKept = false;  // a keeper deletes the bar with the widget that owned it before attaching
};
