#include "Main.h"

#include "DxUpdown.h"
#include "FormControls.h"
#include "JobChannel.h"
#include "JobControl.h"
#include "LwVclButton.h"
#include "MainLayout.h"
#include "MergePage.h"
#include "Oxmire.h"
#include "SplitPage.h"
#include "Tahoma.h"
#include "Version.h"
#include "XCheckBox.h"
#include "XImageButtonColor.h"
#include "XProcessBar.h"
#include "frmRes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QProxyStyle>
#include <QScreen>
#include <QSessionManager>
#include <QToolTip>
#include <QWindow>

namespace {

// In the order the remembered skin is tested at start-up.
const TSkinRow kSkins[] = {
    {"btnSkinBlue", 1, fBlue, RgbColor(155, 202, 244), RgbColor(225, 239, 252)},
    {"btnSkinRed", 5, fRed, RgbColor(255, 155, 155), RgbColor(255, 225, 225)},
    {"btnSkinBlack", 3, fBlack, RgbColor(171, 171, 171), RgbColor(230, 230, 230)},
    {"btnSkinGreen", 2, fGreen, RgbColor(155, 220, 158), RgbColor(225, 244, 226)},
    {"btnSkinYellow", 4, fYellow, RgbColor(255, 206, 155), RgbColor(255, 240, 225)},
};

// What a skin change recolours, step by step.
const char* const kSkinButtonsFirst[] = {"btnMin",   "btnMax",   "btnClose", "btnRestore", "btnFunc1",
                                         "btnFunc2", "btnFunc3", "btnFunc4", "Split_btn",  "s_cancel_btn"};
const char* const kSplitBars[] = {"XProcessBar1", "XProcessBar2"};
const char* const kPicstyleControls[] = {"Merge_list", "LwVclScrollBar2", "LwVclScrollBar3"};
const char* const kMergeBars[] = {"XProcessBar3", "XProcessBar4"};
const char* const kMergeButtons[] = {"Merge_btn", "M_cancel_btn"};
const char* const kGrips[] = {"imgRBJiao1", "imgRBJiao2", "imgRBJiao3", "imgRBJiao4", "imgRBJiao5"};

const char* const kTabs[] = {"btnFunc1", "btnFunc2", "btnFunc3", "btnFunc4"};
const char* const kPages[] = {"panMain", "PanMerge", "panOurProducts", "panOxmire"};

const QString kProductName = QStringLiteral("QuorZel File Splitter");
const QString kProductVersion = QStringLiteral(QUORZEL_VERSION_TEXT);
const QString kPieceMark = QStringLiteral(".QuorzelSp");
const QString kWindowTitle = QStringLiteral("Quorzel File Splitter");

QString Name(const char* name) { return QString::fromLatin1(name); }

// The window's own pictures on the resource form, by the names the table gives them.
QImage WindowPicture(const TfrmResource& res, const QString& name) {
    const QHash<QString, const QImage*> pictures = {
        {QStringLiteral("Image1"), &res.Image1},
        {QStringLiteral("Image2"), &res.Image2},
        {QStringLiteral("Image3"), &res.Image3},
        {QStringLiteral("Image4"), &res.Image4},
        {QStringLiteral("Image5"), &res.Image5},
        {QStringLiteral("imgBKWhiteLeftBottom"), &res.imgBKWhiteLeftBottom},
        {QStringLiteral("imgBKWhiteBottom"), &res.imgBKWhiteBottom},
        {QStringLiteral("imgBKWhiteRightBottom"), &res.imgBKWhiteRightBottom},
        {QStringLiteral("imgBKWhiteRight"), &res.imgBKWhiteRight},
        {QStringLiteral("imgRBJiao1"), &res.imgRBJiao1},
        {QStringLiteral("imgRBJiao2"), &res.imgRBJiao2},
        {QStringLiteral("imgRBJiao3"), &res.imgRBJiao3},
        {QStringLiteral("imgRBJiao4"), &res.imgRBJiao4},
        {QStringLiteral("imgRBJiao5"), &res.imgRBJiao5},
    };
    const QImage* picture = pictures.value(name);
    return picture ? *picture : QImage();
}

}  // namespace

