// Anchors as the form descriptions use them: a child keeps its distance to each anchored side of
// its parent. Anchored left and right it stretches with the parent's width; anchored right only it
// moves with the right side; likewise for top and bottom. The helper watches the parent and re-lays
// every registered child from its design rectangle on each resize; a child that sizes itself to
// its content keeps its size there.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <cstdint>
#include <vector>

enum TAnchor : uint8_t {
    akLeft = 1,
    akTop = 2,
    akRight = 4,
    akBottom = 8,
    akTopLeft = akLeft | akTop,
    akTopRight = akTop | akRight,
    akBottomLeft = akLeft | akBottom,
    akBottomRight = akRight | akBottom,
    akLeftTopRight = akLeft | akTop | akRight,
    akLeftRightBottom = akLeft | akRight | akBottom,
    akTopRightBottom = akTop | akRight | akBottom,
    akAll = akLeft | akTop | akRight | akBottom,
};

class TAnchors : public QObject {
    Q_OBJECT

public:
    // designSize: the parent's size the design rectangles refer to.
    TAnchors(QWidget* parent, QSize designSize);

    // Registers child with its rectangle at design size and places it for the parent's present size.
    // A child that sizes itself to its content (a label of width 0 in the table) is only moved:
    // it keeps the size its text gives it.
    void Add(QWidget* child, const QRect& designRect, uint8_t anchors, bool sizesItself = false);
    // Moves a registered child to rect, given for the parent's present size (a layout step that
    // computes positions at run time); later resizes keep its distances from there.
    void Place(QWidget* child, const QRect& rect);
    // Where child belongs for a parent of size parentSize.
    QRect RectFor(const QWidget* child, QSize parentSize) const;
    // Re-lays every child for the parent's present size.
    void Relayout();

    QSize DesignSize() const { return FDesignSize; }

    // The rectangle of an anchored child for a parent of the given size, from its design rectangle.
    static QRect Anchored(const QRect& design, uint8_t anchors, QSize designSize, QSize parentSize);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QWidget> child;
        QRect design;
        uint8_t anchors;
        bool sizesItself;
    };
    QRect RectOf(const Entry& e, QSize parentSize) const;
    QWidget* FParent;
    QSize FDesignSize;
    std::vector<Entry> FEntries;
};
