#include "XImageButtonColor.h"

TXImageButtonColor::TXImageButtonColor(QWidget* parent) : TXImageButton(parent) {
    TFont font = Font();
    font.color = DefaultCaptionColor(fBlue);
    SetFont(font);
}

TXImageButtonColor::~TXImageButtonColor() = default;

void TXImageButtonColor::SetPicImageList(TXImageButtonPicList* value) {
    FPicImageList = value;
    SetButtonColor(fBlue);
}

void TXImageButtonColor::SetButtonColor(TButtonColor value) {
    if (!FPicImageList) {
        FButtonColor = value;
        return;
    }
    const QSize size = this->size();
    SetDrawSuspended(true);
    const bool captionFollowsSkin = Font().color == DefaultCaptionColor(FButtonColor);

    FButtonColor = value;
    const TXImageButtonPicList& list = *FPicImageList;
    SetPicNormal(list.Picture(value, psNormal));  // takes the new picture's size
    SetPicMouseOn(list.Picture(value, psMouseOn));
    SetPicMouseDown(list.Picture(value, psMouseDown));
    SetPicDisabled(list.Picture(value, psDisabled));
    if (captionFollowsSkin && IsButtonColor(value)) FontRef().color = DefaultCaptionColor(value);

    // Back to the button's own size; a stretching button widens the new pictures to it. A hidden
    // widget gets its resize event only when shown, so the stretch is not left waiting for it.
    resize(size);
    if (!testAttribute(Qt::WA_WState_Visible)) WindowPosChanged();

    const int margin = PicNormal().width() / 4;
    SetStretchMargins(margin, margin);
    SetDrawSuspended(false);
    Redraw();
}
