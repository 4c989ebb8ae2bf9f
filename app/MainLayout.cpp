/*
 * Describes the main window as data: each row of the control table gives a control's name, class,
 * parent row, design rectangle, anchors, caption, hint, font size, colour, picture list, flags,
 * accessible name and its slot in TMainControls, and the property table adds the few values those
 * columns lack. Parents are named by their row's name, and every row that names a parent comes
 * after that parent's row, so a walk in table order meets each parent before its children.
 * CreateControl turns a row's class column into a widget through the factory map, and DesignSizeOf
 * gives the design size a row's coordinates are measured against.
 */
#include "MainLayout.h"

#include "DxUpdown.h"
#include "FormControls.h"
#include "LwVclButton.h"
#include "LwVclEdit.h"
#include "XCheckBox.h"
#include "XImageButtonColor.h"
#include "XProcessBar.h"

#include <QHash>

#include <functional>

namespace {

// Text colour of the two page titles and of the two "Please wait" lines that are shown while a job
// runs.
constexpr TColor kBlueText = RgbColor(17, 108, 191);
// Text colour of the descriptions, of the labels above the merge list and the output path, and of
// the progress labels and their finish lines.
constexpr TColor kGreyText = RgbColor(67, 67, 67);
// Text colour used by the split page's source-file edit alone.
constexpr TColor kInk = RgbColor(51, 51, 51);
// Fills the colour column of rows that give no text colour of their own, unlike the rows that name
// one of the colours above or clWhite or clBlack.
constexpr TColor kOwn = -1;

// Caption of the split page's description label, shown word-wrapped in its 544 by 55 design
// rectangle; the adjacent literals join into one string at compile time.
constexpr const char* kSplitText =
    "Free file splitter and merger. This tool can split a fileinto specified number of blocks or at specified unit "
    "size. It also merges files. Itcan merge split files in the same directory back into a new file identical to "
    "theoriginal. ";
// Caption of the merge page's description label, shown word-wrapped in its 545 by 57 design
// rectangle; like the split text it is a single string built from adjacent literals.
constexpr const char* kMergeText =
    "Free file splitter and merger. This tool can split a file into specified number of blocks or at specified unit "
    "size. It also merges files. It can merge split files in the same directory back into a new file identical to "
    "the original.";

// clang-format off
const TControlRow kRows[] = {
  // name, class, parent, x, y, w, h, anchors, caption, hint, font, colour, list or picture, flags, accessible name, slot
  // --- title bar ---
  {"lblCaption", "TLabel", nullptr, 31, 8, 450, 16, akTopLeft, "QuorZel File Splitter", nullptr, 13, clWhite, nullptr, cfBold, nullptr, Slot<&TMainControls::lblCaption>()},
  {"btnSkinGreen", "TXImageButton", nullptr, 525, 5, 14, 12, akTopRight, nullptr, "Green Skin", 0, kOwn, nullptr, 0, nullptr, Slot<&TMainControls::btnSkinGreen>()},
  {"btnSkinRed", "TXImageButton", nullptr, 540, 5, 14, 12, akTopRight, nullptr, "Red Skin", 0, kOwn, nullptr, 0, nullptr, Slot<&TMainControls::btnSkinRed>()},
  {"btnSkinYellow", "TXImageButton", nullptr, 555, 5, 14, 12, akTopRight, nullptr, "Yellow Skin", 0, kOwn, nullptr, 0, nullptr, Slot<&TMainControls::btnSkinYellow>()},
  {"btnSkinBlue", "TXImageButton", nullptr, 570, 5, 14, 12, akTopRight, nullptr, "Blue Skin", 0, kOwn, nullptr, 0, nullptr, Slot<&TMainControls::btnSkinBlue>()},
  {"btnSkinBlack", "TXImageButton", nullptr, 585, 5, 14, 12, akTopRight, nullptr, "Black Skin", 0, kOwn, nullptr, 0, nullptr, Slot<&TMainControls::btnSkinBlack>()},
  {"btnMin", "TXImageButtonColor", nullptr, 602, 1, 25, 17, akTopRight, nullptr, "Minimize", 0, kOwn, "imgListMin", 0, nullptr, Slot<&TMainControls::btnMin>()},
  {"btnMax", "TXImageButtonColor", nullptr, 627, 1, 25, 18, akTopRight, nullptr, "Maximize", 0, kOwn, "imgListMax", 0, nullptr, Slot<&TMainControls::btnMax>()},
  {"btnRestore", "TXImageButtonColor", nullptr, 627, 1, 25, 18, akTopRight, nullptr, "Restore", 0, kOwn, "imgListRestore", cfHidden, nullptr, Slot<&TMainControls::btnRestore>()},
  {"btnClose", "TXImageButtonColor", nullptr, 652, 1, 43, 17, akTopRight, nullptr, "Close", 0, kOwn, "imgListClose", 0, nullptr, Slot<&TMainControls::btnClose>()},
  {"lblWebsiteURL", "TLabel", nullptr, 561, 49, 123, 15, akTopRight, "Quorzel home page", nullptr, 12, clWhite, nullptr, cfAlignRight | cfHandCursor, nullptr, Slot<&TMainControls::lblWebsiteURL>()},
  // The tabs: btnFunc2 and btnFunc3 are placed at the first show, overlapping their neighbours.
  {"btnFunc1", "TXImageButtonColor", nullptr, 12, 35, 128, 31, akTopLeft, "Split File", nullptr, 12, clWhite, "imgListTab", cfBold | cfStretch, nullptr, Slot<&TMainControls::btnFunc1>()},
  {"btnFunc2", "TXImageButtonColor", nullptr, 127, 35, 154, 31, akTopLeft, "Merge Files", nullptr, 12, clWhite, "imgListTab", cfBold | cfStretch, nullptr, Slot<&TMainControls::btnFunc2>()},
  {"btnFunc3", "TXImageButtonColor", nullptr, 268, 35, 128, 31, akTopLeft, "Our Products", nullptr, 12, clWhite, "imgListTab", cfBold | cfStretch, nullptr, Slot<&TMainControls::btnFunc3>()},
  {"btnFunc4", "TXImageButtonColor", nullptr, 357, 35, 128, 31, akTopLeft, "Oxmire", nullptr, 12, clWhite, "imgListTab", cfBold | cfStretch, nullptr, Slot<&TMainControls::btnFunc4>()},
  // --- pages ---
  {"panMain", "TPanel", nullptr, 15, 72, 668, 417, akAll, nullptr, nullptr, 0, kOwn, nullptr, 0, nullptr, Slot<&TMainControls::panMain>()},
  {"PanMerge", "TPanel", nullptr, 15, 72, 668, 417, akAll, nullptr, nullptr, 0, kOwn, nullptr, cfHidden, nullptr, Slot<&TMainControls::PanMerge>()},
  {"panOurProducts", "TPanel", nullptr, 24, 72, 651, 405, akAll, nullptr, nullptr, 0, kOwn, nullptr, cfHidden, nullptr, Slot<&TMainControls::panOurProducts>()},
  {"panOxmire", "TPanel", nullptr, 24, 72, 651, 405, akAll, nullptr, nullptr, 0, kOwn, nullptr, cfHidden, nullptr, Slot<&TMainControls::panOxmire>()},
  // --- shading of the white area and the resize grips (placed again at the first show) ---
  {"imgBKWhiteLeftBottom", "TImage", nullptr, 14, 486, 8, 8, akBottomLeft, nullptr, nullptr, 0, kOwn, "imgBKWhiteLeftBottom", 0, nullptr, Slot<&TMainControls::imgBKWhiteLeftBottom>()},
  {"imgBKWhiteBottom", "TImage", nullptr, 22, 486, 658, 8, akLeftRightBottom, nullptr, nullptr, 0, kOwn, "imgBKWhiteBottom", cfStretch, nullptr, Slot<&TMainControls::imgBKWhiteBottom>()},
  {"imgBKWhiteRightBottom", "TImage", nullptr, 680, 486, 8, 8, akBottomRight, nullptr, nullptr, 0, kOwn, "imgBKWhiteRightBottom", 0, nullptr, Slot<&TMainControls::imgBKWhiteRightBottom>()},
  {"imgBKWhiteRight", "TImage", nullptr, 680, 66, 8, 420, akTopRightBottom, nullptr, nullptr, 0, kOwn, "imgBKWhiteRight", cfStretch, nullptr, Slot<&TMainControls::imgBKWhiteRight>()},
  {"imgRBJiao1", "TImage", nullptr, 689, 513, 7, 7, akBottomRight, nullptr, nullptr, 0, kOwn, "imgRBJiao1", cfHidden, nullptr, Slot<&TMainControls::imgRBJiao1>()},
  {"imgRBJiao2", "TImage", nullptr, 689, 513, 7, 7, akBottomRight, nullptr, nullptr, 0, kOwn, "imgRBJiao2", cfHidden, nullptr, Slot<&TMainControls::imgRBJiao2>()},
  {"imgRBJiao3", "TImage", nullptr, 689, 513, 7, 7, akBottomRight, nullptr, nullptr, 0, kOwn, "imgRBJiao3", cfHidden, nullptr, Slot<&TMainControls::imgRBJiao3>()},
  {"imgRBJiao4", "TImage", nullptr, 689, 513, 7, 7, akBottomRight, nullptr, nullptr, 0, kOwn, "imgRBJiao4", 0, nullptr, Slot<&TMainControls::imgRBJiao4>()},
  {"imgRBJiao5", "TImage", nullptr, 689, 513, 7, 7, akBottomRight, nullptr, nullptr, 0, kOwn, "imgRBJiao5", cfHidden, nullptr, Slot<&TMainControls::imgRBJiao5>()},
  // --- split page ---
  {"Image2", "TImage", "panMain", 0, 220, 176, 199, akBottomLeft, nullptr, nullptr, 0, kOwn, "Image2", 0, nullptr, Slot<&TMainControls::Image2>()},
  {"Image1", "TImage", "panMain", 18, 16, 64, 64, akTopLeft, nullptr, nullptr, 0, kOwn, "Image1", 0, nullptr, Slot<&TMainControls::Image1>()},
  {"Label1", "TLabel", "panMain", 103, 15, 0, 0, akTopLeft, "Split File", nullptr, 18, kBlueText, nullptr, 0, nullptr, Slot<&TMainControls::Label1>()},
  {"Label2", "TLabel", "panMain", 103, 37, 544, 55, akLeftTopRight, kSplitText, nullptr, 12, kGreyText, nullptr, cfWordWrap, nullptr, Slot<&TMainControls::Label2>()},
  {"Label3", "TLabel", "panMain", 18, 91, 0, 0, akTopLeft, "Source file:", nullptr, 12, clBlack, nullptr, 0, nullptr, Slot<&TMainControls::Label3>()},
  {"Source_E", "TLwVclEdit", "panMain", 19, 108, 249, 19, akTopLeft, nullptr, nullptr, 0, kInk, "LwVclPopupMenuPicList1", cfReadOnly, "Source file", Slot<&TMainControls::Source_E>()},
  {"S_open_btn", "TXImageButtonColor", "panMain", 268, 108, 41, 19, akTopLeft, nullptr, nullptr, 0, kOwn, "XImageButtonPicList1", cfHandCursor, "Choose the source file", Slot<&TMainControls::S_open_btn>()},
  {"Label4", "TLabel", "panMain", 358, 91, 0, 0, akTopRight, "Output path:", nullptr, 12, clBlack, nullptr, 0, nullptr, Slot<&TMainControls::Label4>()},
  {"Output_E", "TLwVclEdit", "panMain", 359, 108, 249, 19, akTopRight, nullptr, nullptr, 0, kOwn, "LwVclPopupMenuPicList1", cfReadOnly, "Output path", Slot<&TMainControls::Output_E>()},
  {"s_save_btn", "TXImageButtonColor", "panMain", 607, 108, 41, 19, akTopRight, nullptr, nullptr, 0, kOwn, "XImageButtonPicList1", cfHandCursor, "Choose the output folder", Slot<&TMainControls::s_save_btn>()},
  {"Panel1", "TInfoPanel", "panMain", 18, 137, 631, 141, akLeftTopRight, nullptr, nullptr, 0, kOwn, nullptr, 0, nullptr, Slot<&TMainControls::Panel1>()},
  {"block_R_btn", "TXCheckBox", "Panel1", 16, 25, 141, 14, akTopLeft, "Specify number of blocks:", nullptr, 0, kOwn, "XCheckBoxPicList1", cfChecked, nullptr, Slot<&TMainControls::block_R_btn>()},
  {"Size_R_btn", "TXCheckBox", "Panel1", 323, 25, 105, 14, akTopRight, "Specify block size:", nullptr, 0, kOwn, "XCheckBoxPicList1", 0, nullptr, Slot<&TMainControls::Size_R_btn>()},
  {"block_edt", "TLwVclEdit", "Panel1", 27, 45, 207, 19, akTopLeft, nullptr, nullptr, 0, kOwn, "LwVclPopupMenuPicList1", cfDisabled, "Number of blocks", Slot<&TMainControls::block_edt>()},
  {"MyUpdown1", "TMyUpdown", "Panel1", 235, 45, 22, 21, akTopLeft, nullptr, nullptr, 0, kOwn, nullptr, 0, "Number of blocks", Slot<&TMainControls::MyUpdown1>()},
  {"XImageButtonColor2", "TXImageButtonColor", "MyUpdown1", 0, 0, 15, 9, akTopLeft, nullptr, nullptr, 0, kOwn, "XImageButtonPicList9", 0, "More blocks", Slot<&TMainControls::XImageButtonColor2>()},
  {"XImageButtonColor1", "TXImageButtonColor", "MyUpdown1", 0, 10, 15, 9, akTopLeft, nullptr, nullptr, 0, kOwn, "XImageButtonPicList8", 0, "Fewer blocks", Slot<&TMainControls::XImageButtonColor1>()},
  {"Size_edt", "TLwVclEdit", "Panel1", 343, 45, 194, 19, akTopRight, nullptr, nullptr, 0, kOwn, "LwVclPopupMenuPicList1", cfDisabled, "Block size", Slot<&TMainControls::Size_edt>()},
  {"size_com_box", "TLwVclComboBox", "Panel1", 539, 45, 57, 19, akTopRight, "MB\nKB\nbyte(s)", nullptr, 9, kOwn, "LwVclScrollbarPicList3", cfDisabled, "Unit of the block size", Slot<&TMainControls::size_com_box>()},
  {"LwVclButton2", "TLwVclButton", "Panel1", 579, 46, 17, 17, akTopRight, nullptr, nullptr, 0, kOwn, "XImageButtonPicList2", cfHidden, nullptr, Slot<&TMainControls::LwVclButton2>()},
  {"LwVclScrollBar4", "TLwVclScrollBar", "Panel1", 0, 0, 17, 60, akTopLeft, nullptr, nullptr, 0, kOwn, "LwVclScrollbarPicList3", cfHidden, nullptr, Slot<&TMainControls::LwVclScrollBar4>()},
  {"Info_1_lb", "TLabel", "Panel1", 32, 95, 112, 14, akTopLeft, "Source file size:", nullptr, 12, clBlack, nullptr, cfAlignRight, nullptr, Slot<&TMainControls::Info_1_lb>()},
  {"lb_1", "TLabel", "Panel1", 150, 95, 0, 0, akTopLeft, "0", nullptr, 12, clBlack, nullptr, cfBold, nullptr, Slot<&TMainControls::lb_1>()},
  {"Info_2_lb", "TLabel", "Panel1", 200, 95, 120, 14, akTopLeft, "Block size:", nullptr, 12, clBlack, nullptr, cfAlignRight, nullptr, Slot<&TMainControls::Info_2_lb>()},
  {"lb_2", "TLabel", "Panel1", 324, 95, 0, 0, akTopLeft, "0", nullptr, 12, clBlack, nullptr, cfBold, nullptr, Slot<&TMainControls::lb_2>()},
  {"Info_3_lb", "TLabel", "Panel1", 363, 95, 173, 14, akTopRight, "Number of split files:", nullptr, 12, clBlack, nullptr, cfAlignRight, nullptr, Slot<&TMainControls::Info_3_lb>()},
  {"lb_3", "TLabel", "Panel1", 541, 95, 0, 0, akTopRight, "0", nullptr, 12, clBlack, nullptr, cfBold, nullptr, Slot<&TMainControls::lb_3>()},
  {"Label6", "TLabel", "panMain", 19, 282, 0, 0, akTopLeft, "Current progress:", nullptr, 12, kGreyText, nullptr, 0, nullptr, Slot<&TMainControls::Label6>()},
  {"finish_lb", "TLabel", "panMain", 300, 284, 0, 0, akTopLeft, "", nullptr, 12, kGreyText, nullptr, cfAlignCenter, nullptr, Slot<&TMainControls::finish_lb>()},
  {"XProcessBar1", "TXProcessBar", "panMain", 18, 300, 631, 16, akLeftTopRight, nullptr, nullptr, 0, kOwn, "XProcessBarPicList1", 0, "Current progress", Slot<&TMainControls::XProcessBar1>()},
  {"Label7", "TLabel", "panMain", 19, 321, 0, 0, akTopLeft, "Overall progress:", nullptr, 12, kGreyText, nullptr, 0, nullptr, Slot<&TMainControls::Label7>()},
  {"XProcessBar2", "TXProcessBar", "panMain", 18, 339, 631, 16, akLeftTopRight, nullptr, nullptr, 0, kOwn, "XProcessBarPicList1", 0, "Overall progress", Slot<&TMainControls::XProcessBar2>()},
  {"Label5", "TLabel", "panMain", 18, 376, 0, 0, akTopLeft, "Please wait while QuorZel File Splitter splits the file... ", nullptr, 12, kBlueText, nullptr, cfHidden, nullptr, Slot<&TMainControls::Label5>()},
  {"Split_btn", "TXImageButtonColor", "panMain", 410, 374, 114, 33, akBottomRight, "Split", nullptr, 0, kOwn, "XImageButtonPicList5", cfBold | cfStretch, nullptr, Slot<&TMainControls::Split_btn>()},
  {"s_cancel_btn", "TXImageButtonColor", "panMain", 539, 374, 114, 33, akBottomRight, "Cancel", nullptr, 0, kOwn, "XImageButtonPicList5", cfDisabled | cfStretch, nullptr, Slot<&TMainControls::s_cancel_btn>()},
  // --- merge page ---
  {"Image4", "TImage", "PanMerge", -2, 229, 194, 195, akTopLeft, nullptr, nullptr, 0, kOwn, "Image4", 0, nullptr, Slot<&TMainControls::Image4>()},
  {"Image5", "TImage", "PanMerge", 18, 16, 64, 64, akTopLeft, nullptr, nullptr, 0, kOwn, "Image5", 0, nullptr, Slot<&TMainControls::Image5>()},
  {"Label11", "TLabel", "PanMerge", 103, 15, 0, 0, akTopLeft, "Merge Files", nullptr, 18, kBlueText, nullptr, 0, nullptr, Slot<&TMainControls::Label11>()},
  {"Label12", "TLabel", "PanMerge", 103, 37, 545, 57, akLeftTopRight, kMergeText, nullptr, 12, kGreyText, nullptr, cfWordWrap, nullptr, Slot<&TMainControls::Label12>()},
  {"Label13", "TLabel", "PanMerge", 18, 82, 0, 0, akTopLeft, "Files to merge:", nullptr, 12, kGreyText, nullptr, 0, nullptr, Slot<&TMainControls::Label13>()},
  {"Merge_list", "TLwVclListView", "PanMerge", 18, 98, 634, 109, akAll, nullptr, nullptr, 12, kOwn, "LwVclScrollbarPicList2", cfHidden, "Files to merge", Slot<&TMainControls::Merge_list>()},
  {"LwVclScrollBar2", "TLwVclScrollBar", "PanMerge", 0, 0, 17, 60, akTopLeft, nullptr, nullptr, 0, kOwn, "LwVclScrollbarPicList2", cfHidden, nullptr, Slot<&TMainControls::LwVclScrollBar2>()},
  {"LwVclScrollBar3", "TLwVclScrollBar", "PanMerge", 0, 0, 60, 17, akTopLeft, nullptr, nullptr, 0, kOwn, "LwVclScrollbarPicList2", cfHidden, nullptr, Slot<&TMainControls::LwVclScrollBar3>()},
  {"M_add_btn", "TXImageButtonColor", "PanMerge", 584, 211, 31, 21, akBottomRight, nullptr, "Add Files", 0, kOwn, "XImageButtonPicList6", 0, nullptr, Slot<&TMainControls::M_add_btn>()},
  {"M_Clear_btn", "TXImageButtonColor", "PanMerge", 621, 211, 31, 21, akBottomRight, nullptr, "Clear List", 0, kOwn, "XImageButtonPicList7", 0, nullptr, Slot<&TMainControls::M_Clear_btn>()},
  {"Label15", "TLabel", "PanMerge", 19, 212, 0, 0, akBottomLeft, "Please specify the output path:", nullptr, 12, kGreyText, nullptr, 0, nullptr, Slot<&TMainControls::Label15>()},
  {"Save_file_E", "TLwVclEdit", "PanMerge", 17, 232, 432, 19, akBottomLeft, nullptr, nullptr, 0, kOwn, "LwVclPopupMenuPicList1", cfReadOnly, "Output file", Slot<&TMainControls::Save_file_E>()},
  {"merge_save_btn", "TXImageButtonColor", "PanMerge", 449, 232, 41, 19, akBottomLeft, nullptr, nullptr, 0, kOwn, "XImageButtonPicList1", cfHandCursor, "Choose the output file", Slot<&TMainControls::merge_save_btn>()},
  {"Label14", "TLabel", "PanMerge", 18, 255, 0, 0, akBottomLeft, "Please wait while QuorZel File Splitter merges files...", nullptr, 12, kBlueText, nullptr, cfHidden, nullptr, Slot<&TMainControls::Label14>()},
  {"Label16", "TLabel", "PanMerge", 18, 282, 0, 0, akBottomLeft, "Current progress:", nullptr, 12, kGreyText, nullptr, 0, nullptr, Slot<&TMainControls::Label16>()},
  {"Finish_Merge_lb", "TLabel", "PanMerge", 285, 284, 0, 0, akTopLeft, "", nullptr, 12, kGreyText, nullptr, cfAlignCenter, nullptr, Slot<&TMainControls::Finish_Merge_lb>()},
  {"XProcessBar3", "TXProcessBar", "PanMerge", 18, 300, 631, 16, akLeftRightBottom, nullptr, nullptr, 0, kOwn, "XProcessBarPicList1", 0, "Current progress", Slot<&TMainControls::XProcessBar3>()},
  {"Label17", "TLabel", "PanMerge", 18, 321, 0, 0, akBottomLeft, "Overall progress:", nullptr, 12, kGreyText, nullptr, 0, nullptr, Slot<&TMainControls::Label17>()},
  {"XProcessBar4", "TXProcessBar", "PanMerge", 18, 339, 631, 16, akLeftRightBottom, nullptr, nullptr, 0, kOwn, "XProcessBarPicList1", 0, "Overall progress", Slot<&TMainControls::XProcessBar4>()},
  {"Merge_btn", "TXImageButtonColor", "PanMerge", 411, 374, 114, 33, akBottomRight, "Merge", nullptr, 0, kOwn, "XImageButtonPicList5", cfBold | cfStretch, nullptr, Slot<&TMainControls::Merge_btn>()},
  {"M_cancel_btn", "TXImageButtonColor", "PanMerge", 539, 374, 114, 33, akBottomRight, "Cancel", nullptr, 0, kOwn, "XImageButtonPicList5", cfDisabled | cfStretch, nullptr, Slot<&TMainControls::M_cancel_btn>()},
  {"Image3", "TImage", "PanMerge", 0, 0, 14, 14, akTopLeft, nullptr, nullptr, 0, kOwn, "Image3", cfHidden, nullptr, Slot<&TMainControls::Image3>()},
};
// clang-format on

// Published properties of a few controls that the table's columns do not hold, set by name.
const TPropertyRow kProperties[] = {
    {"size_com_box", "ItemHeight", 11},
};

using Factory = std::function<QWidget*(QWidget*)>;

// Maps each class name that the table's class column uses to a maker that builds that class with
// the given parent, so the parent's ownership in Qt's object tree takes care of deleting the
// control later. The three names TLwVclScrollBar, TLwVclComboBox and TLwVclListView build the
// classes behind the aliases in MainControls.h, which are the same classes their Slot casts to, so
// the dynamic_cast in the slot succeeds for them.
const QHash<QString, Factory>& Factories() {
    // A function-local static is built once, on the first call, and C++ makes that first build
    // safe even when two threads call at once; later calls reuse the same map.
    static const QHash<QString, Factory> factories = {
        {QStringLiteral("TLabel"), [](QWidget* p) { return new TLabel(p); }},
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
    // The reference stays valid until the program ends, because it points at the static map and
    // not at a copy.
    return factories;
}

}  // namespace

// Gives every row in table order, so a caller that creates controls row by row always finds a
// row's parent already made. The span views the static array and stays valid for the whole run.
// Rows with cfHidden start hidden: of the four page panels only panMain is visible at first, and
// btnRestore shares btnMax's rectangle at 627,1 with a size of 25 by 18, hidden until it takes
// btnMax's place.
std::span<const TControlRow> MainControlTable() { return kRows; }

// Holds what the control table's columns cannot hold, each entry giving a control's name, a
// property name and its value; at present that is only the item height of 11 for size_com_box.
std::span<const TPropertyRow> MainPropertyTable() { return kProperties; }

// Looks a row up by its exact name, with case counted, by a linear walk over the table; the first
// match wins and an unknown name gives nullptr. No two rows share a name, so at most one row can
// match.
const TControlRow* FindControlRow(const QString& name) {
    for (const TControlRow& row : kRows)
        if (QLatin1String(row.name) == name) return &row;
    // No row has that name: callers must check for nullptr before they read the result.
    return nullptr;
}

// The size that the children of the given parent row are laid out against in the table. A null
// parent means the window itself and gives kDesignClientSize; a named parent gives its row's w and
// h, for example "panMain" gives 668 by 417, "Panel1" gives 631 by 141 and "MyUpdown1" gives 22 by
// 21.
QSize DesignSizeOf(const char* parent) {
    if (!parent) return kDesignClientSize;
    // The parent is matched by the same name as in the table's parent column, so a parent column
    // that names no row falls through to the invalid size below.
    const TControlRow* row = FindControlRow(QLatin1String(parent));
    // An unknown parent gives a default QSize, which is invalid (width and height of -1), so the
    // caller can tell it apart from a real design size.
    return row ? QSize(row->w, row->h) : QSize();
}

// Builds a control of the named class under parent, or returns nullptr without building anything
// when no factory has that name; the class name must match a key exactly, case included.
QWidget* CreateControl(const QString& cls, QWidget* parent) {
    // Both calls to Factories() return the same static map, so comparing the iterator with its
    // end() is valid.
    const auto it = Factories().find(cls);
    // The factory passes parent on to the new widget, which then belongs to that parent; with a
    // null parent the caller owns the widget and must delete it.
    return it == Factories().end() ? nullptr : (*it)(parent);
}
