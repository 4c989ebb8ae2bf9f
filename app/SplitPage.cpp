/*
 * Drives the split page: wires its buttons, edits and unit box to handlers, turns their text into
 * engine requests, and shows the engine's figures for source size, piece size and piece count in
 * three labels. Data flows from a chosen source, measured into FSourceSize, through UpdatePlan to
 * PlanFromCount or PlanFromSize, depending on which radio is checked, and into MakeSplitPlan.
 * Split_btnClick first runs CheckSplitInput, which fixes the path, target base, sizes and copy
 * strategy from the engine's check. It then asks the user and hands a Splitthread built from those
 * fields to the job control. Text set by the program goes through SetQuietly wherever a change
 * handler would otherwise plan again. Reset leaves the count controls disabled until
 * Output_EChange enables them.
 */
#include "SplitPage.h"

#include "DxUpdown.h"
#include "FileDialogs.h"
#include "JobControl.h"
#include "JobOutcome.h"
#include "MainControls.h"
#include "MainLayout.h"
#include "MessageCatalogue.h"
#include "PieceNames.h"
#include "SizeHelpers.h"
#include "SplitPlan.h"
#include "Split_thread.h"
#include "StartChecks.h"
#include "XCheckBox.h"
#include "XImageButton.h"
#include "XProcessBar.h"
#include "frmRes.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

#include <limits>

namespace {

// The engine takes and gives UTF-8 std::string; FromEngine passes the length explicitly rather
// than relying on a terminator.
std::string ToEngine(const QString& text) { return text.toUtf8().toStdString(); }
QString FromEngine(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Sets an edit's text without running its change handler.
void SetQuietly(QLineEdit* edit, const QString& text) {
    // The blocker silences the edit's signals until it goes out of scope, so textChanged does not
    // reach the page's handlers.
    const QSignalBlocker quiet(edit);
    edit->setText(text);
}

}  // namespace

// Output_E and the two number edits are connected on textChanged, so the program's own setText and
// clear calls run their handlers just as typing does.
TSplitPage::TSplitPage(QWidget* window, const TMainControls& ui, TJobControl& job)
    : QObject(window), FWindow(window), FUi(ui), FJob(job) {
    connect(FUi.S_open_btn, &TXImageButton::OnClick, this, &TSplitPage::S_open_btnClick);
    connect(FUi.s_save_btn, &TXImageButton::OnClick, this, &TSplitPage::s_save_btnClick);
    connect(FUi.Split_btn, &TXImageButton::OnClick, this, &TSplitPage::Split_btnClick);
    connect(FUi.s_cancel_btn, &TXImageButton::OnClick, this, &TSplitPage::s_cancel_btnClick);
    connect(FUi.Output_E, &QLineEdit::textChanged, this, &TSplitPage::Output_EChange);
    connect(FUi.block_R_btn, &TXCheckBox::Onclick, this, &TSplitPage::block_R_btnClick);
    connect(FUi.Size_R_btn, &TXCheckBox::Onclick, this, &TSplitPage::Size_R_btnClick);
    connect(FUi.block_edt, &QLineEdit::textChanged, this, &TSplitPage::block_edtChange);
    // Digits only: typed keys and pasted text alike.
    auto* size = FUi.Size_edt;
    // The validator is parented to the edit, which owns it. It still lets leading zeros through,
    // such as "0" or "05"; Size_edtChange deals with those.
    size->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), size));
    connect(size, &QLineEdit::textChanged, this, &TSplitPage::Size_edtChange);
    // Only a choice of the user's runs the unit rule, not a selection by the program.
    connect(FUi.size_com_box, &QComboBox::activated, this, &TSplitPage::size_com_boxChange);
}

// Does nothing until SetResources has been called.
void TSplitPage::Warn(const QString& key) {
    if (FResources) FResources->Warn(FWindow, key);
}

// Reset leaves the block radio checked, so a reset page counts as count mode.
bool TSplitPage::CountMode() const { return FUi.block_R_btn->Status() == csChecked; }