namespace {

class THintDelayStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ToolTip_WakeUpDelay) return TfrmMain::kHintDelay;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

void InstallHintDelay() { QApplication::setStyle(new THintDelayStyle); }

quint8& SkinIndex() {
    static quint8 index = 1;
    return index;
}

std::span<const TSkinRow> SkinRows() { return kSkins; }

TfrmMain::TfrmMain(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kWindowTitle);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAccessibleName(windowTitle());
    resize(kDesignClientSize);
    setMinimumSize(kMinWindowSize);
    setMouseTracking(true);
    setAutoFillBackground(true);
    QFont font = TahomaFont(-14, true);
    setFont(font);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorToRGB(SkinWindowColor(fBlue)));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    Split_timer.setObjectName(QStringLiteral("Split_timer"));
    Merge_timer.setObjectName(QStringLiteral("Merge_timer"));
    Split_timer.setParent(this);
    Merge_timer.setParent(this);
    Split_timer.setInterval(100);
    Merge_timer.setInterval(100);
    FTimer1.setInterval(kStartupDelay);
    FTimer1.setSingleShot(true);
    connect(&FTimer1, &QTimer::timeout, this, &TfrmMain::Timer1Timer);

    BuildControls();
    FJob = new TJobControl(this, this);
    FSplitPage = new TSplitPage(this, *FJob);
    FMergePage = new TMergePage(this, *FJob);
    FJob->SetOnResetPages([this] {
        FSplitPage->Reset();
        FMergePage->Reset();
    });
    FJob->SetOnJobCleared([this] {
        FSplitPage->ClearAfterJob();
        FMergePage->ClearAfterJob();
    });
    auto parts = [this](const char* timer, const char* current, const char* overall, const char* status,
                        const char* key) {
        return TProgressParts{findChild<QTimer*>(Name(timer)), Control<TXProcessBar>(Name(current)),
                              Control<TXProcessBar>(Name(overall)), Control<QLabel>(Name(status)), Name(key)};
    };
    FJob->SetPages(parts("Split_timer", "XProcessBar1", "XProcessBar2", "finish_lb", "lbl_Lan6"),
                   parts("Merge_timer", "XProcessBar3", "XProcessBar4", "Finish_Merge_lb", "Lbl_lan24"));
    // While a job runs the title (and so the task bar) shows how far it is.
    connect(FJob, &TJobControl::OverallProgress, this, [this](int percent) {
        setWindowTitle(percent < 0 ? kWindowTitle : QStringLiteral("%1% - %2").arg(percent).arg(kWindowTitle));
    });
    ConnectHandlers();
    FProgramFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    g_OxmireDLL_FormStyle(this);
}

TfrmMain::~TfrmMain() = default;

QString TfrmMain::UpdaterName() {
#ifdef Q_OS_WIN
    return QStringLiteral("Drelvik.exe");
#else
    return QStringLiteral("Drelvik");
#endif
}

TAnchors* TfrmMain::AnchorsOf(const QWidget* parent) const { return FAnchors.value(parent ? parent : this); }

