#include "Main.h"

#include "DxUpdown.h"
#include "FormControls.h"
#include "JobControl.h"
#include "LwVclButton.h"
#include "MainLayout.h"
#include "MergePage.h"
#include "Oxmire.h"
#include "PieceSetModel.h"
#include "SplitPage.h"
#include "SplitPlan.h"
#include "StartUp.h"
#include "Tahoma.h"
#include "Version.h"
#include "WindowFrame.h"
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
#include <QShortcut>
#include <QToolTip>
#include <QWindow>

namespace {

using M = TMainControls;
TXImageButtonColor* M::*const kTabs[] = {&M::btnFunc1, &M::btnFunc2, &M::btnFunc3, &M::btnFunc4};
TPanel* M::*const kPages[] = {&M::panMain, &M::PanMerge, &M::panOurProducts, &M::panOxmire};

const QString kProductName = QStringLiteral("QuorZel File Splitter");
const QString kProductVersion = QStringLiteral(QUORZEL_VERSION_TEXT);
const QString kWindowTitle = QStringLiteral("Quorzel File Splitter");

// The home-page link: underlined under the pointer, followed on release. Its press stays with it,
// so the window never takes it for a press on its background.
class TLinkFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Looked at as a label only while it is one (not while it is being destroyed).
        auto* label = qobject_cast<QLabel*>(watched);
        if (!label) return false;
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::Leave: {
            QFont font = label->font();
            font.setUnderline(event->type() == QEvent::Enter);
            label->setFont(font);
            return false;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return true;
        case QEvent::MouseButtonRelease:
            if (label->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
                g_OxmireDLL_VisitHomePage();
            return true;
        default:
            return false;
        }
    }
};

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

    BuildControls();
    FFrame = new TWindowFrame(this, FUi);
    connect(FFrame, &TWindowFrame::Resized, this, &TfrmMain::RefreshCaptions);
    FSkins = new TSkinSwitch(this, FUi);
    FJob = new TJobControl(this, this);
    FSplitPage = new TSplitPage(this, FUi, *FJob);
    FMergePage = new TMergePage(this, FUi, *FJob);
    FStartUp = new TStartUp(this, FUi, *FJob, *FSplitPage, *FMergePage);
    FJob->SetOnResetPages([this] {
        FSplitPage->Reset();
        FMergePage->Reset();
    });
    FJob->SetOnJobCleared([this] {
        FSplitPage->ClearAfterJob();
        FMergePage->ClearAfterJob();
    });
    FJob->SetPages({FUi.XProcessBar1, FUi.XProcessBar2, FUi.finish_lb, QStringLiteral("lbl_Lan6")},
                   {FUi.XProcessBar3, FUi.XProcessBar4, FUi.Finish_Merge_lb, QStringLiteral("Lbl_lan24")});
    // While a job runs the title (and so the task bar) shows how far it is.
    connect(FJob, &TJobControl::OverallProgress, this, [this](int percent) {
        setWindowTitle(percent < 0 ? kWindowTitle : QStringLiteral("%1% - %2").arg(percent).arg(kWindowTitle));
    });
    for (int n = 1; n <= 4; ++n) connect(FUi.*kTabs[n - 1], &TXImageButton::OnClick, this, [this, n] { TabClick(n); });
    ConnectKeys();
    FUi.lblWebsiteURL->installEventFilter(new TLinkFilter(this));
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { SessionEnding(); });
    g_OxmireDLL_FormStyle(this);
}

TfrmMain::~TfrmMain() = default;

TAnchors* TfrmMain::AnchorsOf(const QWidget* parent) const { return FAnchors.value(parent ? parent : this); }

