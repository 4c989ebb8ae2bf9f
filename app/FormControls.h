// The plain form controls of the window that the skin library does not provide: a label, a
// picture, a panel, and the split page's plan box with its rounded corners, inner rectangle and
// strip.
#pragma once

#include "SkinTypes.h"

#include <QImage>
#include <QLabel>
#include <QWidget>

#include <array>

// A label of plain text placed as the skinned controls place their captions: every line by its
// text cell, the first cell's top on the label's top, lines one cell height apart. A plain label
// puts the baseline by the font's typographic ascent, which for Tahoma sits a few pixels higher.
// Word wrap breaks at the label's width; alignment is left, right or centred.
class TLabel : public QLabel {
    Q_OBJECT

public:
    explicit TLabel(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The lines as shown at the label's width: the text's own lines, each broken at the width
    // when word wrap is on.
    QStringList Lines(int width) const;
};

// A picture on a form: drawn at its top left, or stretched over the whole control.
class TImage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QImage Picture READ Picture WRITE SetPicture)
    Q_PROPERTY(bool Stretch READ Stretch WRITE SetStretch)

public:
    explicit TImage(QWidget* parent = nullptr);

    const QImage& Picture() const { return FPicture; }
    bool Stretch() const { return FStretch; }
    void SetPicture(const QImage& value);
    void SetStretch(bool value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage FPicture;
    bool FStretch = false;
};

// A panel without bevel in one colour. A press on it stays with it: it does not reach the window
// below, which would take it for a press on the title area.
class TPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Color READ Color WRITE SetColor)

public:
    explicit TPanel(QWidget* parent = nullptr);

    TColor Color() const { return FColor; }
    void SetColor(TColor value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    TColor FColor = clWhite;
};

// The split page's plan box: a panel colour rounded by four 5 x 5 corner pictures, an inner
// rectangle with a white border, and behind the three figures a strip stretched between its two
// end pieces. The skin change gives it its corners and colours.
class TInfoPanel : public TPanel {
    Q_OBJECT
    Q_PROPERTY(int InnerColor READ InnerColor WRITE SetInnerColor)

public:
    // Where the inner rectangle and the strip lie, at any size of the box.
    static constexpr int kInnerMargin = 5;
    static constexpr int kStripLeft = 16, kStripTop = 85, kStripHeight = 37;

    explicit TInfoPanel(QWidget* parent = nullptr);

    TColor InnerColor() const { return FInnerColor; }
    void SetInnerColor(TColor value);
    // Top left, top right, bottom left, bottom right.
    void SetCorners(const std::array<QImage, 4>& corners);
    const std::array<QImage, 4>& Corners() const { return FCorners; }
    void SetStrip(const QImage& strip, int endWidth);

    QRect InnerRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TColor FInnerColor = clWhite;
    std::array<QImage, 4> FCorners;
    QImage FStrip;
    int FStripEnd = 10;
};
