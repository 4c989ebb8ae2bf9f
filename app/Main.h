// The main window: a borderless, skinned window built from its control table, with four pages
// behind tab buttons, that decides whether it may close. How it behaves as a window, its skins and
// its start-up and file hand-over live in units of their own beside it (WindowFrame, SkinSwitch,
// StartUp); the split and merge pages and the job control beside those.
#pragma once

#include "Anchors.h"
#include "MainControls.h"
#include "SkinSwitch.h"

#include <QHash>
#include <QWidget>

#include <cstdint>

class TJobControl;
class TMergePage;
class TSplitPage;
class TStartUp;
class TWindowFrame;
class TfrmResource;

// Hints show kHintDelay ms after the pointer comes to rest (the skin buttons' at once). Installs the
// application-wide style that says so; call once the application exists.
void InstallHintDelay();

class TfrmMain : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHintDelay = 800;  // ms before a hint shows, away from the skin buttons

    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    // --- start-up (in the order the program runs them) ---
    // Gives every control its picture list or picture from the resource form.
    void AttachResources(TfrmResource* resources);
    // Starts the support library with the product's name and version and shows its two pages;
    // afterwards the skin index holds the skin it remembers.
    void StartSupportLibrary();
    // Registers both forms with the support library.
    void RegisterForms(TfrmResource* resources);

    // Every control, typed; and one by its name, for those that look from outside (tests).
    const TMainControls& Ui() const { return FUi; }
    template <typename T = QWidget>
    T* Control(const QString& name) const {
        return findChild<T*>(name);
    }
    // The anchors of the children of parent (the window itself for nullptr).
    TAnchors* AnchorsOf(const QWidget* parent) const;

    // --- pages ---
    // 1 split, 2 merge, 3 products, 4 the library's page. Leaving a running job's page asks first.
    void TabClick(int n);
    int CurrentPage() const { return FCurrentPage; }

    // --- job guard and closing ---
    void ResetPages();
    // Whether the window may close now (the close request).
    bool FormCloseQuery();
    // The operating system ends the session: close without questions.
    void SessionEnding();
    bool LogoffPending() const { return FLogoffPending; }
    bool FirstShowDone() const { return FFirstShowDone; }
    // A later start of the program: come forward, and open its file when no job runs.
    void Activate(const QString& file);

    // The parts beside the window.
    TWindowFrame& Frame() const { return *FFrame; }
    TSkinSwitch& Skins() const { return *FSkins; }
    TStartUp& StartUp() const { return *FStartUp; }
    TJobControl& JobControl() const { return *FJob; }
    TSplitPage& SplitPage() const { return *FSplitPage; }
    TMergePage& MergePage() const { return *FMergePage; }
    // The column captions of the merge list and the block-size label's place, from the catalogue.
    void RefreshCaptions();

    void setVisible(bool visible) override;

protected:
    bool event(QEvent* event) override;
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
    // Ctrl+Tab and Ctrl+PgDn to the next page, Ctrl+Shift+Tab and Ctrl+PgUp to the one before,
    // Escape for Cancel during a job.
    void ConnectKeys();
    // The next (1) or previous (-1) page, through TabClick, with the focus on its first control.
    void StepPage(int by);
    void BuildControls();
    void FirstShowLayout();
    void FirstShow();

    TMainControls FUi;
    TfrmResource* FResources = nullptr;
    QHash<const QWidget*, TAnchors*> FAnchors;
    int FCurrentPage = 0;
    bool FFirstShowDone = false;
    bool FLogoffPending = false;
    TWindowFrame* FFrame = nullptr;
    TSkinSwitch* FSkins = nullptr;
    TStartUp* FStartUp = nullptr;
    TJobControl* FJob = nullptr;
    TSplitPage* FSplitPage = nullptr;
    TMergePage* FMergePage = nullptr;
};
