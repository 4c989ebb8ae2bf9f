#include "SkinSwitch.h"

#include "DxUpdown.h"
#include "FormControls.h"
#include "MainLayout.h"
#include "Oxmire.h"
#include "XImageButtonColor.h"
#include "XProcessBar.h"
#include "frmRes.h"

#include <QEvent>
#include <QToolTip>
#include <QWidget>

namespace {

using M = TMainControls;

// In the order the remembered skin is tested at start-up.
const TSkinRow kSkins[] = {
    {"btnSkinBlue", &M::btnSkinBlue, 1, fBlue, RgbColor(155, 202, 244), RgbColor(225, 239, 252)},
    {"btnSkinRed", &M::btnSkinRed, 5, fRed, RgbColor(255, 155, 155), RgbColor(255, 225, 225)},
    {"btnSkinBlack", &M::btnSkinBlack, 3, fBlack, RgbColor(171, 171, 171), RgbColor(230, 230, 230)},
    {"btnSkinGreen", &M::btnSkinGreen, 2, fGreen, RgbColor(155, 220, 158), RgbColor(225, 244, 226)},
    {"btnSkinYellow", &M::btnSkinYellow, 4, fYellow, RgbColor(255, 206, 155), RgbColor(255, 240, 225)},
};

// What a skin change recolours, step by step.
TXImageButtonColor* M::*const kSkinButtonsFirst[] = {&M::btnMin,    &M::btnMax,      &M::btnClose, &M::btnRestore,
                                                     &M::btnFunc1,  &M::btnFunc2,    &M::btnFunc3, &M::btnFunc4,
                                                     &M::Split_btn, &M::s_cancel_btn};
TXProcessBar* M::*const kSplitBars[] = {&M::XProcessBar1, &M::XProcessBar2};
TXProcessBar* M::*const kMergeBars[] = {&M::XProcessBar3, &M::XProcessBar4};
TXImageButtonColor* M::*const kMergeButtons[] = {&M::Merge_btn, &M::M_cancel_btn};
TImage* M::*const kGrips[] = {&M::imgRBJiao1, &M::imgRBJiao2, &M::imgRBJiao3, &M::imgRBJiao4, &M::imgRBJiao5};

}  // namespace

quint8& SkinIndex() {
    static quint8 index = 1;
    return index;
}

std::span<const TSkinRow> SkinRows() { return kSkins; }

TSkinSwitch::TSkinSwitch(QWidget* window, const TMainControls& ui) : QObject(window), FWindow(window), FUi(ui) {
    for (const TSkinRow& skin : kSkins) {
        TXImageButton* b = FUi.*skin.control;
        connect(b, &TXImageButton::OnClick, this, [this, color = skin.color] { SkinButtonClick(color); });
        b->installEventFilter(this);
    }
}

void TSkinSwitch::AttachResources(TfrmResource* resources) {
    FResources = resources;
    for (const TSkinRow& skin : kSkins) {
        TXImageButton* b = FUi.*skin.control;
        b->SetPicNormal(resources->SkinButtonPicture(skin.color, false));
        b->SetPicMouseOn(resources->SkinButtonPicture(skin.color, true));
    }
    TInfoPanel* info = FUi.Panel1;
    info->SetStrip(resources->imgPanelStrip, TfrmResource::kPanelStripEnd);
    // The blue skin's plan box until a skin is applied.
    const int blue = ButtonColorToPicstyle(fBlue) - 1;
    info->SetColor(kSkins[0].panelColor);
    info->SetInnerColor(kSkins[0].innerColor);
    info->SetCorners(
        {resources->left_top[blue], resources->right_top[blue], resources->left_b[blue], resources->right_b[blue]});
}

void TSkinSwitch::SkinButtonClick(TButtonColor color) {
    for (const TSkinRow& skin : kSkins) {
        if (skin.color != color) continue;
        if (SkinIndex() == skin.index) return;
        SkinIndex() = quint8(skin.index);
        ApplySkin(skin);
        return;
    }
}

void TSkinSwitch::RestoreSkin(int index) {
    for (const TSkinRow& skin : kSkins) {
        if (skin.index != index) continue;
        // Clearing the index first lets the handler's "already this skin" test pass.
        SkinIndex() = 0;
        SkinButtonClick(skin.color);
        return;
    }
}

void TSkinSwitch::ApplySkin(const TSkinRow& skin) {
    ++FSkinChanges;
    const TButtonColor color = skin.color;
    const int style = ButtonColorToPicstyle(color);
    // 1. the window colour
    QPalette pal = FWindow->palette();
    pal.setColor(QPalette::Window, ColorToRGB(SkinWindowColor(color)));
    FWindow->setPalette(pal);
    // 2. the support library
    g_OxmireDLL_SetSkin(color);
    // 3. the resize grip of the skin (numbered as the picture styles are)
    for (TImage* M::*grip : kGrips) (FUi.*grip)->hide();
    (FUi.*kGrips[style - 1])->show();
    // 4. button colours
    for (auto member : kSkinButtonsFirst) (FUi.*member)->SetButtonColor(color);
    // 5. the split page's progress bars
    for (auto member : kSplitBars) (FUi.*member)->SetSkinColor(color);
    // 6. the split page's plan box: corners at the corner picture index, and its colours
    TInfoPanel* info = FUi.Panel1;
    if (FResources) {
        const int corner = style - 1;
        info->SetCorners({FResources->left_top[corner], FResources->right_top[corner], FResources->left_b[corner],
                          FResources->right_b[corner]});
    }
    info->SetColor(skin.panelColor);
    info->SetInnerColor(skin.innerColor);
    QPalette spin = FUi.MyUpdown1->palette();
    spin.setColor(QPalette::Window, ColorToRGB(skin.innerColor));
    FUi.MyUpdown1->setPalette(spin);
    // 7. the merge list and its bars follow the picture style
    for (QWidget* w : {static_cast<QWidget*>(FUi.Merge_list), static_cast<QWidget*>(FUi.LwVclScrollBar2),
                       static_cast<QWidget*>(FUi.LwVclScrollBar3)})
        w->setProperty("Picstyle", style);
    // 8. the merge page's bars and buttons
    for (auto member : kMergeBars) (FUi.*member)->SetSkinColor(color);
    for (auto member : kMergeButtons) (FUi.*member)->SetButtonColor(color);
    // 9. the frame in the skin's pictures
    FWindow->repaint();
}

bool TSkinSwitch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Enter && event->type() != QEvent::Leave) return QObject::eventFilter(watched, event);
    auto* button = qobject_cast<TXImageButton*>(watched);
    if (!button) return QObject::eventFilter(watched, event);
    const bool over = event->type() == QEvent::Enter;
    // A plain picture button shows only its normal picture: the pointer-over one takes its place.
    for (const TSkinRow& skin : kSkins)
        if (FResources && button == FUi.*skin.control)
            button->SetPicNormal(FResources->SkinButtonPicture(skin.color, over));
    // Over a skin button the hint shows at once.
    if (over) QToolTip::showText(button->mapToGlobal(QPoint(0, button->height() + 2)), button->toolTip(), button);
    return QObject::eventFilter(watched, event);
}