void TfrmMain::BuildControls() {
    FAnchors.insert(this, new TAnchors(this, kDesignClientSize));
    for (const TControlRow& row : MainControlTable()) {
        // Parents come before their children in the table.
        QWidget* parent = row.parent ? FindControlRow(Name(row.parent))->slot.get(FUi) : this;
        Q_ASSERT(parent);
        QWidget* w = CreateControl(Name(row.cls), parent);
        Q_ASSERT(w);
        w->setObjectName(Name(row.name));
        row.slot.set(FUi, w);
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
            combo->setFont(font.font);
            combo->addItems(caption.split(QLatin1Char('\n')));
        } else if (auto* list = qobject_cast<TListViewClass*>(w)) {
            // Its columns come with the merge page's model.
            list->setFont(font.font);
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
            FAnchors.value(parent)->Add(w, rect, row.anchors, row.w == 0);
        else
            w->setGeometry(rect);
        w->setVisible(!(row.flags & cfHidden));
    }

    for (const TPropertyRow& row : MainPropertyTable())
        FindControlRow(Name(row.control))->slot.get(FUi)->setProperty(row.property, row.value);

    // Tab goes through the controls in the table's order, which is their reading order.
    QWidget* previous = nullptr;
    for (const TControlRow& row : MainControlTable()) {
        QWidget* w = row.slot.get(FUi);
        if (!(w->focusPolicy() & Qt::TabFocus)) continue;
        if (previous) setTabOrder(previous, w);
        previous = w;
    }

    // The spin control steps the block count over the counts a split takes.
    TMyUpdown* updown = FUi.MyUpdown1;
    updown->SetMin(int(quorzel::kMinPieceCount));
    updown->SetMax(int(quorzel::kTooManyPieces - 1));
    updown->SetUpButton(FUi.XImageButtonColor2);
    updown->SetDownButton(FUi.XImageButtonColor1);
    updown->SetAssociate(FUi.block_edt);
    updown->setAccessibleName(QStringLiteral("Number of blocks"));
    updown->setEnabled(false);

    // The unit box opens its list with its own drop button and scroll bar.
    FUi.size_com_box->SetMyButton(FUi.LwVclButton2);
    FUi.size_com_box->SetMyScrollbar(FUi.LwVclScrollBar4);
    FUi.LwVclScrollBar2->setOrientation(Qt::Vertical);
    FUi.LwVclScrollBar3->setOrientation(Qt::Horizontal);
    FUi.LwVclScrollBar4->setOrientation(Qt::Vertical);
}

void TfrmMain::AttachResources(TfrmResource* resources) {
    FResources = resources;
    FJob->SetResources(resources);
    FSkins->AttachResources(resources);
    FSplitPage->SetResources(resources);
    FMergePage->SetResources(resources);
    setWindowIcon(QIcon(QPixmap::fromImage(resources->Image1)));
    for (const TControlRow& row : MainControlTable()) {
        if (!row.list) continue;
        QWidget* w = row.slot.get(FUi);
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
    FUi.Merge_list->SetHeadImgSort(resources->lwImgListHeader);
    update();
}

void TfrmMain::StartSupportLibrary() {
    SkinIndex() = 1;
    int32_t result = 0;
    g_OxmireDLL_InitDLL(kProductName, kProductVersion, this, QString(), 4, &result, &SkinIndex(), screen());
    TOxmireOSInfo info;
    g_OxmireDLL_GetOSInfo(info);
    QWidget* oxmire = FUi.panOxmire;
    QWidget* products = FUi.panOurProducts;
    g_OxmireDLL_ShowOxmire(oxmire, 0, 0, oxmire->width(), oxmire->height());
    g_OxmireDLL_ShowOurProducts(products, 0, 0, products->width(), products->height());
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
    FFrame->Press(event);
}

void TfrmMain::mouseMoveEvent(QMouseEvent* event) { FFrame->Move(event); }

void TfrmMain::mouseReleaseEvent(QMouseEvent* event) {
    FFrame->Release(event);
    QWidget::mouseReleaseEvent(event);
}

void TfrmMain::mouseDoubleClickEvent(QMouseEvent* event) { FFrame->DoubleClick(event); }

// --- pages -------------------------------------------------------------------------------------

void TfrmMain::TabClick(int n) {
    if (n < 1 || n > 4) return;
    // Leaving the page of a running job first asks whether to stop it; the switch follows the
    // stopped job's end.
    const TJobControl::Kind kind = FJob->kind();
    const bool guard = (n == 1 && kind == TJobControl::Kind::Merge) || (n == 2 && kind == TJobControl::Kind::Split) ||
                       (n >= 3 && kind != TJobControl::Kind::None);
    if (guard) {
        FJob->AskStopCurrentWork([this, n] {
            ResetPages();
            ShowPage(n);
        });
        return;
    }
    ShowPage(n);
}

void TfrmMain::ConnectKeys() {
    // Window-wide keys: they work wherever the focus is in the window.
    const auto key = [this](QKeySequence sequence, auto handler) {
        connect(new QShortcut(sequence, this), &QShortcut::activated, this, handler);
    };
    for (const QKeySequence& next : {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)})
        key(next, [this] { StepPage(1); });
    // Shift+Tab arrives as Backtab.
    for (const QKeySequence& previous :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
          QKeySequence(Qt::CTRL | Qt::Key_PageUp)})
        key(previous, [this] { StepPage(-1); });
    // Escape during a job is the running page's Cancel.
    key(QKeySequence(Qt::Key_Escape), [this] {
        const TJobControl::Kind kind = FJob->kind();
        if (kind == TJobControl::Kind::Split) FUi.s_cancel_btn->Click();
        if (kind == TJobControl::Kind::Merge) FUi.M_cancel_btn->Click();
    });
}

