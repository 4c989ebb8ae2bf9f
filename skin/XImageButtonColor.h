// The picture button whose four state pictures come from a picture list for the colour in
// ButtonColor. Every skinned button of the window is one; the skin switch sets their colour. A caption
// in the skin's default colour follows the skin, any other caption colour stays.
#pragma once

#include "XImageButton.h"
#include "XImageButtonPicList.h"

#include <QPointer>

class TXImageButtonColor : public TXImageButton {
    Q_OBJECT
    Q_PROPERTY(TXImageButtonPicList* PicImageList READ PicImageList WRITE SetPicImageList)
    Q_PROPERTY(Skin::TButtonColor ButtonColor READ ButtonColor WRITE SetButtonColor)

public:
    explicit TXImageButtonColor(QWidget* parent = nullptr);
    ~TXImageButtonColor() override;

    TXImageButtonPicList* PicImageList() const { return FPicImageList; }
    TButtonColor ButtonColor() const { return FButtonColor; }

    // Stores the list and applies blue in full.
    void SetPicImageList(TXImageButtonPicList* value);
    // Takes the colour's pictures from the list (without a list only stores the colour).
    void SetButtonColor(TButtonColor value);

private:
    QPointer<TXImageButtonPicList> FPicImageList;  // not owned; forgotten if the list goes first
    TButtonColor FButtonColor = fBlue;
};
