// The resource form: never shown, created once at start-up and kept until the program ends. It
// holds every picture list of the skin (built from the skin table), the frame pictures of each skin,
// the window's own small pictures, and the 29 labels whose captions are the message catalogue.
//
// Every message is looked up by its label's name at the moment it is shown, so a caption rewritten
// at run time (a translation, say) is what the next message of that key says. A component that
// rewrites captions while the window is open posts kCatalogueRefreshEvent to the main window, which
// then takes the merge list's column captions from the catalogue again.
#pragma once

#include "SkinTypes.h"

#include <QEvent>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <array>

class QLabel;
class TLwVclPopupMenuPicList;
class TLwVclScrollbarPicList;
class TXCheckBoxPicList;
class TXImageButtonPicList;
class TXProcessBarPicList;

// The event that asks the main window to refresh the captions it takes from the catalogue; its
// type number is the window message the program has always listened to for this.
constexpr QEvent::Type kCatalogueRefreshEvent = static_cast<QEvent::Type>(4745);

// The three kinds of message box, with their flags.
enum class TBoxKind : int { Warning = 48, Question = 36, Information = 64 };

class TfrmResource : public QWidget {
    Q_OBJECT

public:
    // Builds the lists, loads the pictures from the embedded artwork and creates the labels with the
    // catalogue's texts. The form is never shown.
    explicit TfrmResource(QWidget* parent = nullptr);
    ~TfrmResource() override;

    // --- picture lists, in the order the form declares them (owned by the form) ---
    TXImageButtonPicList* imgListOK = nullptr;
    TXImageButtonPicList* imgListClose = nullptr;
    TXImageButtonPicList* imgListTab = nullptr;
    TXImageButtonPicList* imgListLanguage = nullptr;
    TXImageButtonPicList* XImageButtonPicList1 = nullptr;
    TXImageButtonPicList* XImageButtonPicList2 = nullptr;
    TLwVclScrollbarPicList* LwVclScrollbarPicList1 = nullptr;
    TXImageButtonPicList* XImageButtonPicList3 = nullptr;
    TXImageButtonPicList* XImageButtonPicList4 = nullptr;
    TXCheckBoxPicList* XCheckBoxPicList1 = nullptr;
    TXProcessBarPicList* XProcessBarPicList1 = nullptr;
    TXImageButtonPicList* XImageButtonPicList5 = nullptr;
    TLwVclScrollbarPicList* LwVclScrollbarPicList2 = nullptr;
    TXImageButtonPicList* XImageButtonPicList6 = nullptr;
    TXImageButtonPicList* XImageButtonPicList7 = nullptr;
    TXImageButtonPicList* imgListMax = nullptr;
    TXImageButtonPicList* imgListRestore = nullptr;
    TXImageButtonPicList* imgListMin = nullptr;
    TLwVclPopupMenuPicList* LwVclPopupMenuPicList1 = nullptr;
    TLwVclScrollbarPicList* LwVclScrollbarPicList3 = nullptr;
    TXImageButtonPicList* XImageButtonPicList8 = nullptr;
    TXImageButtonPicList* XImageButtonPicList9 = nullptr;
    // The merge list's header images (three, 16 x 16).
    QList<QImage> lwImgListHeader;
    // Artwork files that fit no property of their list (empty when the artwork is whole).
    QStringList UnmatchedPictures;

    // --- frame pictures of each skin ---
    QImage imgBKBlue, imgBKGreen, imgBKRed, imgBKYellow, imgBKBlack;       // 20 x 20 frame tiles
    QImage imgBKBlue2, imgBKGreen2, imgBKRed2, imgBKYellow2, imgBKBlack2;  // 230 x 150 corner pictures
    // Of skin index 1 blue, 2 green, 3 black, 4 yellow, 5 red; blue for anything else.
    const QImage& FrameTile(int skinIndex) const;
    const QImage& FrameCorner(int skinIndex) const;