int64_t TSplitPage::TypedCount() const {
    // The box takes digits only; a number beyond the 64-bit range is more pieces than any split.
    const QString text = FUi.block_edt->text();
    bool number = false;
    const int64_t count = text.toLongLong(&number);
    // Empty text gives the 0 that toLongLong returns. Digits that overflow, such as
    // "99999999999999999999", give the 64-bit maximum, which PlanFromCount then refuses as too
    // many pieces.
    return number || text.isEmpty() ? count : std::numeric_limits<int64_t>::max();
}

// lb_1 shows the source size, lb_2 the piece size and lb_3 the piece count; adjustSize widens each
// label to fit its text.
void TSplitPage::ShowFigures(const QString& source, const QString& piece, const QString& count) {
    QLabel* const labels[] = {FUi.lb_1, FUi.lb_2, FUi.lb_3};
    const QString texts[] = {source, piece, count};
    for (int i = 0; i < 3; ++i) {
        QLabel* label = labels[i];
        label->setText(texts[i]);
        label->adjustSize();
    }
}

// --- source and folder ---------------------------------------------------------------------------

void TSplitPage::S_open_btnClick() {
    const QString path = ChooseOpenFile(FWindow, QString());
    // An empty path, as from a cancelled dialog, leaves the page unchanged.
    if (path.isEmpty()) return;
    SourceChosen(QDir::toNativeSeparators(path));
}

void TSplitPage::SourceChosen(const QString& path) {
    auto* source = FUi.Source_E;
    // The path is shown before the check, so a refused path is visible until the refusal clears
    // it.
    source->setText(path);
    int64_t length = 0;
    // A folder, a pipe, a device, a missing or an empty file each say what they are.
    const quorzel::Refusal refusal = quorzel::CheckSplitSource(ToEngine(path), &length);
    if (refusal.refused) length = 0;
    // The size box goes back to "1" without planning, and the unit follows the measured length. A
    // length under UnitBytes(KB) selects bytes, one under UnitBytes(MB) selects KB, and one under
    // 1024 MB selects MB; anything larger keeps the current unit.
    SetQuietly(FUi.Size_edt, QStringLiteral("1"));
    // The unit the source's size is shown in; a size in GB keeps the unit chosen.
    if (length < quorzel::UnitBytes(quorzel::SizeUnit::KB))
        FUi.size_com_box->setCurrentIndex(static_cast<int>(quorzel::SizeUnit::Bytes));
    else if (length < quorzel::UnitBytes(quorzel::SizeUnit::MB))
        FUi.size_com_box->setCurrentIndex(static_cast<int>(quorzel::SizeUnit::KB));
    else if (length < 1024 * quorzel::UnitBytes(quorzel::SizeUnit::MB))
        FUi.size_com_box->setCurrentIndex(static_cast<int>(quorzel::SizeUnit::MB));
    ShowFigures(FromEngine(quorzel::SizeToText(length)), QString(), QString());
    FSourceSize = length;
    // A refused source still leaves its zero size shown and stored, but skips UpdatePlan, so no
    // plan is made for it.
    if (refusal.refused) {
        if (FResources) FResources->ShowMessage(FWindow, RefusalMessage(*FResources, refusal), TBoxKind::Warning);
        source->clear();
        source->setFocus();
        return;
    }
    UpdatePlan();
}

void TSplitPage::s_save_btnClick() {
    auto* source = FUi.Source_E;
    // A folder is asked for only once a source is set.
    if (source->text().isEmpty()) {
        Warn(QStringLiteral("lbl_Lan9"));
        source->setFocus();
        return;
    }
    const QString title = FResources ? FResources->Text(QStringLiteral("lbl_Lan12")) : QString();
    QString folder = ChooseFolder(FWindow, title);
    // A null result means the dialog was cancelled, while an empty but non-null one only sends
    // focus to the output edit.
    if (folder.isNull()) return;  // cancelled
    auto* output = FUi.Output_E;
    if (folder.isEmpty()) {
        output->setFocus();
        return;
    }
    folder = QDir::toNativeSeparators(folder);
    // The folder always ends with a separator. setText then runs Output_EChange, which checks free
    // space and may plan.
    if (!folder.endsWith(QDir::separator())) folder += QDir::separator();
    output->setText(folder);
}

