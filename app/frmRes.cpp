/*
 * Builds an off-screen widget that holds the program's skin picture lists, named pictures and
 * catalogue texts, and gives the rest of the program lookups over them through a global pointer.
 * The constructor loads the picture lists, then the pictures, then one hidden label per catalogue
 * entry, and only after that publishes itself through frmResource(). Pictures are found either
 * through member fields filled from kNamedPictures or by name through the same table. Texts live
 * in the labels, looked up by object name, and the message helpers build their boxes from those
 * texts with placeholders filled in.
 */
#include "frmRes.h"

#include "LwVclPopupMenuPicList.h"
#include "LwVclScrollbarPicList.h"
#include "MessageCatalogue.h"
#include "Oxmire.h"
#include "SkinResourceTable.h"
#include "XCheckBoxPicList.h"
#include "XImageButtonPicList.h"
#include "XProcessBarPicList.h"

#include <QLabel>

namespace {

// The instance that frmResource() returns; null before construction and after the published
// instance is destroyed.
TfrmResource* g_frmResource = nullptr;

// The window's own pictures, embedded by the artwork generator under :/window/.
const QString kWindowPictureRoot = QStringLiteral(":/window/");

QImage WindowPicture(const QString& name) {
    return LoadSkinPicture(kWindowPictureRoot + name + QStringLiteral(".png"));
}

// A string_view need not end in a null, so its length is passed explicitly.
QString FromCatalogue(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// A skin's name as picture file names spell it: "Blue", "Green", ...
QString PictureSkinName(TButtonColor color) {
    // The first character is upper-cased; an empty name stays empty.
    QString name = SkinName(color);
    if (!name.isEmpty()) name[0] = name[0].toUpper();
    return name;
}

// The pictures the form keeps under their own names: where each lives among the embedded artwork.
enum class TWhere { FrameTile, FrameCorner, Window };
// One table entry binds a picture's name to the member it fills and the place its file is found.
struct TNamedPicture {
    const char* name;
    QImage TfrmResource::*member;
    TWhere where;
};
// Picture() searches this table in order and returns the first match, so each name appears once.
constexpr TNamedPicture kNamedPictures[] = {
    {"imgBKBlue", &TfrmResource::imgBKBlue, TWhere::FrameTile},
    {"imgBKGreen", &TfrmResource::imgBKGreen, TWhere::FrameTile},
    {"imgBKRed", &TfrmResource::imgBKRed, TWhere::FrameTile},
    {"imgBKYellow", &TfrmResource::imgBKYellow, TWhere::FrameTile},
    {"imgBKBlack", &TfrmResource::imgBKBlack, TWhere::FrameTile},
    {"imgBKBlue2", &TfrmResource::imgBKBlue2, TWhere::FrameCorner},
    {"imgBKGreen2", &TfrmResource::imgBKGreen2, TWhere::FrameCorner},
    {"imgBKRed2", &TfrmResource::imgBKRed2, TWhere::FrameCorner},
    {"imgBKYellow2", &TfrmResource::imgBKYellow2, TWhere::FrameCorner},
    {"imgBKBlack2", &TfrmResource::imgBKBlack2, TWhere::FrameCorner},
    {"Image1", &TfrmResource::Image1, TWhere::Window},
    {"Image2", &TfrmResource::Image2, TWhere::Window},
    {"Image3", &TfrmResource::Image3, TWhere::Window},
    {"Image4", &TfrmResource::Image4, TWhere::Window},
    {"Image5", &TfrmResource::Image5, TWhere::Window},
    {"imgBKWhiteLeftBottom", &TfrmResource::imgBKWhiteLeftBottom, TWhere::Window},
    {"imgBKWhiteBottom", &TfrmResource::imgBKWhiteBottom, TWhere::Window},
    {"imgBKWhiteRightBottom", &TfrmResource::imgBKWhiteRightBottom, TWhere::Window},
    {"imgBKWhiteRight", &TfrmResource::imgBKWhiteRight, TWhere::Window},
    {"imgRBJiao1", &TfrmResource::imgRBJiao1, TWhere::Window},
    {"imgRBJiao2", &TfrmResource::imgRBJiao2, TWhere::Window},
    {"imgRBJiao3", &TfrmResource::imgRBJiao3, TWhere::Window},
    {"imgRBJiao4", &TfrmResource::imgRBJiao4, TWhere::Window},
    {"imgRBJiao5", &TfrmResource::imgRBJiao5, TWhere::Window},
    {"imgPanelStrip", &TfrmResource::imgPanelStrip, TWhere::Window},
};

// For example, imgBKBlue becomes kSkinResourceRoot + "/frame/imgBKBlue.bmp", imgBKBlue2 the same
// folder with ".png", and Image1 ":/window/Image1.png".
QString PathOf(const TNamedPicture& picture) {
    const QString name = QLatin1String(picture.name);
    switch (picture.where) {
    case TWhere::FrameTile:
        return kSkinResourceRoot + QStringLiteral("/frame/") + name + QStringLiteral(".bmp");
    case TWhere::FrameCorner:
        return kSkinResourceRoot + QStringLiteral("/frame/") + name + QStringLiteral(".png");
    case TWhere::Window:
        break;
    }
    return kWindowPictureRoot + name + QStringLiteral(".png");
}

}  // namespace

TfrmResource* frmResource() { return g_frmResource; }

TfrmResource::TfrmResource(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmResource"));
    // The widget is never put on screen; it only holds resources.
    setAttribute(Qt::WA_DontShowOnScreen);
    LoadLists();
    LoadPictures();
    CreateLabels();
    // The global is set last, so frmResource() only ever returns a fully loaded instance.
    g_frmResource = this;
}

TfrmResource::~TfrmResource() {
    // The global is cleared only if it still points here, so destroying an older instance leaves a
    // newer one published.
    if (g_frmResource == this) g_frmResource = nullptr;
}

void TfrmResource::LoadLists() {
    // The lists come from CreateSkinLists as direct children, and each member below is found again
    // by object name; a list of a name not created leaves its member null.
    UnmatchedPictures = CreateSkinLists(this, kSkinResourceRoot);
    auto find = [this]<class T>(T*& member, const char* name) {
        member = findChild<T*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    };
    find(imgListOK, "imgListOK");
    find(imgListClose, "imgListClose");
    find(imgListTab, "imgListTab");
    find(imgListLanguage, "imgListLanguage");
    find(XImageButtonPicList1, "XImageButtonPicList1");
    find(XImageButtonPicList2, "XImageButtonPicList2");
    find(LwVclScrollbarPicList1, "LwVclScrollbarPicList1");
    find(XImageButtonPicList3, "XImageButtonPicList3");
    find(XImageButtonPicList4, "XImageButtonPicList4");
    find(XCheckBoxPicList1, "XCheckBoxPicList1");
    find(XProcessBarPicList1, "XProcessBarPicList1");
    find(XImageButtonPicList5, "XImageButtonPicList5");
    find(LwVclScrollbarPicList2, "LwVclScrollbarPicList2");
    find(XImageButtonPicList6, "XImageButtonPicList6");
    find(XImageButtonPicList7, "XImageButtonPicList7");
    find(imgListMax, "imgListMax");
    find(imgListRestore, "imgListRestore");
    find(imgListMin, "imgListMin");
    find(LwVclPopupMenuPicList1, "LwVclPopupMenuPicList1");
    find(LwVclScrollbarPicList3, "LwVclScrollbarPicList3");
    find(XImageButtonPicList8, "XImageButtonPicList8");
    find(XImageButtonPicList9, "XImageButtonPicList9");
    for (int i = 0; i < 3; ++i)
        lwImgListHeader << LoadSkinPicture(kSkinResourceRoot + QStringLiteral("/lwImgListHeader/%1.png").arg(i));
}

void TfrmResource::LoadPictures() {
    // Each table entry writes its picture into the member its pointer-to-member names.
    for (const TNamedPicture& picture : kNamedPictures) this->*picture.member = LoadSkinPicture(PathOf(picture));
    // The loop runs over each colour from fBlue through fRed, indexing the button arrays by the
    // colour's value.
    for (int c = fBlue; c <= fRed; ++c) {
        const TButtonColor color = TButtonColor(c);
        const QString skin = PictureSkinName(color);
        FSkinButtons[size_t(c)] = WindowPicture(QStringLiteral("btnSkin") + skin + QStringLiteral("Normal"));
        FSkinButtonsOver[size_t(c)] = WindowPicture(QStringLiteral("btnSkin") + skin + QStringLiteral("MouseOn"));
        // The plan box's corners go by the corner picture index, which follows the picture style.
        const size_t corner = size_t(ButtonColorToPicstyle(color) - 1);
        left_top[corner] = WindowPicture(QStringLiteral("left_top") + skin);
        right_top[corner] = WindowPicture(QStringLiteral("right_top") + skin);
        left_b[corner] = WindowPicture(QStringLiteral("left_b") + skin);
        right_b[corner] = WindowPicture(QStringLiteral("right_b") + skin);
    }
}

void TfrmResource::CreateLabels() {
    QLabel** const members[] = {
        &lbl_Lan1,  &lbl_Lan2,  &lbl_Lan3,  &lbl_Lan4,  &lbl_Lan5,  &lbl_Lan6,  &lbl_Lan7,  &lbl_Lan8,
        &lbl_Lan9,  &lbl_Lan10, &lbl_Lan11, &lbl_Lan12, &lbl_Lan13, &lbl_Lan14, &lbl_Lan15, &lbl_Lan16,
        &lbl_Lan17, &lbl_Lan18, &lbl_Lan19, &lbl_Lan20, &lbl_Lan21, &Lbl_lan22, &Lbl_lan23, &Lbl_lan24,
        &Lbl_lan25, &Lbl_lan26, &Lbl_lan27, &Lbl_lan28, &Lbl_lan29,
    };
    // Every catalogue entry gets a hidden label named by its key, so Label() can find any key. The
    // first 29 labels also fill the member fields in catalogue order; any later entries are
    // reachable only by key.
    const auto& entries = quorzel::CatalogueEntries();
    size_t i = 0;
    for (const quorzel::CatalogueEntry& entry : entries) {
        auto* label = new QLabel(FromCatalogue(entry.text), this);
        label->setObjectName(FromCatalogue(entry.key));
        label->hide();
        if (i < std::size(members)) *members[i++] = label;
    }
}

// Indices 2 to 5 choose green, black, yellow and red; any other index gives the blue tile.
const QImage& TfrmResource::FrameTile(int skinIndex) const {
    switch (skinIndex) {
    case 2:
        return imgBKGreen;
    case 3:
        return imgBKBlack;
    case 4:
        return imgBKYellow;
    case 5:
        return imgBKRed;
    default:
        return imgBKBlue;
    }
}

// Same mapping as FrameTile, but for the corner pictures.
const QImage& TfrmResource::FrameCorner(int skinIndex) const {
    switch (skinIndex) {
    case 2:
        return imgBKGreen2;
    case 3:
        return imgBKBlack2;
    case 4:
        return imgBKYellow2;
    case 5:
        return imgBKRed2;
    default:
        return imgBKBlue2;
    }
}

// A linear search over the table; an unknown name gives null.
const QImage* TfrmResource::Picture(const QString& name) const {
    for (const TNamedPicture& picture : kNamedPictures)
        if (name == QLatin1String(picture.name)) return &(this->*picture.member);
    return nullptr;
}

// Green, red, yellow and black pick their own grips; any other colour falls back to imgRBJiao4.
const QImage& TfrmResource::ResizeGrip(TButtonColor color) const {
    switch (color) {
    case fGreen:
        return imgRBJiao1;
    case fRed:
        return imgRBJiao2;
    case fYellow:
        return imgRBJiao3;
    case fBlack:
        return imgRBJiao5;
    default:
        return imgRBJiao4;
    }
}

const QImage& TfrmResource::SkinButtonPicture(TButtonColor color, bool mouseOver) const {
    // A value that is not a button colour falls back to blue's pictures and is never used as an
    // index itself.
    const size_t c = IsButtonColor(color) ? size_t(color) : size_t(fBlue);
    return mouseOver ? FSkinButtonsOver[c] : FSkinButtons[c];
}

QLabel* TfrmResource::Label(const QString& key) const {
    // An empty key returns null before the search, since findChild with an empty name matches any
    // child.
    return key.isEmpty() ? nullptr : findChild<QLabel*>(key, Qt::FindDirectChildrenOnly);
}

QString TfrmResource::Text(const QString& key) const {
    const QLabel* label = Label(key);
    // A missing key gives an empty string rather than failing.
    return label ? label->text() : QString();
}

bool TfrmResource::SetText(const QString& key, const QString& text) {
    QLabel* label = Label(key);
    // Returns false and changes nothing when no label has this key.
    if (!label) return false;
    label->setText(text);
    return true;
}

QStringList TfrmResource::Keys() {
    QStringList keys;
    // Keys come straight from the catalogue, in its order, whether or not the labels exist.
    for (const quorzel::CatalogueEntry& entry : quorzel::CatalogueEntries()) keys << FromCatalogue(entry.key);
    return keys;
}

QString TfrmResource::ReplacePlaceholders(QString text, const QList<QPair<QString, QString>>& replacements) {
    // Replacements run in list order over the text as already replaced, and each is
    // case-insensitive.
    for (const auto& [placeholder, value] : replacements) {
        // An empty placeholder is skipped, since replacing it would insert the value between every
        // pair of characters.
        if (!placeholder.isEmpty()) text.replace(placeholder, value, Qt::CaseInsensitive);
    }
    return text;
}

QString TfrmResource::PartText(const QString& key, int partNo) const {
    // For example, "Part %s" with partNo 3 becomes "Part 3".
    return ReplacePlaceholders(Text(key), {{QStringLiteral("%s"), QString::number(partNo)}});
}

QString TfrmResource::VolumeLimitText(const QString& key, const QString& drive, bool fat32) const {
    // s% takes the drive, n% becomes FAT32 or FAT, and f% becomes 4G or 2G to match.
    return ReplacePlaceholders(Text(key),
                               {{QStringLiteral("s%"), drive},
                                {QStringLiteral("n%"), fat32 ? QStringLiteral("FAT32") : QStringLiteral("FAT")},
                                {QStringLiteral("f%"), fat32 ? QStringLiteral("4G") : QStringLiteral("2G")}});
}

int TfrmResource::ShowMessage(QWidget* owner, const QString& text, TBoxKind kind) const {
    // Every box takes its title from the catalogue text under the key Lbl_lan22, and the box kind
    // is passed as its integer value.
    return g_OxmireDLL_MessageBox(owner, text, Text(QStringLiteral("Lbl_lan22")), int(kind));
}

void TfrmResource::Warn(QWidget* owner, const QString& key) const { ShowMessage(owner, Text(key), TBoxKind::Warning); }

void TfrmResource::Inform(QWidget* owner, const QString& key) const {
    ShowMessage(owner, Text(key), TBoxKind::Information);
}

bool TfrmResource::Ask(QWidget* owner, const QString& key) const {
    // Only the answer equal to kOxmireAnswerYes counts as yes; any other answer gives false.
    return ShowMessage(owner, Text(key), TBoxKind::Question) == kOxmireAnswerYes;
}