void TfrmMain::BuildControls() {
    FAnchors.insert(this, new TAnchors(this, kDesignClientSize));
    for (const TControlRow& row : MainControlTable()) {
        QWidget* parent = row.parent ? Control(Name(row.parent)) : this;
        Q_ASSERT(parent);
        QWidget* w = CreateControl(Name(row.cls), parent);
        Q_ASSERT(w);
        w->setObjectName(Name(row.name));
        const QString caption = row.caption ? QString::fromUtf8(row.caption) : QString();
        const QString hint = row.hint ? QString::fromUtf8(row.hint) : QString();
        const bool bold = row.flags & cfBold;
        const TFont font{row.font ? TahomaFont(-row.font, bold) : TahomaFont(-11, bold),
                         row.color == -1 ? clBlack : row.color};

        if (auto* label = qobject_cast<QLabel*>(w)) {
            label->setFont(font.font);
            QPalette pal = label->palette();
            pal.setColor(QPalette::WindowText, ColorToRGB(font.color));
            label->setPalette(pal);
            label->setWordWrap(row.flags & cfWordWrap);
            label->setAlignment((row.flags & cfAlignRight    ? Qt::AlignRight
                                 : row.flags & cfAlignCenter ? Qt::AlignHCenter
                                                             : Qt::AlignLeft) |
                                Qt::AlignTop);
            label->setText(caption);
        } else if (auto* button = qobject_cast<TXImageButton*>(w)) {
            button->SetEnableAnimation(false);
            button->SetNeedStretch(row.flags & cfStretch);
            if (!caption.isEmpty()) {
                button->SetCaptionAlign(taCenter);
                if (row.font) {
                    // The tabs: white caption 2 pixels below the middle, black while the tab is the chosen one.
                    button->SetCaptionLeft(0);
                    button->SetCaptionTop(2);
                    button->SetFont(font);
                    button->SetFontDisable(TFont{font.font, clBlack});
                } else {
                    button->SetCaptionLeft(3);
                    button->SetCaptionTop(-1);
                }
                button->SetCaption(caption);
            }
            if (row.flags & cfDisabled) button->setEnabled(false);
        } else if (auto* box = qobject_cast<TXCheckBox*>(w)) {
            box->SetRadioButton(true);
            box->SetCaption(caption);
            box->SetStatus(row.flags & cfChecked ? csChecked : csUnChecked);
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            edit->setReadOnly(row.flags & cfReadOnly);
            edit->setFont(TahomaFont(-11));
            if (row.color != -1) {
                QPalette pal = edit->palette();
                pal.setColor(QPalette::Text, ColorToRGB(row.color));
                edit->setPalette(pal);
            }
        } else if (auto* combo = qobject_cast<TComboBoxClass*>(w)) {
            combo->setFont(TahomaFont(-11));
            combo->addItems(caption.split(QLatin1Char('\n')));
        } else if (auto* list = qobject_cast<TListViewClass*>(w)) {
            list->setFont(TahomaFont(-11));
            list->setColumnCount(2);
            list->setColumnWidth(0, 500);
            list->setColumnWidth(1, 100);
            list->setRootIsDecorated(false);
            list->setSelectionBehavior(QAbstractItemView::SelectRows);
            list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        } else if (auto* image = qobject_cast<TImage*>(w)) {
            image->SetStretch(row.flags & cfStretch);
        }
        if (auto* bar = qobject_cast<TXProcessBar*>(w)) bar->SetMax(100);
        if (row.flags & cfHandCursor) w->setCursor(Qt::PointingHandCursor);
        if (!hint.isEmpty()) w->setToolTip(hint);
        const QString access = row.access ? QString::fromUtf8(row.access) : !caption.isEmpty() ? caption : hint;
        if (!access.isEmpty()) w->setAccessibleName(QString(access).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        if (row.flags & cfDisabled && !qobject_cast<TXImageButton*>(w) && !qobject_cast<TXCheckBox*>(w))
            w->setEnabled(false);

        // Labels without a size take their text's; the others their design rectangle.
        QRect rect(row.x, row.y, row.w, row.h);
        if (row.w == 0) {
            w->adjustSize();
            rect.setSize(w->size());
        }
        if (!FAnchors.contains(parent)) FAnchors.insert(parent, new TAnchors(parent, DesignSizeOf(row.parent)));
        // Children of a control that lays them out itself (the spin buttons) keep their own places.
        if (!qobject_cast<TMyUpdown*>(parent))
            FAnchors.value(parent)->Add(w, rect, row.anchors);
        else
            w->setGeometry(rect);
        w->setVisible(!(row.flags & cfHidden));
    }

    // The spin control steps the block count between 2 and 999.
    auto* updown = Control<TMyUpdown>(QStringLiteral("MyUpdown1"));
    updown->SetMin(2);
    updown->SetMax(999);
    updown->SetUpButton(Control<TXImageButtonColor>(QStringLiteral("XImageButtonColor2")));
    updown->SetDownButton(Control<TXImageButtonColor>(QStringLiteral("XImageButtonColor1")));
    updown->SetAssociate(Control<QLineEdit>(QStringLiteral("block_edt")));
    updown->setAccessibleName(QStringLiteral("Number of blocks"));
    updown->setEnabled(false);

    // The unit box opens its list with its own drop button and scroll bar.
    auto* unit = Control<TComboBoxClass>(QStringLiteral("size_com_box"));
    unit->SetMyButton(Control<TLwVclButton>(QStringLiteral("LwVclButton2")));
    unit->SetMyScrollbar(Control<TScrollBarClass>(QStringLiteral("LwVclScrollBar4")));
    Control<TScrollBarClass>(QStringLiteral("LwVclScrollBar2"))->setOrientation(Qt::Vertical);
    Control<TScrollBarClass>(QStringLiteral("LwVclScrollBar3"))->setOrientation(Qt::Horizontal);
    Control<TScrollBarClass>(QStringLiteral("LwVclScrollBar4"))->setOrientation(Qt::Vertical);
}

void TfrmMain::ConnectHandlers() {
    auto button = [this](const char* name) { return Control<TXImageButton>(Name(name)); };
    connect(button("btnMax"), &TXImageButton::OnClick, this, &TfrmMain::btnMaxClick);
    connect(button("btnRestore"), &TXImageButton::OnClick, this, &TfrmMain::btnRestoreClick);
    connect(button("btnMin"), &TXImageButton::OnClick, this, &TfrmMain::btnMinClick);
    connect(button("btnClose"), &TXImageButton::OnClick, this, &TfrmMain::btnCloseClick);
    for (int n = 1; n <= 4; ++n)
        connect(button(kTabs[n - 1]), &TXImageButton::OnClick, this, [this, n] { TabClick(n); });
    for (const TSkinRow& skin : kSkins) {
        TXImageButton* b = button(skin.button);
        connect(b, &TXImageButton::OnClick, this, [this, color = skin.color] { SkinButtonClick(color); });
        b->installEventFilter(this);
    }
    Control(QStringLiteral("lblCaption"))->installEventFilter(this);
    Control(QStringLiteral("lblWebsiteURL"))->installEventFilter(this);
    // A file dropped on the split page becomes its source; a piece dropped on the merge page lists
    // its set.
    for (const char* page : {"panMain", "PanMerge"}) {
        Control(Name(page))->setAcceptDrops(true);
        Control(Name(page))->installEventFilter(this);
    }
    Control(QStringLiteral("lblCaption"))->setMouseTracking(true);
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { SessionEnding(); });
}

