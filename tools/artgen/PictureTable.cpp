/*
 * Lists every picture the generator makes and the path each is saved under. Two static tables of
 * Family rows are expanded by expand() over the skins and states their bit masks select, giving
 * one Picture per combination. pictures() and windowPictures() do this once on their first call
 * and cache the result, under the roots "skin" and "window". Picture::path() then joins the root,
 * the list and the name, with an extension chosen by the format.
 */
#include "PictureTable.h"

#include "Palette.h"

namespace artgen {

namespace {

// Skin bits in button-colour order.
constexpr unsigned Blue = 1u << 0, Green = 1u << 1, Black = 1u << 2, Yellow = 1u << 3, Red = 1u << 4, AllSkins = 0x1f;
// State bits.
constexpr unsigned SNormal = 1u << 0, SHover = 1u << 1, SPressed = 1u << 2, SDisabled = 1u << 3;
// Bit s stands for state value s of Palette.h's State, so AllStates covers all four and NoDisabled
// leaves out Disabled.
constexpr unsigned AllStates = 0xf, NoDisabled = SNormal | SHover | SPressed;

// Names of the four states as each kind of list spells them.
const char* const buttonStates[4] = {"Normal", "MouseOn", "MouseDown", "Disabled"};
// The header backgrounds spell Disabled as "Disable"; both arrays are indexed by state value.
const char* const headerStates[4] = {"Normal", "Over", "Down", "Disable"};

// A family of pictures: one name pattern expanded over skins and states.
// Patterns: {skin} the skin's name, {n} the style number of the skin, {state} the state.
struct Family {
    // Folder under the root; when it is empty, the picture goes straight into the root.
    const char* list;
    const char* pattern;
    Art art;
    int w, h;
    Format format;
    // Bit i selects skins()[i]; 0 makes a single picture that wears no skin.
    unsigned skins;
    // Bit s selects state s; a row with one bit gives one picture per skin.
    unsigned states;
    // Left nullptr in rows whose pattern has no {state}; with nullptr, a {state} would stay in the
    // name unreplaced.
    const char* const* stateNames;
};

// OPAQUE is PNG without alpha, used for the progress bar pieces.
constexpr Format PNG = Format::PngAlpha, OPAQUE = Format::PngOpaque, BMP = Format::Bmp24;

// A list can appear in several rows, each adding its own pictures. For example,
// XImageButtonPicList2 gets 17 by 17 drop buttons for blue and black in all states, and a single
// 15 by 15 disabled one for green.
const Family families[] = {
    {"imgListOK", "Pic{skin}{state}", Art::PushButton, 91, 33, PNG, AllSkins, AllStates, buttonStates},
    {"imgListClose", "Pic{skin}{state}", Art::CloseButton, 43, 17, PNG, AllSkins, NoDisabled, buttonStates},
    {"imgListTab", "Pic{skin}{state}", Art::TabButton, 128, 31, PNG, AllSkins, AllStates, buttonStates},
    {"imgListLanguage", "Pic{skin}{state}", Art::LanguageButton, 90, 19, PNG, AllSkins, NoDisabled, buttonStates},
    {"XImageButtonPicList1", "Pic{skin}{state}", Art::BrowseButton, 41, 19, PNG, Blue, AllStates, buttonStates},
    {"XImageButtonPicList2", "Pic{skin}{state}", Art::DropButton, 17, 17, PNG, Blue | Black, AllStates, buttonStates},
    {"XImageButtonPicList2", "Pic{skin}{state}", Art::DropButton, 15, 15, PNG, Green, SDisabled, buttonStates},
    {"XImageButtonPicList3", "Pic{skin}{state}", Art::SpinDown, 15, 9, PNG, Blue, AllStates, buttonStates},
    {"XImageButtonPicList4", "Pic{skin}{state}", Art::SpinUp, 15, 9, PNG, Blue, AllStates, buttonStates},
    {"XCheckBoxPicList1", "PicChecked{state}", Art::RadioChecked, 9, 9, PNG, 0, SNormal | SHover | SDisabled,
     buttonStates},
    {"XCheckBoxPicList1", "PicUnChecked{state}", Art::RadioUnchecked, 9, 9, PNG, 0, SNormal | SHover | SDisabled,
     buttonStates},
    {"XProcessBarPicList1", "Pic{skin}Bar", Art::ProgressFill, 12, 12, OPAQUE, AllSkins, SNormal, nullptr},
    {"XProcessBarPicList1", "Pic{skin}Bottom", Art::ProgressTrack, 14, 14, OPAQUE, AllSkins, SNormal, nullptr},
    {"XImageButtonPicList5", "Pic{skin}{state}", Art::PushButton, 101, 33, PNG, AllSkins, AllStates, buttonStates},
    // The list view's and the combo box's scroll bars share one set of sheets.
    {"LwVclScrollbarPicList2", "Pic{n}", Art::ScrollSheet, 153, 68, BMP, AllSkins, SNormal, nullptr},
    {"LwVclScrollbarPicList2", "PicThumb{n}", Art::ThumbSheet, 68, 51, BMP, AllSkins, SNormal, nullptr},
    {"LwVclScrollbarPicList2", "PicSplit{n}", Art::HeaderSplit, 2, 13, BMP, AllSkins, SNormal, nullptr},
    {"LwVclScrollbarPicList2", "PicHeaderBG{state}{n}", Art::HeaderBackground, 5, 20, BMP, AllSkins, AllStates,
     headerStates},
    {"lwImgListHeader", "0", Art::SortUp, 16, 16, PNG, 0, SNormal, nullptr},
    {"lwImgListHeader", "1", Art::SortDown, 16, 16, PNG, 0, SNormal, nullptr},
    {"lwImgListHeader", "2", Art::SortBoth, 16, 16, PNG, 0, SNormal, nullptr},
    {"XImageButtonPicList6", "Pic{skin}{state}", Art::AddButton, 31, 21, PNG, AllSkins, AllStates, buttonStates},
    {"XImageButtonPicList7", "Pic{skin}{state}", Art::ClearButton, 31, 21, PNG, AllSkins, AllStates, buttonStates},
    {"imgListMax", "Pic{skin}{state}", Art::MaxButton, 25, 18, PNG, AllSkins, AllStates, buttonStates},
    {"imgListRestore", "Pic{skin}{state}", Art::RestoreButton, 25, 18, PNG, AllSkins, NoDisabled, buttonStates},
    {"imgListMin", "Pic{skin}{state}", Art::MinButton, 25, 17, PNG, AllSkins, NoDisabled, buttonStates},
    {"LwVclPopupMenuPicList1", "Pic{n}", Art::MenuMark, 12, 12, PNG, AllSkins, SNormal, nullptr},
    {"LwVclScrollbarPicList3", "Pic{n}", Art::ScrollSheet, 153, 68, BMP, AllSkins, SNormal, nullptr},
    {"LwVclScrollbarPicList3", "PicThumb{n}", Art::ThumbSheet, 68, 51, BMP, AllSkins, SNormal, nullptr},
    {"LwVclScrollbarPicList3", "PicSplit{n}", Art::HeaderSplit, 2, 13, BMP, AllSkins, SNormal, nullptr},
    {"LwVclScrollbarPicList3", "PicHeaderBG{state}{n}", Art::HeaderBackground, 5, 20, BMP, AllSkins, AllStates,
     headerStates},
    {"XImageButtonPicList8", "Pic{skin}{state}", Art::SpinDown, 15, 9, PNG, Blue | Black, AllStates, buttonStates},
    {"XImageButtonPicList9", "Pic{skin}{state}", Art::SpinUp, 15, 9, PNG, Blue | Black, AllStates, buttonStates},
    {"frame", "imgBK{skin}", Art::FrameTile, 20, 20, BMP, AllSkins, SNormal, nullptr},
    {"frame", "imgBK{skin}2", Art::FrameCorner, 230, 150, PNG, AllSkins, SNormal, nullptr},
};

// The window's pictures. The grips are numbered by style (1 green .. 5 black), the plan box
// corners by skin name; page emblems, decorations, shading and the strip wear no skin.
const Family windowFamilies[] = {
    {"", "Image1", Art::SplitEmblem, 64, 64, PNG, 0, SNormal, nullptr},
    {"", "Image2", Art::SplitDecoration, 176, 199, PNG, 0, SNormal, nullptr},
    {"", "Image3", Art::FileIcon, 14, 14, PNG, 0, SNormal, nullptr},
    {"", "Image4", Art::MergeDecoration, 194, 195, PNG, 0, SNormal, nullptr},
    {"", "Image5", Art::MergeEmblem, 64, 64, PNG, 0, SNormal, nullptr},
    {"", "imgBKWhiteLeftBottom", Art::WhiteShadeLeftBottom, 8, 8, PNG, 0, SNormal, nullptr},
    {"", "imgBKWhiteBottom", Art::WhiteShadeBottom, 8, 8, PNG, 0, SNormal, nullptr},
    {"", "imgBKWhiteRightBottom", Art::WhiteShadeRightBottom, 8, 8, PNG, 0, SNormal, nullptr},
    {"", "imgBKWhiteRight", Art::WhiteShadeRight, 8, 8, PNG, 0, SNormal, nullptr},
    {"", "imgRBJiao{n}", Art::ResizeGrip, 7, 7, PNG, AllSkins, SNormal, nullptr},
    {"", "btnSkin{skin}{state}", Art::SkinSelector, 14, 12, PNG, AllSkins, SNormal | SHover, buttonStates},
    {"", "left_top{skin}", Art::PanelCornerTopLeft, 5, 5, PNG, AllSkins, SNormal, nullptr},
    {"", "right_top{skin}", Art::PanelCornerTopRight, 5, 5, PNG, AllSkins, SNormal, nullptr},
    {"", "left_b{skin}", Art::PanelCornerBottomLeft, 5, 5, PNG, AllSkins, SNormal, nullptr},
    {"", "right_b{skin}", Art::PanelCornerBottomRight, 5, 5, PNG, AllSkins, SNormal, nullptr},
    {"", "imgPanelStrip", Art::PanelStrip, 60, 37, PNG, 0, SNormal, nullptr},
};

void expand(const Family& f, std::vector<Picture>& out, const QString& root = QStringLiteral("skin")) {
    const QString pattern = QString::fromLatin1(f.pattern);
    const bool numbered = pattern.contains(QLatin1String("{n}"));
    // Numbered families go by style number, the others by button colour.
    QList<std::pair<int, int>> skinsAndStyles;  // (skin, style)
    // A skinless family gets one entry with skin -1, which skips the {skin} replacement and is
    // stored in the Picture as is.
    if (f.skins == 0) {
        skinsAndStyles.push_back({-1, 0});
    } else if (numbered) {
        // Styles run from 1 to 5 and each is mapped to its skin, so the mask is still read by skin
        // bit while the order follows style numbers.
        for (int n = 1; n <= 5; ++n)
            if (f.skins & (1u << skinOfStyle(n))) skinsAndStyles.push_back({skinOfStyle(n), n});
    } else {
        for (int s = 0; s < 5; ++s)
            if (f.skins & (1u << s)) skinsAndStyles.push_back({s, 0});
    }
    // Within each skin, states run from 0 to 3, skipping those outside the mask, so a full set
    // comes out as Normal, MouseOn, MouseDown, Disabled.
    for (const auto& [skin, style] : skinsAndStyles) {
        for (int state = 0; state < 4; ++state) {
            if (!(f.states & (1u << state))) continue;
            QString name = pattern;
            // The name comes from skins(), so it is the capitalised form, such as "Blue".
            if (skin >= 0) name.replace(QLatin1String("{skin}"), skins()[skin].name);
            // Harmless for patterns without {n}, where style stays 0 and nothing matches.
            name.replace(QLatin1String("{n}"), QString::number(style));
            // For "PicHeaderBG{state}{n}" with header state 3 and style 2, this gives
            // "PicHeaderBGDisable2".
            if (f.stateNames) name.replace(QLatin1String("{state}"), QLatin1String(f.stateNames[state]));
            // For example, imgListOK with Blue and Hover gives the property "PicBlueMouseOn" in
            // the list "imgListOK", which path() turns into skin/imgListOK/PicBlueMouseOn.png.
            out.push_back({QString::fromLatin1(f.list), name, f.art, QSize(f.w, f.h), f.format, skin, state, root});
        }
    }
}

}  // namespace

QString Picture::path() const {
    // Both PNG formats share the .png extension; only Bmp24 gets .bmp.
    const char* ext = format == Format::Bmp24 ? ".bmp" : ".png";
    // Window pictures have an empty list, so "Image1" lands at window/Image1.png.
    const QString folder = list.isEmpty() ? root : root + QLatin1Char('/') + list;
    return folder + QLatin1Char('/') + property + QLatin1String(ext);
}

const std::vector<Picture>& pictures() {
    // Built once on the first call; later calls return the same vector, so the returned reference
    // stays valid.
    static const std::vector<Picture> all = [] {
        std::vector<Picture> v;
        for (const Family& f : families) expand(f, v);
        return v;
    }();
    return all;
}

// Works like pictures() but reads windowFamilies and roots the paths in "window", so each grip is
// named by its style number, as in window/imgRBJiao3.png.
const std::vector<Picture>& windowPictures() {
    static const std::vector<Picture> all = [] {
        std::vector<Picture> v;
        for (const Family& f : windowFamilies) expand(f, v, QStringLiteral("window"));
        return v;
    }();
    return all;
}

}  // namespace artgen