    // --- the window's own pictures ---
    QImage Image1;  // split page emblem, 64 x 64
    QImage Image2;  // split page decoration, 176 x 199
    QImage Image3;  // merge list's file icon, 14 x 14
    QImage Image4;  // merge page decoration, 194 x 195
    QImage Image5;  // merge page icon, 64 x 64
    // Shading around the white page area, 8 x 8 with alpha.
    QImage imgBKWhiteLeftBottom, imgBKWhiteBottom, imgBKWhiteRightBottom, imgBKWhiteRight;
    // Resize grips, 7 x 7: 1 green, 2 red, 3 yellow, 4 blue, 5 black.
    QImage imgRBJiao1, imgRBJiao2, imgRBJiao3, imgRBJiao4, imgRBJiao5;
    // One of the pictures above by its member's name ("Image1", "imgBKWhiteBottom", "imgRBJiao3",
    // "imgBKRed2", "imgPanelStrip"); nullptr for any other name.
    const QImage* Picture(const QString& name) const;
    // The grip of a skin colour (blue for anything else).
    const QImage& ResizeGrip(TButtonColor color) const;
    // The skin selector buttons' pictures, 14 x 12, normal and under the mouse.
    const QImage& SkinButtonPicture(TButtonColor color, bool mouseOver) const;
    // The plan box's 5 x 5 corner pictures, indexed by the corner picture index of a skin:
    // 0 green, 1 red, 2 yellow, 3 blue, 4 black.
    std::array<QImage, kSkinCount> left_top, right_top, left_b, right_b;
    // The strip behind the plan box's figures: stretched between its two 10-pixel end pieces.
    QImage imgPanelStrip;
    static constexpr int kPanelStripEnd = 10;

    // --- the message catalogue ---
    QLabel *lbl_Lan1 = nullptr, *lbl_Lan2 = nullptr, *lbl_Lan3 = nullptr, *lbl_Lan4 = nullptr, *lbl_Lan5 = nullptr,
           *lbl_Lan6 = nullptr, *lbl_Lan7 = nullptr, *lbl_Lan8 = nullptr, *lbl_Lan9 = nullptr, *lbl_Lan10 = nullptr,
           *lbl_Lan11 = nullptr, *lbl_Lan12 = nullptr, *lbl_Lan13 = nullptr, *lbl_Lan14 = nullptr, *lbl_Lan15 = nullptr,
           *lbl_Lan16 = nullptr, *lbl_Lan17 = nullptr, *lbl_Lan18 = nullptr, *lbl_Lan19 = nullptr, *lbl_Lan20 = nullptr,
           *lbl_Lan21 = nullptr;
    QLabel *Lbl_lan22 = nullptr, *Lbl_lan23 = nullptr, *Lbl_lan24 = nullptr, *Lbl_lan25 = nullptr, *Lbl_lan26 = nullptr,
           *Lbl_lan27 = nullptr, *Lbl_lan28 = nullptr, *Lbl_lan29 = nullptr;

    // The caption of the label named key, read now; empty for a key that names no label.
    QString Text(const QString& key) const;
    // Rewrites the caption of the label named key; false for a key that names no label. Nothing is
    // refreshed: whoever rewrites captions posts kCatalogueRefreshEvent to the window.
    bool SetText(const QString& key, const QString& text);
    // The 29 keys, lbl_Lan1 to Lbl_lan29.
    static QStringList Keys();

    // Replaces each placeholder in turn, every occurrence, ignoring letter case; each replacement
    // works on the result of the one before.
    static QString ReplacePlaceholders(QString text, const QList<QPair<QString, QString>>& replacements);
    // The text of key with "%s" replaced by the piece number (progress texts).
    QString PartText(const QString& key, int partNo) const;
    // The text of key (Lbl_lan25, Lbl_lan26) with the drive for "s%", "FAT" or "FAT32" for "n%" and
    // "2G" or "4G" for "f%" (fat32 picks the second of each).
    QString VolumeLimitText(const QString& key, const QString& drive, bool fat32) const;

    // Shows text in a box of that kind over owner, titled with Lbl_lan22; returns the box's answer.
    int ShowMessage(QWidget* owner, const QString& text, TBoxKind kind) const;
    // The three kinds by catalogue key.
    void Warn(QWidget* owner, const QString& key) const;
    void Inform(QWidget* owner, const QString& key) const;
    // True only when the box answers Yes.
    bool Ask(QWidget* owner, const QString& key) const;

private:
    QLabel* Label(const QString& key) const;
    void LoadLists();
    void LoadPictures();
    void CreateLabels();

    std::array<QImage, kSkinCount> FSkinButtons;      // by TButtonColor
    std::array<QImage, kSkinCount> FSkinButtonsOver;  // by TButtonColor
};

// The one resource form of the program (nullptr before it is created and after it is gone).
TfrmResource* frmResource();