void TfrmMain::AttachResources(TfrmResource* resources) {
    FResources = resources;
    FJob->SetResources(resources);
    FSplitPage->SetResources(resources);
    FMergePage->SetResources(resources);
    setWindowIcon(QIcon(QPixmap::fromImage(resources->Image1)));
    for (const TControlRow& row : MainControlTable()) {
        if (!row.list) continue;
        QWidget* w = Control(Name(row.name));
        if (auto* image = qobject_cast<TImage*>(w)) {
            image->SetPicture(WindowPicture(*resources, Name(row.list)));
            continue;
        }
        QObject* list = resources->findChild<QObject*>(Name(row.list));
        if (!list) continue;
        // Each control's list property, by the name its class publishes.
        for (const char* property : {"PicImageList", "PicList", "XPicList"}) {
            if (w->metaObject()->indexOfProperty(property) >= 0) {
                w->setProperty(property, QVariant::fromValue(list));
                break;
            }
        }
    }
    // The skinned list, bars and unit box start in the blue skin's picture style; a skin change
    // moves the list and its bars on.
    const int designStyle = ButtonColorToPicstyle(fBlue);
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<TScrollBarClass*>(w) || qobject_cast<TComboBoxClass*>(w) || qobject_cast<TListViewClass*>(w))
            w->setProperty("Picstyle", designStyle);
    Control<TListViewClass>(QStringLiteral("Merge_list"))->SetHeadImgSort(resources->lwImgListHeader);
    for (const TSkinRow& skin : kSkins) {
        auto* b = Control<TXImageButton>(Name(skin.button));
        b->SetPicNormal(resources->SkinButtonPicture(skin.color, false));
        b->SetPicMouseOn(resources->SkinButtonPicture(skin.color, true));
    }
    auto* info = Control<TInfoPanel>(QStringLiteral("Panel1"));
    info->SetStrip(resources->imgPanelStrip, TfrmResource::kPanelStripEnd);
    // The blue skin's plan box until a skin is applied.
    const int blue = ButtonColorToPicstyle(fBlue) - 1;
    info->SetColor(kSkins[0].panelColor);
    info->SetInnerColor(kSkins[0].innerColor);
    info->SetCorners(
        {resources->left_top[blue], resources->right_top[blue], resources->left_b[blue], resources->right_b[blue]});
    update();
}

