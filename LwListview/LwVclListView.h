// A report list (columns with a header, one row per item) whose header is painted entirely from a
// TLwVclScrollbarPicList: background strips for normal, hot, pressed and disabled items, separators,
// captions in MyFont<n>, optional sort images and corner pieces. Its border is a one-pixel frame in
// the skin's border colour with a ring of the list's background inside it. The rows and the column
// captions come from the model the owner sets (captions and their alignment from its headerData);
// the rows are painted by the owner through OnCustomDrawSubItem; skinned scroll bars are attached
// from outside (TLwVclScrollBar::AttachTo).
#pragma once

#include "LwVclListCheckbox.h"
#include "LwVclScrollbarPicList.h"

#include <QHeaderView>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QStyleOptionViewItem>
#include <QTreeView>

#include <functional>

class TLwVclListView;

// Paints one cell (row index.row(), column index.column()) of the list; leaving defaultDraw true lets
// the list paint it the standard way.
using TCustomDrawSubItem =
    std::function<void(TLwVclListView* sender, QPainter& painter, const QStyleOptionViewItem& option,
                       const QModelIndex& index, bool& defaultDraw)>;
// Kept for the owner; the list never calls it.
using TNotifyUserPaint = std::function<void(QObject* sender, const QRect& rect, QPainter& painter)>;

class TLwVclListView : public QTreeView {
    Q_OBJECT
    Q_PROPERTY(TLwVclScrollbarPicList* PicList READ PicList WRITE SetPicList)
    Q_PROPERTY(int BorderColor READ BorderColor WRITE SetBorderColor)
    Q_PROPERTY(int Picstyle READ Picstyle WRITE SetPicstyle)
    Q_PROPERTY(TFont HeadHeightFont READ HeadHeightFont WRITE SetHeadHeightFont)
    Q_PROPERTY(QList<QImage> HeadImgSort READ HeadImgSort WRITE SetHeadImgSort)
    Q_PROPERTY(int CheckboxLeft READ CheckboxLeft WRITE SetCheckboxLeft)
    Q_PROPERTY(int StatueInterval READ StatueInterval WRITE SetStatueInterval)
    Q_PROPERTY(int TextInterval READ TextInterval WRITE SetTextInterval)
    Q_PROPERTY(int SortInterval READ SortInterval WRITE SetSortInterval)
    Q_PROPERTY(int nInterval READ nInterval WRITE SetnInterval)
    Q_PROPERTY(TLwVclListCheckbox* StatueCheckbox READ StatueCheckbox WRITE SetStatueCheckbox)
    Q_PROPERTY(int HeaderupIntervar READ HeaderupIntervar WRITE SetHeaderupIntervar)
    Q_PROPERTY(int HeaderDownX READ HeaderDownX WRITE SetHeaderDownX)
    Q_PROPERTY(int HeaderDownY READ HeaderDownY WRITE SetHeaderDownY)
    Q_PROPERTY(bool UserPaint READ UserPaint WRITE SetUserPaint)
    Q_PROPERTY(bool MyVisible READ MyVisible WRITE SetMyVisible)
    Q_PROPERTY(bool IsHeaderEarsebkgnd READ IsHeaderEarsebkgnd WRITE SetIsHeaderEarsebkgnd)
    Q_PROPERTY(bool isPosheader READ isPosheader WRITE SetisPosheader)
    Q_PROPERTY(bool HaveAngle READ HaveAngle WRITE SetHaveAngle)

public:
    // Header mouse states.
    enum { hmNone = 0, hmPressed = 1, hmHot = 2 };
    // Columns that can carry a sort image.
    static constexpr int kSortColumns = 256;

    explicit TLwVclListView(QWidget* parent = nullptr);
    ~TLwVclListView() override;

    TLwVclScrollbarPicList* PicList() const { return FPicList; }
    TColor BorderColor() const { return FBorderColor; }
    int Picstyle() const { return FPicstyle; }
    const TFont& HeadHeightFont() const { return FHeadHeightFont; }
    const QList<QImage>& HeadImgSort() const { return FHeadImgSort; }
    int CheckboxLeft() const { return FCheckboxLeft; }
    int StatueInterval() const { return FStatueInterval; }
    int TextInterval() const { return FTextInterval; }
    int SortInterval() const { return FSortInterval; }
    int nInterval() const { return FnInterval; }
    TLwVclListCheckbox* StatueCheckbox() const { return FCheckbox; }
    int HeaderupIntervar() const { return FHeaderupIntervar; }
    int HeaderDownX() const { return FHeaderDownX; }
    int HeaderDownY() const { return FHeaderDownY; }
    bool UserPaint() const { return FUserPaint; }
    bool MyVisible() const { return FMyVisible; }
    bool IsHeaderEarsebkgnd() const { return FIsHeaderEarsebkgnd; }
    bool isPosheader() const { return FIsPosheader; }
    bool HaveAngle() const { return FHaveAngle; }

