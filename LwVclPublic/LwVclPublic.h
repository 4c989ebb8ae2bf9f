// Drawing routines shared by the skinned controls: an immediate repaint, a one-pixel frame in a
// skin colour over a window's edge, the parent's background behind a child, tiling a picture strip
// and shortening a text with "...". They keep no state of their own.
//
// Colours are Windows colour values (TColor): a non-negative value is 0x00BBGGRR, a negative one
// names a system colour (0xFF000000 | index), which ColorToRGB resolves through the application
// palette. The skin tables and the form descriptions are written in these values, so they are kept
// as they are and turned into a QColor only where something is drawn.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QtGlobal>

class QFontMetrics;
class QPainter;
class QWidget;

using TColor = qint32;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clGray = 0x808080;
constexpr TColor clWindowText = static_cast<TColor>(0xFF000008u);
constexpr TColor clBtnFace = static_cast<TColor>(0xFF00000Fu);

// Plain RGB of a colour value; system colours come from the application palette.
QColor ColorToRGB(TColor color);
// The colour value of an RGB colour (alpha is dropped).
TColor RGBToColor(const QColor& color);

// Paints the widget at once (the update already pending included).
void RepaintNow(QWidget* window);

// One-pixel frame along the edge of rect in outer, and when withInner one more just inside it in
// inner. The widget form paints over the widget's own painting and may be called at any time: from
// the widget's paint event (after its own painting) it paints at once, from elsewhere it lays a
// mouse-transparent frame over the widget that stays (and follows its size) until the next call.
void FrameWindow(QPainter& painter, const QRect& rect, TColor outer, TColor inner, bool withInner);
void FrameWindow(QWidget* window, TColor outer, TColor inner, bool withInner);

// Paints what the parent draws behind child (its background and its own painting, not its other
// children) into painter at the painter's origin. A positive offset widens the area to the left, so
// the painted area starts offset pixels further left.
void PaintParentBackground(QPainter& painter, const QWidget* child, QWidget* parent, int offset);

// The text when it fits into maxWidth, otherwise the first shortened form "<prefix>..." that reaches
// maxWidth (it may be up to one character wider; the caller clips). A text that cannot be shortened
// to reach the width is returned whole.
QString EllipsizeText(const QFontMetrics& metrics, const QString& text, int maxWidth);

// Lays copies of srcRect of src along dest: downwards when direction is 2, otherwise to the right.
// The last copy is cut at dest's end, not squeezed. Across the run each copy is stretched (smoothly)
// to dest's breadth when the breadths differ. Copies replace the pixels under them (no blending).
void TileBitmap(QPainter& painter, const QRect& dest, const QImage& src, int direction, const QRect& srcRect);

// The focus mark of a control the keyboard reached: a dotted one-pixel rectangle on rect (every
// other pixel of its edge), in colour.
void DrawFocusMark(QPainter& painter, const QRect& rect, TColor colour);

// Device pixels per pixel of what painter paints on: 2 on a screen scaled twice, and in a picture
// of a widget taken at twice its size, although the widget itself may say 1 there.
qreal PixelRatioOf(const QPainter& painter);

// An off-screen picture for size pixels of a control, made at ratio device pixels per pixel, so
// that text drawn into it is as sharp as text drawn on the screen; it is drawn back at size.
QImage NewBuffer(QSize size, qreal ratio, QImage::Format format);