void TfrmMain::StepPage(int by) {
    const int n = (FCurrentPage - 1 + by + 4) % 4 + 1;
    TabClick(n);
    if (FCurrentPage != n) return;  // the running job is asked about first
    // The focus goes to the page's first control, as Tab from its tab would take it.
    QWidget* page = FUi.*kPages[n - 1];
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    // A page without controls of its own: its tab keeps the place, so Tab goes on from there.
    (FUi.*kTabs[n - 1])->setFocus(Qt::TabFocusReason);
}

void TfrmMain::ShowPage(int n) {
    // A page that goes takes its focus along. Hidden while it holds the focus, the toolkit would
    // hand it on as the Tab key does, and that control would show the keyboard's focus mark after
    // a click; the keys that switch pages place the focus themselves.
    if (QWidget* focused = QApplication::focusWidget())
        for (int i = 1; i <= 4; ++i)
            if (i != n && (FUi.*kPages[i - 1])->isAncestorOf(focused)) focused->clearFocus();
    for (int i = 1; i <= 4; ++i) (FUi.*kPages[i - 1])->setVisible(i == n);
    // Each tab covers the one to its right; the chosen tab lies on top of all.
    for (int i = 4; i >= 1; --i) (FUi.*kTabs[i - 1])->raise();
    (FUi.*kTabs[n - 1])->raise();
    for (int i = 1; i <= 4; ++i) (FUi.*kTabs[i - 1])->setEnabled(i != n);
    FCurrentPage = n;
}

// --- job guard and closing ---------------------------------------------------------------------

void TfrmMain::ResetPages() {
    FJob->ResetPages();
    setWindowTitle(kWindowTitle);
}

bool TfrmMain::FormCloseQuery() {
    if (FLogoffPending) return true;
    // A running job is asked about first; the close is asked for again once it has stopped.
    if (FJob->isRunning()) {
        FJob->AskStopCurrentWork([this] { close(); });
        return false;
    }
    // A No changes nothing: the pages stay as the user left them.
    return FResources && FResources->Ask(this, QStringLiteral("lbl_Lan4"));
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

void TfrmMain::Activate(const QString& file) { FStartUp->Activate(file); }

// --- start-up ----------------------------------------------------------------------------------

void TfrmMain::setVisible(bool visible) {
    // Centred on the screen before it is first shown: a window placed inside its first show event
    // jumps when a window manager drags it.
    if (visible && !FFirstShowDone && !isVisible()) {
        if (const QScreen* where = screen() ? screen() : QGuiApplication::primaryScreen()) {
            QRect r = geometry();
            r.moveCenter(where->availableGeometry().center());
            move(r.topLeft());
        }
    }
    QWidget::setVisible(visible);
}

void TfrmMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (FFirstShowDone) return;
    FirstShow();
}

void TfrmMain::FirstShowLayout() {
    const int W = width(), H = height();
    TAnchors* anchors = AnchorsOf(this);
    auto place = [&](QWidget* w, QRect rect) { anchors->Place(w, rect); };
    place(FUi.btnRestore, QRect(FUi.btnMax->pos(), FUi.btnRestore->size()));
    place(FUi.imgBKWhiteRightBottom, QRect(W - 20, H - 38, 8, 8));
    place(FUi.imgBKWhiteLeftBottom, QRect(14, H - 38, 8, 8));
    place(FUi.imgBKWhiteBottom, QRect(22, H - 38, W - 42, 8));
    place(FUi.imgBKWhiteRight, QRect(W - 20, 66, 8, H - 104));
    QWidget* tab1 = FUi.btnFunc1;
    QWidget* tab2 = FUi.btnFunc2;
    QWidget* tab3 = FUi.btnFunc3;
    place(tab2, QRect(tab1->x() + tab1->width() - 13, tab2->y(), tab2->width(), tab2->height()));
    place(tab3, QRect(tab2->x() + tab2->width() - 13, tab3->y(), tab3->width(), tab3->height()));
    TabClick(1);
}

void TfrmMain::FirstShow() {
    FirstShowLayout();
    ResetPages();
    FUi.Merge_list->show();
    // The keyboard starts at the page's first box rather than at the title bar's first button.
    FUi.Source_E->setFocus();
    RefreshCaptions();
    FLogoffPending = false;
    FStartUp->FirstShow();
    FFirstShowDone = true;
}

void TfrmMain::RefreshCaptions() {
    if (FResources) {
        FMergePage->Model().SetCaptions(FResources->Text(QStringLiteral("lbl_Lan20")),
                                        FResources->Text(QStringLiteral("lbl_Lan21")));
    }
    // The block-size figure 4 pixels right of its caption.
    QWidget* caption = FUi.Info_2_lb;
    QWidget* figure = FUi.lb_2;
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