void TSplitPage::Output_EChange() {
    auto* output = FUi.Output_E;
    if (output->text().isEmpty()) return;
    const QString source = FUi.Source_E->text();
    // The drive holding the output path must have room for the whole source as measured on disk.
    // Clearing the edit on failure runs this handler again, which stops at the empty text.
    if (!quorzel::HasFreeSpace(quorzel::DriveOf(ToEngine(output->text())), quorzel::FileSizeOf(ToEngine(source)))) {
        Warn(QStringLiteral("lbl_Lan1"));
        output->clear();
        output->setFocus();
        return;
    }
    if (source.isEmpty()) return;
    auto* blocks = FUi.block_R_btn;
    // The block radio is disabled only in the layout Reset leaves. The first accepted folder
    // switches that layout to count mode with 2 pieces; later folders only re-plan.
    if (!blocks->isEnabled()) {
        // From the reset layout to the count mode with two pieces.
        blocks->setEnabled(true);
        FUi.block_edt->setEnabled(true);
        blocks->SetStatus(csChecked);
        SetQuietly(FUi.block_edt, QStringLiteral("2"));
        FUi.MyUpdown1->setEnabled(true);
        FUi.XImageButtonColor1->setEnabled(true);
        FUi.XImageButtonColor2->setEnabled(true);
        auto* size = FUi.Size_R_btn;
        size->setEnabled(true);
        size->SetStatus(csUnChecked);
        FUi.Size_edt->setEnabled(false);
        FUi.size_com_box->setEnabled(false);
    }
    UpdatePlan();
}

// --- modes and figures ---------------------------------------------------------------------------

void TSplitPage::block_R_btnClick() {
    // Both radios are set explicitly because each acts on its own. The count is reset to 2 and the
    // size to 1 quietly, so the plan below is made only once.
    FUi.block_R_btn->SetStatus(csChecked);
    FUi.Size_R_btn->SetStatus(csUnChecked);
    for (QWidget* w : {static_cast<QWidget*>(FUi.MyUpdown1), static_cast<QWidget*>(FUi.XImageButtonColor1),
                       static_cast<QWidget*>(FUi.XImageButtonColor2)})
        w->setEnabled(true);
    auto* size = FUi.Size_edt;
    size->setEnabled(false);
    SetQuietly(size, QStringLiteral("1"));
    FUi.size_com_box->setEnabled(false);
    auto* blocks = FUi.block_edt;
    blocks->setEnabled(true);
    SetQuietly(blocks, QStringLiteral("2"));
    blocks->setFocus();
    UpdatePlan();
}

// Mirrors block_R_btnClick for size mode: count controls off, size edit and unit box on, size back
// to "1", one plan.
void TSplitPage::Size_R_btnClick() {
    auto* blocks = FUi.block_edt;
    SetQuietly(blocks, QStringLiteral("2"));
    blocks->setEnabled(false);
    FUi.block_R_btn->SetStatus(csUnChecked);
    FUi.Size_R_btn->SetStatus(csChecked);
    for (QWidget* w : {static_cast<QWidget*>(FUi.MyUpdown1), static_cast<QWidget*>(FUi.XImageButtonColor1),
                       static_cast<QWidget*>(FUi.XImageButtonColor2)})
        w->setEnabled(false);
    auto* size = FUi.Size_edt;
    size->setEnabled(true);
    FUi.size_com_box->setEnabled(true);
    SetQuietly(size, QStringLiteral("1"));
    size->setFocus();
    UpdatePlan();
}

void TSplitPage::block_edtChange() { UpdatePlan(); }

void TSplitPage::Size_edtChange() {
    auto* size = FUi.Size_edt;
    const QString text = size->text();
    // Empty text makes no plan, so the previous figures stay.
    if (text.isEmpty()) return;
    if (text.startsWith(QLatin1Char('0'))) {
        // For example "0" or "07" becomes "1". Because this setText is not quiet, the handler runs
        // again for "1" and plans exactly once.
        size->setText(QStringLiteral("1"));  // runs this handler again for "1"
        return;
    }
    UpdatePlan();
}