    void SetPicList(TLwVclScrollbarPicList* value);
    void SetBorderColor(TColor value);
    void SetPicstyle(int value);  // 1 to 5; other values are ignored
    void SetHeadHeightFont(const TFont& value);
    void SetHeadImgSort(const QList<QImage>& value) { FHeadImgSort = value; }
    void SetCheckboxLeft(int value);
    void SetStatueInterval(int value);
    void SetTextInterval(int value);
    void SetSortInterval(int value);
    void SetnInterval(int value);
    void SetStatueCheckbox(TLwVclListCheckbox* value);
    void SetHeaderupIntervar(int value);
    void SetHeaderDownX(int value) { FHeaderDownX = value; }
    void SetHeaderDownY(int value) { FHeaderDownY = value; }
    void SetUserPaint(bool value) { FUserPaint = value; }
    void SetMyVisible(bool value);
    void SetIsHeaderEarsebkgnd(bool value) { FIsHeaderEarsebkgnd = value; }
    void SetisPosheader(bool value) { FIsPosheader = value; }
    void SetHaveAngle(bool value);

    // The owner's row painting and the kept user-paint handler.
    void SetOnCustomDrawSubItem(TCustomDrawSubItem handler) { FOnCustomDrawSubItem = std::move(handler); }
    void SetOnMyUserPaint(TNotifyUserPaint handler) { FOnMyUserPaint = std::move(handler); }

    // Index into HeadImgSort drawn right of a column's caption; -1 (the start) draws none.
    void SetSortImageIndex(int column, int image);
    int SortImageIndex(int column) const;

    // Header state.
    int HeaderHeight() const;
    int HeaderMouseState() const { return FHeaderMouseState; }
    int PressedColumn() const { return FPressedColumn; }
    int HotColumn() const { return FHotColumn; }
    // Visual styles are always on here, so the hot strip shows under the pointer.
    bool Themed() const { return true; }
    // The column under a point of the header, bounds included; -1 for none.
    int HeaderHitTest(const QPoint& point) const;
    // Paints the whole header (without PicList nothing) into painter at the header's origin.
    void PaintHeader(QPainter& painter) const;
    // Places the header check box over column 0 (cut at the list's inner left edge).
    void PositionCheckbox();
    // Repaints the header at once.
    void RepaintHeader();
    // The colour of the frame's outer ring.
    TColor FrameColour() const;
    // A column's caption and its alignment, as the model gives them (empty and left without one).
    QString ColumnCaption(int column) const;
    Qt::Alignment ColumnAlignment(int column) const;

protected:
    bool event(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    friend class TLwVclListHeader;
    friend class TLwVclListDelegate;
    QRect ItemRect(int logical) const;
    void PaintHeaderItem(QPainter& painter, const QRect& rect, int column) const;
    void HeaderPressed(const QPoint& p);
    void HeaderMoved(const QPoint& p);
    void HeaderReleased();
    void HeaderLeft();

    QPointer<TLwVclScrollbarPicList> FPicList;  // not owned
    TColor FBorderColor = clBlack;
    int FPicstyle = 1;
    TFont FHeadHeightFont;
    QList<QImage> FHeadImgSort;
    int FCheckboxLeft = 0;
    int FStatueInterval = 4;
    int FTextInterval = 4;
    int FSortInterval = 4;
    int FnInterval = 4;
    QPointer<TLwVclListCheckbox> FCheckbox;  // not owned
    int FHeaderupIntervar = 0;
    int FHeaderDownX = 1;
    int FHeaderDownY = 1;
    bool FUserPaint = false;
    bool FMyVisible = true;
    bool FIsHeaderEarsebkgnd = false;
    bool FIsPosheader = true;
    bool FHaveAngle = false;
    TCustomDrawSubItem FOnCustomDrawSubItem;
    TNotifyUserPaint FOnMyUserPaint;

    QHeaderView* FHeader;
    int FHeaderMouseState = hmNone;
    int FPressedColumn = -1;
    int FHotColumn = -1;
    QPoint FHeaderPointer{-1, -1};
    QImage FCornerLeft, FCornerRight;
    int FSortImage[kSortColumns];
};