void TfrmMain::StartSupportLibrary() {
    SkinIndex() = 1;
    int32_t result = 0;
    g_OxmireDLL_InitDLL(kProductName, kProductVersion, this, QString(), 4, &result, &SkinIndex(), screen());
    TOxmireOSInfo info;
    g_OxmireDLL_GetOSInfo(info);
    QWidget* oxmire = Control(QStringLiteral("panOxmire"));
    QWidget* products = Control(QStringLiteral("panOurProducts"));
    g_OxmireDLL_ShowOxmire(oxmire, 0, 0, oxmire->width(), oxmire->height());
    g_OxmireDLL_ShowOurProducts(products, 0, 0, products->width(), products->height());
}

void TfrmMain::RestoreSkin(int index) {
    for (const TSkinRow& skin : kSkins) {
        if (skin.index != index) continue;
        // Clearing the index first lets the handler's "already this skin" test pass.
        SkinIndex() = 0;
        SkinButtonClick(skin.color);
        return;
    }
}

void TfrmMain::RegisterForms(TfrmResource* resources) {
    g_OxmireDLL_AddForm(QStringLiteral("frmMain"), this);
    g_OxmireDLL_AddForm(QStringLiteral("frmResource"), resources);
}

// --- frame -------------------------------------------------------------------------------------

void TfrmMain::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int skin = SkinIndex();
    PaintFrame(painter, size(), FResources ? FResources->FrameTile(skin) : QImage(),
               FResources ? FResources->FrameCorner(skin) : QImage());
}

void TfrmMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    g_OxmireDLL_FormStyle(this);
    g_OxmireDLL_ChangeSize();
    RefreshCaptions();
    update();
}

void TfrmMain::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    FramePress(event->position().toPoint(), event->globalPosition().toPoint());
}

void TfrmMain::mouseMoveEvent(QMouseEvent* event) {
    if (FDrag != TDrag::None) return FrameDrag(event->globalPosition().toPoint());
    setCursor(ZoneCursor(HitTest(event->position().toPoint())));
}

void TfrmMain::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) FrameRelease();
    QWidget::mouseReleaseEvent(event);
}

void TfrmMain::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && HitTest(event->position().toPoint()) == htNone) DoubleClickTitle();
}

void TfrmMain::FramePress(QPoint windowPos, QPoint globalPos) {
    const THitZone zone = HitTest(windowPos);
    if (zone == htNone && !FNormalState) return;  // maximised: the window stays where it is
    QWindow* window = windowHandle();
    // The window system's own move and resize snap and tile; where it refuses, the window moves itself.
    if (zone != htNone ? window && window->startSystemResize(ZoneEdges(zone)) : window && window->startSystemMove())
        return;
    FDrag = zone == htNone ? TDrag::Move : TDrag::Resize;
    FDragZone = zone;
    FDragStart = globalPos;
    FDragRect = geometry();
}

void TfrmMain::FrameDrag(QPoint globalPos) {
    const QPoint delta = globalPos - FDragStart;
    if (FDrag == TDrag::Move)
        move(FDragRect.topLeft() + delta);
    else if (FDrag == TDrag::Resize)
        setGeometry(ResizedRect(FDragRect, FDragZone, delta, minimumSize()));
}

void TfrmMain::FrameRelease() { FDrag = TDrag::None; }

void TfrmMain::DoubleClickTitle() {
    if (Control(QStringLiteral("btnMax"))->isVisible())
        btnMaxClick();
    else if (Control(QStringLiteral("btnRestore"))->isVisible())
        btnRestoreClick();
}

void TfrmMain::SetButtonShown(const char* name, bool shown) {
    QWidget* w = Control(Name(name));
    w->setVisible(shown);
    w->repaint();
}