void TSplitPage::size_com_boxChange() {
    // The size is read again from the file on disk, not taken from FSourceSize.
    const int64_t bytes = quorzel::FileSizeOf(ToEngine(FUi.Source_E->text()));
    auto* unit = FUi.size_com_box;
    // A source under 1 MiB cannot be cut in MB, one under 1 KiB only in bytes.
    const auto smallest = bytes < quorzel::UnitBytes(quorzel::SizeUnit::KB)   ? quorzel::SizeUnit::Bytes
                          : bytes < quorzel::UnitBytes(quorzel::SizeUnit::MB) ? quorzel::SizeUnit::KB
                                                                              : quorzel::SizeUnit::MB;
    // Units are ordered MB, KB, bytes, so a lower number means a larger unit. For a 500-byte
    // source, the smallest allowed unit is bytes (2), so choosing MB (0) is forced to bytes. For a
    // 3 MiB source, KB (1) is kept.
    if (static_cast<int>(CurrentUnit()) < static_cast<int>(smallest)) unit->setCurrentIndex(static_cast<int>(smallest));
    SetQuietly(FUi.Size_edt, QStringLiteral("1"));
    UpdatePlan();
}

void TSplitPage::UpdatePlan() {
    if (CountMode()) {
        // A count of "0" exists only in the reset layout: it shows the source size with zero
        // pieces and does not consult the engine.
        if (FUi.block_edt->text() != QLatin1String("0"))
            PlanFromCount();
        else
            ShowFigures(FromEngine(quorzel::SizeToText(FSourceSize)), QStringLiteral("0"), QStringLiteral("0"));
        return;
    }
    const QString size = FUi.Size_edt->text();
    // Size mode plans only when the size radio is checked and the text is neither empty nor "0".
    if (size != QLatin1String("0") && FUi.Size_R_btn->Status() == csChecked && !size.isEmpty()) PlanFromSize();
}

