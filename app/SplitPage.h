// The split page's handlers: choosing the source and the output folder, the plan display in both
// modes, the checks before a split, the start of the split worker, its progress and Cancel. The
// arithmetic and the checks are the engine's; this class shows them and handles the page's
// controls.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>

#include "SplitPlan.h"

class QLabel;
class QLineEdit;
class QWidget;
class TJobControl;
struct TMainControls;
class TfrmResource;
class TXCheckBox;
class TXImageButton;
class TMyUpdown;
class TLwVclComboBox;

class TSplitPage : public QObject {
    Q_OBJECT

public:
    // window: the main window holding the page's controls; job: the window's job control.
    TSplitPage(QWidget* window, const TMainControls& ui, TJobControl& job);

    void SetResources(TfrmResource* resources) { FResources = resources; }

    // --- handlers ---
    void S_open_btnClick();
    void s_save_btnClick();
    void Output_EChange();
    void block_R_btnClick();
    void Size_R_btnClick();
    void block_edtChange();
    void Size_edtChange();
    void size_com_boxChange();
    void Split_btnClick();
    void s_cancel_btnClick();

    // The source chosen (by the dialog, the command line or a drop): measured and shown, or refused.
    void SourceChosen(const QString& path);
    // The plan figures for the current mode.
    void UpdatePlan();
    void PlanFromCount();
    // warn: tell a piece size the source cannot hold and put the box back to 1 (the plan for 1 is
    // then shown without another word).
    void PlanFromSize(bool warn = true);
    // The checks before a split; fixes PieceSize and FastCopy when they pass.
    bool CheckSplitInput();
    // The page's part of ResetPages, and what WorkerDone clears.
    void Reset();
    void ClearAfterJob();

    int64_t SourceSize() const { return FSourceSize; }
    int64_t PieceSize() const { return FPieceSize; }
    bool FastCopy() const { return FFastCopy; }

private:
    void Warn(const QString& key);
    bool CountMode() const;
    // What the success message says under its first line.
    QString SuccessDetail() const;
    // The count typed in the block box.
    int64_t TypedCount() const;
    // The unit chosen in the unit box.
    quorzel::SizeUnit CurrentUnit() const;
    void ShowFigures(const QString& source, const QString& piece, const QString& count);
    void ResetSizeBox();

    QWidget* FWindow;
    const TMainControls& FUi;
    TJobControl& FJob;
    TfrmResource* FResources = nullptr;
    int64_t FSourceSize = 0;
    int64_t FPieceSize = 0;
    bool FFastCopy = false;  // the strategy the checks chose for the plan
    // What CheckSplitInput fixed for the start.
    QString FSourcePath, FTargetBase;
};