void TfrmMain::btnMaxClick() {
    FRemembered = geometry();
    const QScreen* where = screen() ? screen() : QGuiApplication::primaryScreen();
    setGeometry(MaximisedRect(where->availableGeometry()));
    SetButtonShown("btnMax", false);
    SetButtonShown("btnRestore", true);
    FNormalState = false;
    setCursor(Qt::ArrowCursor);
    RefreshCaptions();
}

void TfrmMain::btnRestoreClick() {
    setGeometry(FRemembered);
    SetButtonShown("btnMax", true);
    SetButtonShown("btnRestore", false);
    FNormalState = true;
}

void TfrmMain::btnMinClick() { showMinimized(); }

void TfrmMain::btnCloseClick() { close(); }

// --- pages -------------------------------------------------------------------------------------

void TfrmMain::TabClick(int n) {
    if (n < 1 || n > 4) return;
    const quorzel::JobChannel& channel = quorzel::Channel();
    const bool guard = (n == 1 && channel.MergeJob == 1) || (n == 2 && channel.SplitJob == 1) ||
                       (n >= 3 && (channel.SplitJob == 1 || channel.MergeJob == 1));
    if (guard) {
        if (!AskStopCurrentWork()) return;
        quorzel::ResetChannel();
        ResetPages();
    }
    for (int i = 1; i <= 4; ++i) Control(Name(kPages[i - 1]))->setVisible(i == n);
    // Each tab covers the one to its right; the chosen tab lies on top of all.
    for (int i = 4; i >= 1; --i) Control(Name(kTabs[i - 1]))->raise();
    Control(Name(kTabs[n - 1]))->raise();
    for (int i = 1; i <= 4; ++i) Control<TXImageButton>(Name(kTabs[i - 1]))->setEnabled(i != n);
    FCurrentPage = n;
}

// --- skins -------------------------------------------------------------------------------------

void TfrmMain::SkinButtonClick(TButtonColor color) {
    for (const TSkinRow& skin : kSkins) {
        if (skin.color != color) continue;
        if (SkinIndex() == skin.index) return;
        SkinIndex() = quint8(skin.index);
        ApplySkin(skin);
        return;
    }
}

void TfrmMain::ApplySkin(const TSkinRow& skin) {
    ++FSkinChanges;
    const TButtonColor color = skin.color;
    const int style = ButtonColorToPicstyle(color);
    // 1. the window colour
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorToRGB(SkinWindowColor(color)));
    setPalette(pal);
    // 2. the support library
    g_OxmireDLL_SetSkin(color);
    // 3. the resize grip of the skin (numbered as the picture styles are)
    for (const char* grip : kGrips) Control(Name(grip))->hide();
    Control(Name(kGrips[style - 1]))->show();
    // 4. button colours
    for (const char* name : kSkinButtonsFirst) Control<TXImageButtonColor>(Name(name))->SetButtonColor(color);
    // 5. the split page's progress bars
    for (const char* name : kSplitBars) Control<TXProcessBar>(Name(name))->SetSkinColor(color);
    // 6. the split page's plan box: corners at the corner picture index, and its colours
    auto* info = Control<TInfoPanel>(QStringLiteral("Panel1"));
    if (FResources) {
        const int corner = style - 1;
        info->SetCorners({FResources->left_top[corner], FResources->right_top[corner], FResources->left_b[corner],
                          FResources->right_b[corner]});
    }
    info->SetColor(skin.panelColor);
    info->SetInnerColor(skin.innerColor);
    QWidget* updown = Control(QStringLiteral("MyUpdown1"));
    QPalette spin = updown->palette();
    spin.setColor(QPalette::Window, ColorToRGB(skin.innerColor));
    updown->setPalette(spin);
    // 7. the merge list and its bars follow the picture style
    for (const char* name : kPicstyleControls) Control(Name(name))->setProperty("Picstyle", style);
    // 8. the merge page's bars and buttons
    for (const char* name : kMergeBars) Control<TXProcessBar>(Name(name))->SetSkinColor(color);
    for (const char* name : kMergeButtons) Control<TXImageButtonColor>(Name(name))->SetButtonColor(color);
    // 9. the frame in the skin's pictures
    repaint();
}