void TSplitPage::PlanFromCount() {
    quorzel::SplitRequest request;
    request.sourceSize = FSourceSize;
    request.countMode = true;
    request.count = TypedCount();
    // The plan is made before the range check, but its figures are not shown when the count is out
    // of range.
    const quorzel::SplitPlan plan = quorzel::MakeSplitPlan(request);
    if (request.count > quorzel::kMaxPieceCount) {
        Warn(QStringLiteral("lbl_Lan13"));
        ShowFigures(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
        return;
    }
    // A plan with no piece size keeps the last good FPieceSize.
    if (plan.pieceSize > 0) FPieceSize = plan.pieceSize;
    // The number of pieces the split really gives, which a small source can make fewer than asked.
    ShowFigures(FromEngine(plan.figures.sourceSize), FromEngine(plan.figures.pieceSize),
                FromEngine(plan.figures.pieceCount));
}

quorzel::SizeUnit TSplitPage::CurrentUnit() const {
    // The box lists the units in the order of SizeUnit: MB, KB, byte(s).
    const int i = FUi.size_com_box->currentIndex();
    // Any other index, including -1 when nothing is selected, counts as MB.
    return i == 1 ? quorzel::SizeUnit::KB : i == 2 ? quorzel::SizeUnit::Bytes : quorzel::SizeUnit::MB;
}

void TSplitPage::PlanFromSize(bool warn) {
    const quorzel::SizeUnit unit = CurrentUnit();
    // lb_1 is filled first so that the refusal branch can reuse its text.
    FUi.lb_1->setText(FromEngine(quorzel::SizeToText(FSourceSize)));
    FUi.lb_1->adjustSize();
    quorzel::SplitRequest request;
    request.sourceSize = FSourceSize;
    request.countMode = false;
    bool number = false;
    request.sizeValue = FUi.Size_edt->text().toLongLong(&number);
    // A number beyond the 64-bit range is larger than any source.
    if (!number) request.sizeValue = std::numeric_limits<int64_t>::max();
    request.unit = unit;
    const quorzel::SplitPlan plan = quorzel::MakeSplitPlan(request);
    // lbl_Lan10 is the refusal for a piece size the source cannot hold. Only this key gets the
    // warning and the reset to 1; any other result is shown as its figures.
    if (plan.refusal.key() == "lbl_Lan10") {
        ShowFigures(FUi.lb_1->text(), QStringLiteral("0"), QStringLiteral("0"));
        // Once: the plan for the box's "1" may be refused again (a source of one byte in MB).
        if (!warn) return;
        Warn(QStringLiteral("lbl_Lan10"));
        ResetSizeBox();
        if (unit == quorzel::SizeUnit::MB) FUi.Size_edt->setFocus();
        // The repeat call passes false, so a second refusal shows zeros and returns without
        // warning or recursing further.
        PlanFromSize(false);
        return;
    }
    ShowFigures(FromEngine(plan.figures.sourceSize), FromEngine(plan.figures.pieceSize),
                FromEngine(plan.figures.pieceCount));
}

void TSplitPage::ResetSizeBox() {
    // Straight to "1" (the change rule's end for "0" as well), without running the plan again: for a
    // source of one byte that would refuse, reset and refuse again without end.
    SetQuietly(FUi.Size_edt, QStringLiteral("1"));
}

// --- the split -----------------------------------------------------------------------------------

bool TSplitPage::CheckSplitInput() {
    // The count is always filled in, but the size only in size mode. Empty size text keeps the 0
    // from toLongLong here (unlike PlanFromSize), leaving the engine to refuse it.
    auto* source = FUi.Source_E;
    auto* output = FUi.Output_E;
    quorzel::SplitStart start;
    start.sourcePath = ToEngine(source->text());
    start.outputFolder = ToEngine(output->text());
    start.request.countMode = CountMode();
    start.request.count = TypedCount();
    if (!start.request.countMode) {
        bool number = false;
        start.request.sizeValue = FUi.Size_edt->text().toLongLong(&number);
        if (!number && !FUi.Size_edt->text().isEmpty()) start.request.sizeValue = std::numeric_limits<int64_t>::max();
        start.request.unit = CurrentUnit();
    }
    const quorzel::SplitStartCheck check = quorzel::CheckSplitStart(start);
    if (!check.refusal.refused) {
        // On success, the engine's checked values replace the page's own, including a freshly
        // measured source size and the piece size to cut with.
        FSourcePath = FromEngine(check.sourcePath);
        FTargetBase = FromEngine(check.targetBase);
        FSourceSize = check.sourceSize;
        FPieceSize = check.plan.pieceSize;
        FFastCopy = check.plan.fastCopy == 1;
        return true;
    }
    const std::string key = check.refusal.key();
    // A refusal that carries messages is shown in a warning box.
    if (!check.refusal.messages.empty() && FResources)
        FResources->ShowMessage(FWindow, RefusalMessage(*FResources, check.refusal), TBoxKind::Warning);
    // The plan's one wordless refusal is a typed count under two pieces: the box asks for a count.
    if (check.refusal.messages.empty() && check.refusal.subject == quorzel::RefusalSubject::Plan && CountMode())
        Warn(QStringLiteral("lbl_Lan14"));
    // What each refusal leaves: never a page from which Split starts a job bound to fail. The user
    // is taken to what the refusal is about.
    switch (check.refusal.subject) {
    case quorzel::RefusalSubject::Source:
        source->setFocus();
        break;
    case quorzel::RefusalSubject::OutputFolder:
        // Clearing the edit runs Output_EChange, which stops at the empty text.
        output->clear();
        output->setFocus();
        break;
    case quorzel::RefusalSubject::Plan:
        // A piece size of nothing, or one the source cannot hold, goes back to 1, and the plan
        // shown is the one for that.
        if (key == "lbl_Lan15" || key == "lbl_Lan10") {
            // Besides lbl_Lan10, key lbl_Lan15 also returns the box to 1 and shows the plan for
            // that.
            ResetSizeBox();
            PlanFromSize(false);
        }
        (CountMode() ? static_cast<QWidget*>(FUi.block_edt) : FUi.Size_edt)->setFocus();
        break;
    default:
        break;
    }
    return false;
}

void TSplitPage::Split_btnClick() {
    if (!CheckSplitInput()) return;
    if (!FResources) return;
    const QString question = FResources->Text(QStringLiteral("lbl_Lan5")) + QLatin1Char(' ') + FSourcePath;
    // Any answer other than 6 leaves the page as it was.
    if (FResources->ShowMessage(nullptr, question, TBoxKind::Question) != 6) return;
    // Every input and the Split button are disabled and Cancel is enabled, so nothing can change
    // the plan while the worker runs.
    for (QWidget* w : {static_cast<QWidget*>(FUi.S_open_btn), static_cast<QWidget*>(FUi.Source_E),
                       static_cast<QWidget*>(FUi.Output_E), static_cast<QWidget*>(FUi.s_save_btn),
                       static_cast<QWidget*>(FUi.size_com_box), static_cast<QWidget*>(FUi.Split_btn)})
        w->setEnabled(false);
    FUi.s_cancel_btn->setEnabled(true);
    for (QWidget* w : {static_cast<QWidget*>(FUi.block_R_btn), static_cast<QWidget*>(FUi.block_edt),
                       static_cast<QWidget*>(FUi.MyUpdown1), static_cast<QWidget*>(FUi.XImageButtonColor1),
                       static_cast<QWidget*>(FUi.XImageButtonColor2), static_cast<QWidget*>(FUi.Size_edt),
                       static_cast<QWidget*>(FUi.Size_R_btn)})
        w->setEnabled(false);
    FUi.Label5->show();
    // The job control takes ownership of the worker. The last argument is the absolute folder of
    // the target base.
    FJob.Start(
        std::make_unique<quorzel::Splitthread>(quorzel::SplitOptions{
            ToEngine(FSourcePath), ToEngine(FTargetBase), FSourceSize, FPieceSize, FFastCopy, TJobControl::TestGate()}),
        TJobControl::Kind::Split, SuccessDetail(), QFileInfo(QDir::fromNativeSeparators(FTargetBase)).absolutePath());
}

QString TSplitPage::SuccessDetail() const {
    const std::string target = ToEngine(FTargetBase);
    const std::string name = quorzel::FileNamePart(target);
    // The checks line always comes first; a note follows only when the target name gets no batch
    // script.
    QString text = FromEngine(quorzel::SplitChecksLine(target));
    if (!quorzel::NameGetsBatchScript(name))
        text += QLatin1Char('\n') + FromEngine(quorzel::MessageText({"txt_NoBatchScript", {{"%s", name}}}));
    return text;
}

// Cancel only asks the job control to begin its handshake; the page is restored elsewhere.
void TSplitPage::s_cancel_btnClick() { FJob.CancelHandshake(); }

void TSplitPage::Reset() {
    FUi.S_open_btn->setEnabled(true);
    FUi.s_save_btn->setEnabled(true);
    FUi.size_com_box->setEnabled(false);
    FUi.Split_btn->setEnabled(true);
    FUi.s_cancel_btn->setEnabled(false);
    FUi.Source_E->setEnabled(true);
    FUi.Output_E->clear();
    FUi.Output_E->setEnabled(true);
    for (QWidget* w : {static_cast<QWidget*>(FUi.block_edt), static_cast<QWidget*>(FUi.MyUpdown1),
                       static_cast<QWidget*>(FUi.XImageButtonColor1), static_cast<QWidget*>(FUi.XImageButtonColor2)})
        w->setEnabled(false);
    // These setText calls are not quiet, so block_edtChange and Size_edtChange may plan along the
    // way.
    FUi.block_edt->setText(QStringLiteral("0"));
    auto* blocks = FUi.block_R_btn;
    auto* size = FUi.Size_R_btn;
    blocks->SetStatus(csChecked);
    size->SetStatus(csUnChecked);
    blocks->setEnabled(false);
    size->setEnabled(false);
    FUi.Size_edt->setText(QStringLiteral("1"));
    FUi.size_com_box->setCurrentIndex(static_cast<int>(quorzel::SizeUnit::MB));
    // Shown last, so any figures that the change handlers above produced are replaced by zeros.
    ShowFigures(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
    FUi.finish_lb->clear();
    FUi.Label5->hide();
    for (TXProcessBar* bar : {FUi.XProcessBar1, FUi.XProcessBar2}) bar->SetPosition(0);
}

void TSplitPage::ClearAfterJob() {
    FUi.Source_E->clear();
    // Zeroing the size as well means the next plan cannot use the finished job's source.
    FSourceSize = 0;
}
