// The main window: a borderless, skinned window that draws its own frame and title bar, moves and
// resizes through its own zones, switches between four pages with tab buttons, recolours itself in
// five skins, and decides whether it may close.
#pragma once

#include "Anchors.h"
#include "MainFrame.h"
#include "SkinTypes.h"

#include <QHash>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <span>

class QDropEvent;
class TJobControl;
class TMergePage;
class TSplitPage;
class TfrmResource;

// The skin index shared with the support library: 1 blue, 2 green, 3 black, 4 yellow, 5 red.
quint8& SkinIndex();

// One skin as the skin buttons apply it.
struct TSkinRow {
    const char* button;
    int index;  // skin index
    TButtonColor color;
    TColor panelColor;  // the split page's plan box
    TColor innerColor;  // its inner rectangle and the spin control
};
// The five skins, in the order the remembered skin is tested at start-up (1, 5, 3, 2, 4).
std::span<const TSkinRow> SkinRows();

// Hints show kHintDelay ms after the pointer comes to rest (the skin buttons' at once). Installs the
// application-wide style that says so; call once the application exists.
void InstallHintDelay();

class TfrmMain : public QWidget {
    Q_OBJECT

public:
    static constexpr int kStartupDelay = 100;  // ms from the first show to the start-up timer
    static constexpr int kHintDelay = 800;     // ms before a hint shows, away from the skin buttons

    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    // --- start-up (in the order the program runs them) ---
    // Gives every control its picture list or picture from the resource form.
    void AttachResources(TfrmResource* resources);
    // Starts the support library with the product's name and version and shows its two pages;
    // afterwards the skin index holds the skin it remembers.
    void StartSupportLibrary();
    // Applies a remembered skin index through its button's click handler (nothing outside 1 to 5).
    void RestoreSkin(int index);
    // Registers both forms with the support library.
    void RegisterForms(TfrmResource* resources);
    // The file named on the command line; the first show opens it.
    void SetCommandLinePath(const QString& path) { FCommandLinePath = path; }
    // The folder the updater is looked for in (the program's folder, with a trailing separator).
    void SetProgramFolder(const QString& folder) { FProgramFolder = folder; }
    const QString& ProgramFolder() const { return FProgramFolder; }
    // The updater's file name in the program folder.
    static QString UpdaterName();

    // A control of the window by its name (nullptr for an unknown name or another class).
    template <typename T = QWidget>
    T* Control(const QString& name) const {
        return findChild<T*>(name);
    }
    // The anchors of the children of parent (the window itself for nullptr).
    TAnchors* AnchorsOf(const QWidget* parent) const;

    // --- frame ---
    bool NormalState() const { return FNormalState; }
    QRect RememberedBounds() const { return FRemembered; }
    THitZone HitTest(QPoint windowPoint) const { return FrameHitTest(windowPoint, size(), FNormalState); }
    void btnMaxClick();
    void btnRestoreClick();
    void btnMinClick();
    void btnCloseClick();
    void DoubleClickTitle();

    // --- pages ---
    // 1 split, 2 merge, 3 products, 4 the library's page. Leaving a running job's page asks first.
    void TabClick(int n);
    int CurrentPage() const { return FCurrentPage; }

    // --- skins ---
    void SkinButtonClick(TButtonColor color);
    // How many times a skin was applied (a click on the current skin applies none).
    int SkinChanges() const { return FSkinChanges; }

    // --- job guard and closing ---
    void ResetPages();
    // Whether the window may close now (the close request).
    bool FormCloseQuery();
    // The operating system ends the session: close without questions.
    void SessionEnding();
    bool LogoffPending() const { return FLogoffPending; }

    // --- start-up and later starts ---
    bool FirstShowDone() const { return FFirstShowDone; }
    // A piece lists its set on the merge page; any other file becomes the split page's source.
    void OpenFile(const QString& path);
    // A later start of the program: come forward, and open its file when no job runs.
    void Activate(const QString& file);
    // The source chosen for the split page: measured and shown, or refused when empty or missing.
    void SourceChosen(const QString& path);
    int64_t SourceSize() const;
    // The job control and the two pages' controllers.
    TJobControl& JobControl() const { return *FJob; }
    TSplitPage& SplitPage() const { return *FSplitPage; }
    TMergePage& MergePage() const { return *FMergePage; }
    // The start-up timer's work (attach the merge list's bars, start the updater).
    void Timer1Timer();
    const QTimer& StartupTimer() const { return FTimer1; }
    // The column captions of the merge list and the block-size label's place, from the catalogue.
    void RefreshCaptions();

signals:
    // The updater was started (its program path).
    void UpdaterStarted(const QString& program);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Shows page n, with no question.
    void ShowPage(int n);
    void BuildControls();
    void ConnectHandlers();
    void FirstShowLayout();
    void FirstShow();
    void ApplySkin(const TSkinRow& skin);
    void FillMergeList(const QString& piece);
    void AttachMergeListBars();
    void StartUpdater();
    // A drag over a page or a drop on it (1 split, 2 merge); true: handled.
    bool PageDrop(int page, QDropEvent* event);
    // Press, drag and release on the title area or a resize zone (window coordinates).
    void FramePress(QPoint windowPos, QPoint globalPos);
    void FrameDrag(QPoint globalPos);
    void FrameRelease();
    void SetButtonShown(const char* name, bool shown);

    TfrmResource* FResources = nullptr;
    QHash<const QWidget*, TAnchors*> FAnchors;
    bool FNormalState = true;
    QRect FRemembered;
    int FCurrentPage = 0;
    int FSkinChanges = 0;
    bool FFirstShowDone = false;
    bool FLogoffPending = false;
    QString FCommandLinePath;
    QString FProgramFolder;
    TJobControl* FJob = nullptr;
    TSplitPage* FSplitPage = nullptr;
    TMergePage* FMergePage = nullptr;
    QTimer FTimer1;
    // A move or resize the window does itself, where the window system does not offer one.
    enum class TDrag { None, Move, Resize } FDrag = TDrag::None;
    THitZone FDragZone = htNone;
    QPoint FDragStart;
    QRect FDragRect;
};
