#include "MainLayout.h"

#include "DxUpdown.h"
#include "FormControls.h"
#include "LwVclButton.h"
#include "LwVclEdit.h"
#include "XCheckBox.h"
#include "XImageButtonColor.h"
#include "XProcessBar.h"

#include <QHash>
#include <QLabel>

#include <functional>

namespace {

constexpr TColor kBlueText = RgbColor(17, 108, 191);
constexpr TColor kGreyText = RgbColor(67, 67, 67);
constexpr TColor kInk = RgbColor(51, 51, 51);
constexpr TColor kOwn = -1;

constexpr const char* kSplitText =
    "Free file splitter and merger. This tool can split a fileinto specified number of blocks or at specified unit "
    "size. It also merges files. Itcan merge split files in the same directory back into a new file identical to "
    "theoriginal. ";
constexpr const char* kMergeText =
    "Free file splitter and merger. This tool can split a file into specified number of blocks or at specified unit "
    "size. It also merges files. It can merge split files in the same directory back into a new file identical to "
    "the original.";

// clang-format off
const TControlRow kRows[] = {
  // name, class, parent, x, y, w, h, anchors, caption, hint, font, colour, list or picture, flags, accessible name
  // --- title bar ---
  {"lblCaption", "TLabel", nullptr, 31, 8, 450, 16, akTopLeft, "QuorZel File Splitter", nullptr, 13, clWhite, nullptr, cfBold, nullptr},
  {"btnSkinGreen", "TXImageButton", nullptr, 525, 5, 14, 12, akTopRight, nullptr, "Green Skin", 0, kOwn, nullptr, 0, nullptr},
  {"btnSkinRed", "TXImageButton", nullptr, 540, 5, 14, 12, akTopRight, nullptr, "Red Skin", 0, kOwn, nullptr, 0, nullptr},
  {"btnSkinYellow", "TXImageButton", nullptr, 555, 5, 14, 12, akTopRight, nullptr, "Yellow Skin", 0, kOwn, nullptr, 0, nullptr},
  {"btnSkinBlue", "TXImageButton", nullptr, 570, 5, 14, 12, akTopRight, nullptr, "Blue Skin", 0, kOwn, nullptr, 0, nullptr},
  {"btnSkinBlack", "TXImageButton", nullptr, 585, 5, 14, 12, akTopRight, nullptr, "Black Skin", 0, kOwn, nullptr, 0, nullptr},
  {"btnMin", "TXImageButtonColor", nullptr, 602, 1, 25, 17, akTopRight, nullptr, "Minimize", 0, kOwn, "imgListMin", 0, nullptr},
  {"btnMax", "TXImageButtonColor", nullptr, 627, 1, 25, 18, akTopRight, nullptr, "Maximize", 0, kOwn, "imgListMax", 0, nullptr},
  {"btnRestore", "TXImageButtonColor", nullptr, 627, 1, 25, 18, akTopRight, nullptr, "Restore", 0, kOwn, "imgListRestore", cfHidden, nullptr},
  {"btnClose", "TXImageButtonColor", nullptr, 652, 1, 43, 17, akTopRight, nullptr, "Close", 0, kOwn, "imgListClose", 0, nullptr},
  {"lblWebsiteURL", "TLabel", nullptr, 561, 49, 123, 15, akTopRight, "Quorzel home page", nullptr, 12, clWhite, nullptr, cfAlignRight | cfHandCursor, nullptr},
  // The tabs: btnFunc2 and btnFunc3 are placed at the first show, overlapping their neighbours.
  {"btnFunc1", "TXImageButtonColor", nullptr, 12, 35, 128, 31, akTopLeft, "Split File", nullptr, 12, clWhite, "imgListTab", cfBold | cfStretch, nullptr},
  {"btnFunc2", "TXImageButtonColor", nullptr, 127, 35, 154, 31, akTopLeft, "Merge Files", nullptr, 12, clWhite, "imgListTab", cfBold | cfStretch, nullptr},
  {"btnFunc3", "TXImageButtonColor", nullptr, 268, 35, 128, 31, akTopLeft, "Our Products", nullptr, 12, clWhite, "imgListTab", cfBold | cfStretch, nullptr},
  {"btnFunc4", "TXImageButtonColor", nullptr, 357, 35, 128, 31, akTopLeft, "Oxmire", nullptr, 12, clWhite, "imgListTab", cfBold | cfStretch, nullptr},
  // --- pages ---
  {"panMain", "TPanel", nullptr, 15, 72, 668, 417, akAll, nullptr, nullptr, 0, kOwn, nullptr, 0, nullptr},
  {"PanMerge", "TPanel", nullptr, 15, 72, 668, 417, akAll, nullptr, nullptr, 0, kOwn, nullptr, cfHidden, nullptr},
  {"panOurProducts", "TPanel", nullptr, 24, 72, 651, 405, akAll, nullptr, nullptr, 0, kOwn, nullptr, cfHidden, nullptr},
  {"panOxmire", "TPanel", nullptr, 24, 72, 651, 405, akAll, nullptr, nullptr, 0, kOwn, nullptr, cfHidden, nullptr},
  // --- shading of the white area and the resize grips (placed again at the first show) ---
  {"imgBKWhiteLeftBottom", "TImage", nullptr, 14, 486, 8, 8, akBottomLeft, nullptr, nullptr, 0, kOwn, "imgBKWhiteLeftBottom", 0, nullptr},
  {"imgBKWhiteBottom", "TImage", nullptr, 22, 486, 658, 8, akLeftRightBottom, nullptr, nullptr, 0, kOwn, "imgBKWhiteBottom", cfStretch, nullptr},
  {"imgBKWhiteRightBottom", "TImage", nullptr, 680, 486, 8, 8, akBottomRight, nullptr, nullptr, 0, kOwn, "imgBKWhiteRightBottom", 0, nullptr},
  {"imgBKWhiteRight", "TImage", nullptr, 680, 66, 8, 420, akTopRightBottom, nullptr, nullptr, 0, kOwn, "imgBKWhiteRight", cfStretch, nullptr},
  {"imgRBJiao1", "TImage", nullptr, 689, 513, 7, 7, akBottomRight, nullptr, nullptr, 0, kOwn, "imgRBJiao1", cfHidden, nullptr},
  {"imgRBJiao2", "TImage", nullptr, 689, 513, 7, 7, akBottomRight, nullptr, nullptr, 0, kOwn, "imgRBJiao2", cfHidden, nullptr},
  {"imgRBJiao3", "TImage", nullptr, 689, 513, 7, 7, akBottomRight, nullptr, nullptr, 0, kOwn, "imgRBJiao3", cfHidden, nullptr},
  {"imgRBJiao4", "TImage", nullptr, 689, 513, 7, 7, akBottomRight, nullptr, nullptr, 0, kOwn, "imgRBJiao4", 0, nullptr},
  {"imgRBJiao5", "TImage", nullptr, 689, 513, 7, 7, akBottomRight, nullptr, nullptr, 0, kOwn, "imgRBJiao5", cfHidden, nullptr},

  // --- split page ---
  {"Image2", "TImage", "panMain", 0, 220, 176, 199, akBottomLeft, nullptr, nullptr, 0, kOwn, "Image2", 0, nullptr},
  {"Image1", "TImage", "panMain", 18, 16, 64, 64, akTopLeft, nullptr, nullptr, 0, kOwn, "Image1", 0, nullptr},
  {"Label1", "TLabel", "panMain", 103, 15, 0, 0, akTopLeft, "Split File", nullptr, 18, kBlueText, nullptr, 0, nullptr},
  {"Label2", "TLabel", "panMain", 103, 37, 544, 55, akLeftTopRight, kSplitText, nullptr, 12, kGreyText, nullptr, cfWordWrap, nullptr},
  {"Label3", "TLabel", "panMain", 18, 91, 0, 0, akTopLeft, "Source file:", nullptr, 12, clBlack, nullptr, 0, nullptr},
  {"Source_E", "TLwVclEdit", "panMain", 19, 108, 249, 19, akTopLeft, nullptr, nullptr, 0, kInk, "LwVclPopupMenuPicList1", cfReadOnly, "Source file"},
  {"S_open_btn", "TXImageButtonColor", "panMain", 268, 108, 41, 19, akTopLeft, nullptr, nullptr, 0, kOwn, "XImageButtonPicList1", cfHandCursor, "Choose the source file"},
  {"Label4", "TLabel", "panMain", 358, 91, 0, 0, akTopRight, "Output path:", nullptr, 12, clBlack, nullptr, 0, nullptr},
  {"Output_E", "TLwVclEdit", "panMain", 359, 108, 249, 19, akTopRight, nullptr, nullptr, 0, kOwn, "LwVclPopupMenuPicList1", cfReadOnly, "Output path"},
  {"s_save_btn", "TXImageButtonColor", "panMain", 607, 108, 41, 19, akTopRight, nullptr, nullptr, 0, kOwn, "XImageButtonPicList1", cfHandCursor, "Choose the output folder"},
  {"Panel1", "TInfoPanel", "panMain", 18, 137, 631, 141, akLeftTopRight, nullptr, nullptr, 0, kOwn, nullptr, 0, nullptr},
  {"block_R_btn", "TXCheckBox", "Panel1", 16, 25, 141, 14, akTopLeft, "Specify number of blocks:", nullptr, 0, kOwn, "XCheckBoxPicList1", cfChecked, nullptr},
  {"Size_R_btn", "TXCheckBox", "Panel1", 323, 25, 105, 14, akTopRight, "Specify block size:", nullptr, 0, kOwn, "XCheckBoxPicList1", 0, nullptr},
  {"block_edt", "TLwVclEdit", "Panel1", 27, 45, 207, 19, akTopLeft, nullptr, nullptr, 0, kOwn, "LwVclPopupMenuPicList1", cfReadOnly | cfDisabled, "Number of blocks"},
  {"MyUpdown1", "TMyUpdown", "Panel1", 235, 45, 22, 21, akTopLeft, nullptr, nullptr, 0, kOwn, nullptr, 0, "Number of blocks"},
  {"XImageButtonColor2", "TXImageButtonColor", "MyUpdown1", 0, 0, 15, 9, akTopLeft, nullptr, nullptr, 0, kOwn, "XImageButtonPicList9", 0, "More blocks"},
  {"XImageButtonColor1", "TXImageButtonColor", "MyUpdown1", 0, 10, 15, 9, akTopLeft, nullptr, nullptr, 0, kOwn, "XImageButtonPicList8", 0, "Fewer blocks"},
  {"Size_edt", "TLwVclEdit", "Panel1", 343, 45, 194, 19, akTopRight, nullptr, nullptr, 0, kOwn, "LwVclPopupMenuPicList1", cfDisabled, "Block size"},
  {"size_com_box", "TLwVclComboBox", "Panel1", 539, 45, 57, 19, akTopRight, "MB\nKB\nbyte(s)", nullptr, 0, kOwn, "LwVclScrollbarPicList3", cfDisabled, "Unit of the block size"},
  {"LwVclButton2", "TLwVclButton", "Panel1", 579, 46, 17, 17, akTopRight, nullptr, nullptr, 0, kOwn, "XImageButtonPicList2", cfHidden, nullptr},
  {"LwVclScrollBar4", "TLwVclScrollBar", "Panel1", 0, 0, 17, 60, akTopLeft, nullptr, nullptr, 0, kOwn, "LwVclScrollbarPicList3", cfHidden, nullptr},
  {"Info_1_lb", "TLabel", "Panel1", 32, 95, 112, 14, akTopLeft, "Source file size:", nullptr, 12, clBlack, nullptr, cfAlignRight, nullptr},
  {"lb_1", "TLabel", "Panel1", 150, 95, 0, 0, akTopLeft, "0", nullptr, 12, clBlack, nullptr, cfBold, nullptr},
  {"Info_2_lb", "TLabel", "Panel1", 200, 95, 120, 14, akTopLeft, "Block size:", nullptr, 12, clBlack, nullptr, cfAlignRight, nullptr},
  {"lb_2", "TLabel", "Panel1", 324, 95, 0, 0, akTopLeft, "0", nullptr, 12, clBlack, nullptr, cfBold, nullptr},
  {"Info_3_lb", "TLabel", "Panel1", 363, 95, 173, 14, akTopRight, "Number of split files:", nullptr, 12, clBlack, nullptr, cfAlignRight, nullptr},
  {"lb_3", "TLabel", "Panel1", 541, 95, 0, 0, akTopRight, "0", nullptr, 12, clBlack, nullptr, cfBold, nullptr},
  {"Label6", "TLabel", "panMain", 19, 282, 0, 0, akTopLeft, "Current progress:", nullptr, 12, kGreyText, nullptr, 0, nullptr},
  {"finish_lb", "TLabel", "panMain", 300, 284, 0, 0, akTopLeft, "", nullptr, 12, kGreyText, nullptr, cfAlignCenter, nullptr},
  {"XProcessBar1", "TXProcessBar", "panMain", 18, 300, 631, 16, akLeftTopRight, nullptr, nullptr, 0, kOwn, "XProcessBarPicList1", 0, "Current progress"},
  {"Label7", "TLabel", "panMain", 19, 321, 0, 0, akTopLeft, "Overall progress:", nullptr, 12, kGreyText, nullptr, 0, nullptr},
  {"XProcessBar2", "TXProcessBar", "panMain", 18, 339, 631, 16, akLeftTopRight, nullptr, nullptr, 0, kOwn, "XProcessBarPicList1", 0, "Overall progress"},
  {"Label5", "TLabel", "panMain", 18, 376, 0, 0, akTopLeft, "Please wait while QuorZel File Splitter splits the file... ", nullptr, 12, kBlueText, nullptr, cfHidden, nullptr},
  {"Split_btn", "TXImageButtonColor", "panMain", 410, 374, 114, 33, akBottomRight, "Split", nullptr, 0, kOwn, "XImageButtonPicList5", cfBold | cfStretch, nullptr},
  {"s_cancel_btn", "TXImageButtonColor", "panMain", 539, 374, 114, 33, akBottomRight, "Cancel", nullptr, 0, kOwn, "XImageButtonPicList5", cfDisabled | cfStretch, nullptr},

  // --- merge page ---
  {"Image4", "TImage", "PanMerge", -2, 229, 194, 195, akTopLeft, nullptr, nullptr, 0, kOwn, "Image4", 0, nullptr},
  {"Image5", "TImage", "PanMerge", 18, 16, 64, 64, akTopLeft, nullptr, nullptr, 0, kOwn, "Image5", 0, nullptr},
  {"Label11", "TLabel", "PanMerge", 103, 15, 0, 0, akTopLeft, "Merge Files", nullptr, 18, kBlueText, nullptr, 0, nullptr},
  {"Label12", "TLabel", "PanMerge", 103, 37, 545, 57, akLeftTopRight, kMergeText, nullptr, 12, kGreyText, nullptr, cfWordWrap, nullptr},
  {"Label13", "TLabel", "PanMerge", 18, 82, 0, 0, akTopLeft, "Files to merge:", nullptr, 12, kGreyText, nullptr, 0, nullptr},
  {"Merge_list", "TLwVclListView", "PanMerge", 18, 98, 634, 109, akAll, nullptr, nullptr, 0, kOwn, "LwVclScrollbarPicList2", cfHidden, "Files to merge"},
  {"LwVclScrollBar2", "TLwVclScrollBar", "PanMerge", 0, 0, 17, 60, akTopLeft, nullptr, nullptr, 0, kOwn, "LwVclScrollbarPicList2", cfHidden, nullptr},
  {"LwVclScrollBar3", "TLwVclScrollBar", "PanMerge", 0, 0, 60, 17, akTopLeft, nullptr, nullptr, 0, kOwn, "LwVclScrollbarPicList2", cfHidden, nullptr},
  {"M_add_btn", "TXImageButtonColor", "PanMerge", 584, 211, 31, 21, akBottomRight, nullptr, "Add Files", 0, kOwn, "XImageButtonPicList6", 0, nullptr},
  {"M_Clear_btn", "TXImageButtonColor", "PanMerge", 621, 211, 31, 21, akBottomRight, nullptr, "Clear List", 0, kOwn, "XImageButtonPicList7", 0, nullptr},
  {"Label15", "TLabel", "PanMerge", 19, 212, 0, 0, akBottomLeft, "Please specify the output path:", nullptr, 12, kGreyText, nullptr, 0, nullptr},
  {"Save_file_E", "TLwVclEdit", "PanMerge", 17, 232, 432, 19, akBottomLeft, nullptr, nullptr, 0, kOwn, "LwVclPopupMenuPicList1", cfReadOnly, "Output file"},
  {"merge_save_btn", "TXImageButtonColor", "PanMerge", 449, 232, 41, 19, akBottomLeft, nullptr, nullptr, 0, kOwn, "XImageButtonPicList1", cfHandCursor, "Choose the output file"},
  {"Label14", "TLabel", "PanMerge", 18, 255, 0, 0, akBottomLeft, "Please wait while QuorZel File Splitter merges files...", nullptr, 12, kBlueText, nullptr, cfHidden, nullptr},
  {"Label16", "TLabel", "PanMerge", 18, 282, 0, 0, akBottomLeft, "Current progress:", nullptr, 12, kGreyText, nullptr, 0, nullptr},
  {"Finish_Merge_lb", "TLabel", "PanMerge", 285, 284, 0, 0, akTopLeft, "", nullptr, 12, kGreyText, nullptr, cfAlignCenter, nullptr},
  {"XProcessBar3", "TXProcessBar", "PanMerge", 18, 300, 631, 16, akLeftRightBottom, nullptr, nullptr, 0, kOwn, "XProcessBarPicList1", 0, "Current progress"},
  {"Label17", "TLabel", "PanMerge", 18, 321, 0, 0, akBottomLeft, "Overall progress:", nullptr, 12, kGreyText, nullptr, 0, nullptr},
  {"XProcessBar4", "TXProcessBar", "PanMerge", 18, 339, 631, 16, akLeftRightBottom, nullptr, nullptr, 0, kOwn, "XProcessBarPicList1", 0, "Overall progress"},
  {"Merge_btn", "TXImageButtonColor", "PanMerge", 411, 374, 114, 33, akBottomRight, "Merge", nullptr, 0, kOwn, "XImageButtonPicList5", cfBold | cfStretch, nullptr},
  {"M_cancel_btn", "TXImageButtonColor", "PanMerge", 539, 374, 114, 33, akBottomRight, "Cancel", nullptr, 0, kOwn, "XImageButtonPicList5", cfDisabled | cfStretch, nullptr},
  {"Image3", "TImage", "PanMerge", 0, 0, 14, 14, akTopLeft, nullptr, nullptr, 0, kOwn, "Image3", cfHidden, nullptr},
};
// clang-format on

using Factory = std::function<QWidget*(QWidget*)>;

const QHash<QString, Factory>& Factories() {
    static const QHash<QString, Factory> factories = {
        {QStringLiteral("TLabel"), [](QWidget* p) { return new QLabel(p); }},
        {QStringLiteral("TPanel"), [](QWidget* p) { return new TPanel(p); }},
        {QStringLiteral("TInfoPanel"), [](QWidget* p) { return new TInfoPanel(p); }},
        {QStringLiteral("TImage"), [](QWidget* p) { return new TImage(p); }},
        {QStringLiteral("TXImageButton"), [](QWidget* p) { return new TXImageButton(p); }},
        {QStringLiteral("TXImageButtonColor"), [](QWidget* p) { return new TXImageButtonColor(p); }},
        {QStringLiteral("TXCheckBox"), [](QWidget* p) { return new TXCheckBox(p); }},
        {QStringLiteral("TXProcessBar"), [](QWidget* p) { return new TXProcessBar(p); }},
        {QStringLiteral("TLwVclEdit"), [](QWidget* p) { return new TLwVclEdit(p); }},
        {QStringLiteral("TMyUpdown"), [](QWidget* p) { return new TMyUpdown(p); }},
        {QStringLiteral("TLwVclButton"), [](QWidget* p) { return new TLwVclButton(p); }},
        {QStringLiteral("TLwVclScrollBar"), [](QWidget* p) { return new TScrollBarClass(p); }},
        {QStringLiteral("TLwVclComboBox"), [](QWidget* p) { return new TComboBoxClass(p); }},
        {QStringLiteral("TLwVclListView"), [](QWidget* p) { return new TListViewClass(p); }},
    };
    return factories;
}

}  // namespace

std::span<const TControlRow> MainControlTable() { return kRows; }

const TControlRow* FindControlRow(const QString& name) {
    for (const TControlRow& row : kRows)
        if (QLatin1String(row.name) == name) return &row;
    return nullptr;
}

QSize DesignSizeOf(const char* parent) {
    if (!parent) return kDesignClientSize;
    const TControlRow* row = FindControlRow(QLatin1String(parent));
    return row ? QSize(row->w, row->h) : QSize();
}

QWidget* CreateControl(const QString& cls, QWidget* parent) {
    const auto it = Factories().find(cls);
    return it == Factories().end() ? nullptr : (*it)(parent);
}
