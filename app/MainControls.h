// Typed access to every control of the main window: one pointer per row of the control table,
// filled by the factory that builds the window from that table, so code never looks a control up
// by its name at run time.
#pragma once

#include <type_traits>

#include "DxUpdown.h"
#include "FormControls.h"
#include "LwVclButton.h"
#include "LwVclComboBox.h"
#include "LwVclEdit.h"
#include "LwVclListView.h"
#include "LwVclScrollBar.h"
#include "XCheckBox.h"
#include "XImageButtonColor.h"
#include "XProcessBar.h"

#include <QLabel>

// The skinned scroll bar, combo box and list view of the pages, under the names the factory and the
// window use for them.
using TScrollBarClass = TLwVclScrollBar;
using TComboBoxClass = TLwVclComboBox;
using TListViewClass = TLwVclListView;

struct TMainControls {
    QLabel* lblCaption = nullptr;
    TXImageButton* btnSkinGreen = nullptr;
    TXImageButton* btnSkinRed = nullptr;
    TXImageButton* btnSkinYellow = nullptr;
    TXImageButton* btnSkinBlue = nullptr;
    TXImageButton* btnSkinBlack = nullptr;
    TXImageButtonColor* btnMin = nullptr;
    TXImageButtonColor* btnMax = nullptr;
    TXImageButtonColor* btnRestore = nullptr;
    TXImageButtonColor* btnClose = nullptr;
    QLabel* lblWebsiteURL = nullptr;
    TXImageButtonColor* btnFunc1 = nullptr;
    TXImageButtonColor* btnFunc2 = nullptr;
    TXImageButtonColor* btnFunc3 = nullptr;
    TXImageButtonColor* btnFunc4 = nullptr;
    TPanel* panMain = nullptr;
    TPanel* PanMerge = nullptr;
    TPanel* panOurProducts = nullptr;
    TPanel* panOxmire = nullptr;
    TImage* imgBKWhiteLeftBottom = nullptr;
    TImage* imgBKWhiteBottom = nullptr;
    TImage* imgBKWhiteRightBottom = nullptr;
    TImage* imgBKWhiteRight = nullptr;
    TImage* imgRBJiao1 = nullptr;
    TImage* imgRBJiao2 = nullptr;
    TImage* imgRBJiao3 = nullptr;
    TImage* imgRBJiao4 = nullptr;
    TImage* imgRBJiao5 = nullptr;
    TImage* Image2 = nullptr;
    TImage* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    TLwVclEdit* Source_E = nullptr;
    TXImageButtonColor* S_open_btn = nullptr;
    QLabel* Label4 = nullptr;
    TLwVclEdit* Output_E = nullptr;
    TXImageButtonColor* s_save_btn = nullptr;
    TInfoPanel* Panel1 = nullptr;
    TXCheckBox* block_R_btn = nullptr;
    TXCheckBox* Size_R_btn = nullptr;
    TLwVclEdit* block_edt = nullptr;
    TMyUpdown* MyUpdown1 = nullptr;
    TXImageButtonColor* XImageButtonColor2 = nullptr;
    TXImageButtonColor* XImageButtonColor1 = nullptr;
    TLwVclEdit* Size_edt = nullptr;
    TComboBoxClass* size_com_box = nullptr;
    TLwVclButton* LwVclButton2 = nullptr;
    TScrollBarClass* LwVclScrollBar4 = nullptr;
    QLabel* Info_1_lb = nullptr;
    QLabel* lb_1 = nullptr;
    QLabel* Info_2_lb = nullptr;
    QLabel* lb_2 = nullptr;
    QLabel* Info_3_lb = nullptr;
    QLabel* lb_3 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* finish_lb = nullptr;
    TXProcessBar* XProcessBar1 = nullptr;
    QLabel* Label7 = nullptr;
    TXProcessBar* XProcessBar2 = nullptr;
    QLabel* Label5 = nullptr;
    TXImageButtonColor* Split_btn = nullptr;
    TXImageButtonColor* s_cancel_btn = nullptr;
    TImage* Image4 = nullptr;
    TImage* Image5 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label13 = nullptr;
    TListViewClass* Merge_list = nullptr;
    TScrollBarClass* LwVclScrollBar2 = nullptr;
    TScrollBarClass* LwVclScrollBar3 = nullptr;
    TXImageButtonColor* M_add_btn = nullptr;
    TXImageButtonColor* M_Clear_btn = nullptr;
    QLabel* Label15 = nullptr;
    TLwVclEdit* Save_file_E = nullptr;
    TXImageButtonColor* merge_save_btn = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Finish_Merge_lb = nullptr;
    TXProcessBar* XProcessBar3 = nullptr;
    QLabel* Label17 = nullptr;
    TXProcessBar* XProcessBar4 = nullptr;
    TXImageButtonColor* Merge_btn = nullptr;
    TXImageButtonColor* M_cancel_btn = nullptr;
    TImage* Image3 = nullptr;
};

// Where a row's control goes in TMainControls: set by the factory, read by the checks of the table.
struct TControlSlot {
    void (*set)(TMainControls&, QWidget*) = nullptr;
    QWidget* (*get)(const TMainControls&) = nullptr;
};

// The slot of one member; the control is stored only if it is of the member's class.
template <auto Member>
constexpr TControlSlot Slot() {
    return {[](TMainControls& ui, QWidget* w) {
                using T = std::remove_pointer_t<std::remove_reference_t<decltype(ui.*Member)>>;
                ui.*Member = dynamic_cast<T*>(w);
            },
            [](const TMainControls& ui) -> QWidget* { return ui.*Member; }};
}
