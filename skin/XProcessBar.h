// Progress of a running split or merge: a framed track with a filled part and a percentage. Track,
// fill and frame colour come from a TXProcessBarPicList for the skin colour. The bar keeps one bitmap
// and redraws it whole whenever anything that affects it changes. Assistive tools read it as a
// progress bar with its position as value.
#pragma once

#include "SkinTypes.h"
#include "XProcessBarPicList.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class TXProcessBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(TXProcessBarPicList* PicImageList READ PicImageList WRITE SetPicImageList)
    Q_PROPERTY(int Position READ Position WRITE SetPosition)
    Q_PROPERTY(int Max READ Max WRITE SetMax)
    Q_PROPERTY(Skin::TButtonColor SkinColor READ SkinColor WRITE SetSkinColor)

public:
    explicit TXProcessBar(QWidget* parent = nullptr);
    ~TXProcessBar() override;

    TXProcessBarPicList* PicImageList() const { return FPicImageList; }
    int Position() const { return FPosition; }
    int Max() const { return FMax; }
    TButtonColor SkinColor() const { return FSkinColor; }

    void SetPicImageList(TXProcessBarPicList* value);
    void SetPosition(int value);  // kept between 0 and Max
    void SetMax(int value);       // Position is not limited again
    void SetSkinColor(TButtonColor value);

    const QImage& Bitmap() const { return FBitmap; }
    TColor FrameColor() const { return FFrameColor; }

signals:
    void OnResize();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplySkinColor();
    // Draws the bar into its bitmap for the screen, and shows it.
    void Redraw();
    // Draws the bar into its bitmap at its size and ratio device pixels per pixel.
    void Draw(qreal ratio);

    int FPosition = 0;
    int FMax = 100;
    QPointer<TXProcessBarPicList> FPicImageList;  // not owned
    QImage FTrack;
    TColor FFrameColor;
    QImage FFill;
    TFont FTextFont;
    TButtonColor FSkinColor = fBlue;
    QImage FBitmap;
    QSize FBitmapSize;  // the bar's size when the bitmap was drawn
};