// --- job guard and closing ---------------------------------------------------------------------

bool TfrmMain::AskStopCurrentWork() { return FJob->AskStopCurrentWork(); }

void TfrmMain::ResetPages() {
    FJob->ResetPages();
    setWindowTitle(kWindowTitle);
}

bool TfrmMain::FormCloseQuery() {
    if (FLogoffPending) return true;
    if (!AskStopCurrentWork()) return false;
    if (FResources && FResources->Ask(this, QStringLiteral("lbl_Lan4"))) return true;
    quorzel::ResetChannel();
    ResetPages();
    return false;
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

void TfrmMain::SessionEnding() {
    // A running job is not stopped; the session ends and the window closes without a question.
    FLogoffPending = true;
    close();
}

// --- start-up ----------------------------------------------------------------------------------

void TfrmMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (FFirstShowDone) return;
    FirstShow();
}

void TfrmMain::FirstShowLayout() {
    const int W = width(), H = height();
    TAnchors* anchors = AnchorsOf(this);
    auto place = [&](const char* name, QRect rect) { anchors->Place(Control(Name(name)), rect); };
    QWidget* max = Control(QStringLiteral("btnMax"));
    place("btnRestore", QRect(max->pos(), Control(QStringLiteral("btnRestore"))->size()));
    place("imgBKWhiteRightBottom", QRect(W - 20, H - 38, 8, 8));
    place("imgBKWhiteLeftBottom", QRect(14, H - 38, 8, 8));
    place("imgBKWhiteBottom", QRect(22, H - 38, W - 42, 8));
    place("imgBKWhiteRight", QRect(W - 20, 66, 8, H - 104));
    QWidget* tab1 = Control(QStringLiteral("btnFunc1"));
    QWidget* tab2 = Control(QStringLiteral("btnFunc2"));
    QWidget* tab3 = Control(QStringLiteral("btnFunc3"));
    place("btnFunc2", QRect(tab1->x() + tab1->width() - 13, tab2->y(), tab2->width(), tab2->height()));
    place("btnFunc3", QRect(tab2->x() + tab2->width() - 13, tab3->y(), tab3->width(), tab3->height()));
    TabClick(1);
}

void TfrmMain::FirstShow() {
    // Centred on the screen the first time it is shown.
    if (const QScreen* where = screen() ? screen() : QGuiApplication::primaryScreen()) {
        QRect r = geometry();
        r.moveCenter(where->availableGeometry().center());
        move(r.topLeft());
    }
    FirstShowLayout();
    quorzel::JobChannel& channel = quorzel::Channel();
    channel.SplitJob = 0;
    channel.MergeJob = 0;
    channel.FastCopy = 0;
    channel.MergeTotal = 0;
    ResetPages();
    Control(QStringLiteral("Merge_list"))->show();
    RefreshCaptions();
    FLogoffPending = false;
    const QString path = FCommandLinePath;
    FCommandLinePath.clear();
    if (!path.isEmpty()) OpenFile(path);
    FTimer1.start();
    FFirstShowDone = true;
}

void TfrmMain::OpenFile(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0 && name.mid(dot).contains(kPieceMark)) {
        FillMergeList(path);
        TabClick(2);
    } else {
        SourceChosen(path);
        TabClick(1);
    }
}

void TfrmMain::FillMergeList(const QString& piece) { FMergePage->FillList(piece); }

void TfrmMain::SourceChosen(const QString& path) { FSplitPage->SourceChosen(path); }

int64_t TfrmMain::SourceSize() const { return FSplitPage->SourceSize(); }

void TfrmMain::Activate(const QString& file) {
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
    // A box or dialog open over the window comes forward with it, and keeps the file waiting.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
        return;
    }
    if (!file.isEmpty() && quorzel::Channel().WorkState.load() == quorzel::wsIdle) OpenFile(file);
}

bool TfrmMain::PageDrop(int page, QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // One local file, and only while no job runs.
    const bool fits = urls.size() == 1 && urls.front().isLocalFile() &&
                      QFileInfo(urls.front().toLocalFile()).isFile() && !FJob->Running() &&
                      quorzel::Channel().WorkState.load() == quorzel::wsIdle;
    if (!fits) {
        event->ignore();
        return true;
    }
    event->acceptProposedAction();
    if (event->type() != QEvent::Drop) return true;
    const QString path = QDir::toNativeSeparators(urls.front().toLocalFile());
    if (page == 1)
        SourceChosen(path);
    else
        FillMergeList(path);
    return true;
}

void TfrmMain::Timer1Timer() {
    AttachMergeListBars();
    StartUpdater();
    FTimer1.stop();
}

void TfrmMain::AttachMergeListBars() {
    // The vertical and horizontal bars become the merge list's own.
    auto* list = Control<TListViewClass>(QStringLiteral("Merge_list"));
    auto* vertical = Control<TScrollBarClass>(QStringLiteral("LwVclScrollBar2"));
    auto* horizontal = Control<TScrollBarClass>(QStringLiteral("LwVclScrollBar3"));
    if (!list || !vertical || !horizontal) return;
    vertical->SetPartner(horizontal);
    vertical->AttachTo(list, list);
}

void TfrmMain::StartUpdater() {
    const QString program = FProgramFolder + UpdaterName();
    const QFileInfo info(program);
    // None is shipped; a missing updater goes unnoticed.
    if (!info.isFile() || !info.isExecutable()) return;
    if (QProcess::startDetached(program, {QStringLiteral("-exe")}, FProgramFolder)) emit UpdaterStarted(program);
}

void TfrmMain::RefreshCaptions() {
    if (FResources) {
        if (auto* list = Control<TListViewClass>(QStringLiteral("Merge_list")))
            list->setHeaderLabels(
                {FResources->Text(QStringLiteral("lbl_Lan20")), FResources->Text(QStringLiteral("lbl_Lan21"))});
    }
    // The block-size figure 4 pixels right of its caption.
    QWidget* caption = Control(QStringLiteral("Info_2_lb"));
    QWidget* figure = Control(QStringLiteral("lb_2"));
    AnchorsOf(caption->parentWidget())
        ->Place(figure, QRect(caption->x() + caption->width() + 4, figure->y(), figure->width(), figure->height()));
}

bool TfrmMain::event(QEvent* event) {
    if (event->type() == kCatalogueRefreshEvent) {
        RefreshCaptions();
        return true;
    }
    return QWidget::event(event);
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    const QString name = watched->objectName();
    if (name == QLatin1String("lblCaption")) {
        // The caption acts as the window background below it.
        auto* label = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton)
                FramePress(label->mapTo(this, e->position().toPoint()), e->globalPosition().toPoint());
            return true;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (FDrag != TDrag::None) FrameDrag(e->globalPosition().toPoint());
            return true;
        }
        case QEvent::MouseButtonRelease:
            FrameRelease();
            return true;
        case QEvent::MouseButtonDblClick:
            DoubleClickTitle();
            return true;
        default:
            break;
        }
    } else if (name == QLatin1String("lblWebsiteURL")) {
        auto* label = static_cast<QLabel*>(watched);
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
            QFont font = label->font();
            font.setUnderline(event->type() == QEvent::Enter);
            label->setFont(font);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            g_OxmireDLL_VisitHomePage();
            return true;
        }
    } else if ((name == QLatin1String("panMain") || name == QLatin1String("PanMerge")) &&
               (event->type() == QEvent::DragEnter || event->type() == QEvent::Drop)) {
        return PageDrop(name == QLatin1String("panMain") ? 1 : 2, static_cast<QDropEvent*>(event));
    } else if (name.startsWith(QLatin1String("btnSkin")) &&
               (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        auto* button = static_cast<TXImageButton*>(watched);
        const bool over = event->type() == QEvent::Enter;
        // A plain picture button shows only its normal picture: the pointer-over one takes its place.
        for (const TSkinRow& skin : kSkins)
            if (FResources && name == QLatin1String(skin.button))
                button->SetPicNormal(FResources->SkinButtonPicture(skin.color, over));
        // Over a skin button the hint shows at once.
        if (over) QToolTip::showText(button->mapToGlobal(QPoint(0, button->height() + 2)), button->toolTip(), button);
    }
    return QWidget::eventFilter(watched, event);
}
