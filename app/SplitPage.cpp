#include "SplitPage.h"

#include "DxUpdown.h"
#include "FileDialogs.h"
#include "JobControl.h"
#include "MainLayout.h"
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

namespace {

std::string ToEngine(const QString& text) { return text.toUtf8().toStdString(); }
QString FromEngine(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Sets an edit's text without running its change handler.
void SetQuietly(QLineEdit* edit, const QString& text) {
    const QSignalBlocker quiet(edit);
    edit->setText(text);
}

}  // namespace

template <typename T>
T* TSplitPage::C(const char* name) const {
    return FWindow->findChild<T*>(QString::fromLatin1(name));
}

TSplitPage::TSplitPage(QWidget* window, TJobControl& job) : QObject(window), FWindow(window), FJob(job) {
    auto button = [this](const char* name, void (TSplitPage::*handler)()) {
        connect(C<TXImageButton>(name), &TXImageButton::OnClick, this, handler);
    };
    button("S_open_btn", &TSplitPage::S_open_btnClick);
    button("s_save_btn", &TSplitPage::s_save_btnClick);
    button("Split_btn", &TSplitPage::Split_btnClick);
    button("s_cancel_btn", &TSplitPage::s_cancel_btnClick);
    connect(C<QLineEdit>("Output_E"), &QLineEdit::textChanged, this, &TSplitPage::Output_EChange);
    connect(C<TXCheckBox>("block_R_btn"), &TXCheckBox::Onclick, this, &TSplitPage::block_R_btnClick);
    connect(C<TXCheckBox>("Size_R_btn"), &TXCheckBox::Onclick, this, &TSplitPage::Size_R_btnClick);
    connect(C<QLineEdit>("block_edt"), &QLineEdit::textChanged, this, &TSplitPage::block_edtChange);
    // Digits only: typed keys and pasted text alike.
    auto* size = C<QLineEdit>("Size_edt");
    size->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), size));
    connect(size, &QLineEdit::textChanged, this, &TSplitPage::Size_edtChange);
    // Only a choice of the user's runs the unit rule, not a selection by the program.
    connect(C<TComboBoxClass>("size_com_box"), &QComboBox::activated, this, &TSplitPage::size_com_boxChange);
}

void TSplitPage::Warn(const QString& key) {
    if (FResources) FResources->Warn(FWindow, key);
}

bool TSplitPage::CountMode() const { return C<TXCheckBox>("block_R_btn")->Status() == csChecked; }

void TSplitPage::ShowFigures(const QString& source, const QString& piece, const QString& count) {
    const char* names[] = {"lb_1", "lb_2", "lb_3"};
    const QString texts[] = {source, piece, count};
    for (int i = 0; i < 3; ++i) {
        auto* label = C<QLabel>(names[i]);
        label->setText(texts[i]);
        label->adjustSize();
    }
}

// --- source and folder ---------------------------------------------------------------------------

void TSplitPage::S_open_btnClick() {
    const QString path = ChooseOpenFile(FWindow, QString());
    if (path.isEmpty()) return;
    SourceChosen(QDir::toNativeSeparators(path));
}

void TSplitPage::SourceChosen(const QString& path) {
    auto* source = C<QLineEdit>("Source_E");
    source->setText(path);
    const int64_t length = quorzel::FileSizeOf(ToEngine(path));
    const QString text = FromEngine(quorzel::SizeToText(length));
    SetQuietly(C<QLineEdit>("Size_edt"), QStringLiteral("1"));
    auto* unit = C<TComboBoxClass>("size_com_box");
    if (text.contains(QLatin1String("MB"), Qt::CaseInsensitive))
        unit->setCurrentIndex(0);
    else if (text.contains(QLatin1String("KB"), Qt::CaseInsensitive))
        unit->setCurrentIndex(1);
    else if (text.contains(QLatin1String("byte(s)"), Qt::CaseInsensitive))
        unit->setCurrentIndex(2);
    ShowFigures(text, QString(), QString());
    FSourceSize = length;
    if (length == 0) {
        Warn(QStringLiteral("Lbl_lan29"));
        source->clear();
        source->setFocus();
        return;
    }
    UpdatePlan();
}

void TSplitPage::s_save_btnClick() {
    auto* source = C<QLineEdit>("Source_E");
    if (source->text().isEmpty()) {
        Warn(QStringLiteral("lbl_Lan9"));
        source->setFocus();
        return;
    }
    const QString title = FResources ? FResources->Text(QStringLiteral("lbl_Lan12")) : QString();
    QString folder = ChooseFolder(FWindow, title);
    if (folder.isNull()) return;  // cancelled
    auto* output = C<QLineEdit>("Output_E");
    if (folder.isEmpty()) {
        output->setFocus();
        return;
    }
    folder = QDir::toNativeSeparators(folder);
    if (!folder.endsWith(QDir::separator())) folder += QDir::separator();
    output->setText(folder);
}

void TSplitPage::Output_EChange() {
    auto* output = C<QLineEdit>("Output_E");
    if (output->text().isEmpty()) return;
    const QString source = C<QLineEdit>("Source_E")->text();
    if (!quorzel::HasFreeSpace(quorzel::DriveOf(ToEngine(output->text())), quorzel::FileSizeOf(ToEngine(source)))) {
        Warn(QStringLiteral("lbl_Lan1"));
        output->clear();
        output->setFocus();
        return;
    }
    if (source.isEmpty()) return;
    auto* blocks = C<TXCheckBox>("block_R_btn");
    if (!blocks->isEnabled()) {
        // From the reset layout to the count mode with two pieces.
        blocks->setEnabled(true);
        C<QWidget>("block_edt")->setEnabled(true);
        blocks->SetStatus(csChecked);
        SetQuietly(C<QLineEdit>("block_edt"), QStringLiteral("2"));
        C<QWidget>("MyUpdown1")->setEnabled(true);
        C<QWidget>("XImageButtonColor1")->setEnabled(true);
        C<QWidget>("XImageButtonColor2")->setEnabled(true);
        auto* size = C<TXCheckBox>("Size_R_btn");
        size->setEnabled(true);
        size->SetStatus(csUnChecked);
        C<QWidget>("Size_edt")->setEnabled(false);
        C<QWidget>("size_com_box")->setEnabled(false);
    }
    UpdatePlan();
}

// --- modes and figures ---------------------------------------------------------------------------

void TSplitPage::block_R_btnClick() {
    C<TXCheckBox>("block_R_btn")->SetStatus(csChecked);
    C<TXCheckBox>("Size_R_btn")->SetStatus(csUnChecked);
    for (const char* name : {"MyUpdown1", "XImageButtonColor1", "XImageButtonColor2"})
        C<QWidget>(name)->setEnabled(true);
    auto* size = C<QLineEdit>("Size_edt");
    size->setEnabled(false);
    SetQuietly(size, QStringLiteral("1"));
    C<QWidget>("size_com_box")->setEnabled(false);
    auto* blocks = C<QLineEdit>("block_edt");
    blocks->setEnabled(true);
    SetQuietly(blocks, QStringLiteral("2"));
    blocks->setFocus();
    UpdatePlan();
}

void TSplitPage::Size_R_btnClick() {
    auto* blocks = C<QLineEdit>("block_edt");
    SetQuietly(blocks, QStringLiteral("2"));
    blocks->setEnabled(false);
    C<TXCheckBox>("block_R_btn")->SetStatus(csUnChecked);
    C<TXCheckBox>("Size_R_btn")->SetStatus(csChecked);
    for (const char* name : {"MyUpdown1", "XImageButtonColor1", "XImageButtonColor2"})
        C<QWidget>(name)->setEnabled(false);
    auto* size = C<QLineEdit>("Size_edt");
    size->setEnabled(true);
    C<QWidget>("size_com_box")->setEnabled(true);
    SetQuietly(size, QStringLiteral("1"));
    size->setFocus();
    UpdatePlan();
}

void TSplitPage::block_edtChange() { UpdatePlan(); }

void TSplitPage::Size_edtChange() {
    auto* size = C<QLineEdit>("Size_edt");
    const QString text = size->text();
    if (text.isEmpty()) return;
    if (text.startsWith(QLatin1Char('0'))) {
        size->setText(QStringLiteral("1"));  // runs this handler again for "1"
        return;
    }
    UpdatePlan();
}

void TSplitPage::size_com_boxChange() {
    const QString t = FromEngine(quorzel::SizeToText(quorzel::FileSizeOf(ToEngine(C<QLineEdit>("Source_E")->text()))));
    auto* unit = C<TComboBoxClass>("size_com_box");
    // A source under 1 MiB cannot be cut in MB, one under 1 KiB only in bytes.
    if (t.contains(QLatin1String("KB"), Qt::CaseInsensitive) && unit->currentIndex() == 0) unit->setCurrentIndex(1);
    if (t.contains(QLatin1String("byte(s)"), Qt::CaseInsensitive) && unit->currentIndex() != 2)
        unit->setCurrentIndex(2);
    SetQuietly(C<QLineEdit>("Size_edt"), QStringLiteral("1"));
    UpdatePlan();
}

void TSplitPage::UpdatePlan() {
    if (CountMode()) {
        if (C<QLineEdit>("block_edt")->text() != QLatin1String("0"))
            PlanFromCount();
        else
            ShowFigures(FromEngine(quorzel::SizeToText(FSourceSize)), QStringLiteral("0"), QStringLiteral("0"));
        return;
    }
    const QString size = C<QLineEdit>("Size_edt")->text();
    if (size != QLatin1String("0") && C<TXCheckBox>("Size_R_btn")->Status() == csChecked && !size.isEmpty())
        PlanFromSize();
}

void TSplitPage::PlanFromCount() {
    quorzel::SplitRequest request;
    request.sourceSize = FSourceSize;
    request.countMode = true;
    request.count = C<QLineEdit>("block_edt")->text().toLongLong();
    const quorzel::SplitPlan plan = quorzel::MakeSplitPlan(request);
    if (request.count > quorzel::kMaxPieceCount) {
        Warn(QStringLiteral("lbl_Lan13"));
        ShowFigures(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
        return;
    }
    if (plan.pieceSize > 0) FPieceSize = plan.pieceSize;
    // The number of pieces the split really gives, which a small source can make fewer than asked.
    ShowFigures(FromEngine(plan.figures.sourceSize), FromEngine(plan.figures.pieceSize),
                FromEngine(plan.figures.pieceCount));
}

void TSplitPage::PlanFromSize() {
    const auto unit = quorzel::UnitFromText(ToEngine(C<TComboBoxClass>("size_com_box")->currentText()));
    C<QLabel>("lb_1")->setText(FromEngine(quorzel::SizeToText(FSourceSize)));
    C<QLabel>("lb_1")->adjustSize();
    if (!unit) return;
    quorzel::SplitRequest request;
    request.sourceSize = FSourceSize;
    request.countMode = false;
    bool number = false;
    request.sizeValue = C<QLineEdit>("Size_edt")->text().toLongLong(&number);
    // A number beyond the 64-bit range is larger than any source.
    if (!number) request.sizeValue = std::numeric_limits<int64_t>::max();
    request.unit = *unit;
    const quorzel::SplitPlan plan = quorzel::MakeSplitPlan(request);
    if (plan.refusal.key() == "lbl_Lan10") {
        Warn(QStringLiteral("lbl_Lan10"));
        ShowFigures(C<QLabel>("lb_1")->text(), QStringLiteral("0"), QStringLiteral("0"));
        ResetSizeBox();
        if (*unit == quorzel::SizeUnit::MB) C<QWidget>("Size_edt")->setFocus();
        return;
    }
    ShowFigures(FromEngine(plan.figures.sourceSize), FromEngine(plan.figures.pieceSize),
                FromEngine(plan.figures.pieceCount));
}

void TSplitPage::ResetSizeBox() {
    // Straight to "1" (the change rule's end for "0" as well), without running the plan again: for a
    // source of one byte that would refuse, reset and refuse again without end.
    SetQuietly(C<QLineEdit>("Size_edt"), QStringLiteral("1"));
}

// --- the split -----------------------------------------------------------------------------------

bool TSplitPage::CheckSplitInput() {
    auto* source = C<QLineEdit>("Source_E");
    auto* output = C<QLineEdit>("Output_E");
    quorzel::SplitStart start;
    start.sourcePath = ToEngine(source->text());
    start.outputFolder = ToEngine(output->text());
    start.request.countMode = CountMode();
    start.request.count = C<QLineEdit>("block_edt")->text().toLongLong();
    if (!start.request.countMode) {
        bool number = false;
        start.request.sizeValue = C<QLineEdit>("Size_edt")->text().toLongLong(&number);
        if (!number && !C<QLineEdit>("Size_edt")->text().isEmpty())
            start.request.sizeValue = std::numeric_limits<int64_t>::max();
        start.request.unit = quorzel::UnitFromText(ToEngine(C<TComboBoxClass>("size_com_box")->currentText()))
                                 .value_or(quorzel::SizeUnit::MB);
    }
    const quorzel::SplitStartCheck check = quorzel::CheckSplitStart(start);
    if (!check.refusal.refused) {
        FSourcePath = FromEngine(check.sourcePath);
        FTargetBase = FromEngine(check.targetBase);
        FSourceSize = check.sourceSize;
        FPieceSize = check.plan.pieceSize;
        FFastCopy = check.plan.fastCopy == 1;
        return true;
    }
    const std::string key = check.refusal.key();
    if (!check.refusal.messages.empty() && FResources)
        FResources->ShowMessage(FWindow, RefusalMessage(*FResources, check.refusal), TBoxKind::Warning);
    // What each refusal leaves: never a page from which Split starts a job bound to fail.
    if (key == "lbl_Lan9" || key.rfind("txt_Source", 0) == 0 || key == "txt_NameUnfitForScript" || key == "Lbl_lan29") {
        source->setFocus();
    } else if (key == "lbl_Lan12") {
        output->setFocus();
    } else if (key == "lbl_Lan8" || key == "lbl_Lan1" || key.rfind("txt_Folder", 0) == 0 || key == "txt_NotAFolder") {
        output->clear();
        output->setFocus();
    } else if (key == "lbl_Lan15") {
        ResetSizeBox();
    } else if (key == "lbl_Lan10") {
        ShowFigures(C<QLabel>("lb_1")->text(), QStringLiteral("0"), QStringLiteral("0"));
        ResetSizeBox();
    }
    return false;
}

void TSplitPage::Split_btnClick() {
    if (!CheckSplitInput()) return;
    if (!FResources) return;
    const QString question = FResources->Text(QStringLiteral("lbl_Lan5")) + QLatin1Char(' ') + FSourcePath;
    if (FResources->ShowMessage(nullptr, question, TBoxKind::Question) != 6) return;
    for (const char* name : {"S_open_btn", "Source_E", "Output_E", "s_save_btn", "size_com_box", "Split_btn"})
        C<QWidget>(name)->setEnabled(false);
    C<QWidget>("s_cancel_btn")->setEnabled(true);
    for (const char* name : {"block_R_btn", "block_edt", "MyUpdown1", "XImageButtonColor1", "XImageButtonColor2",
                             "Size_edt", "Size_R_btn"})
        C<QWidget>(name)->setEnabled(false);
    C<QWidget>("Label5")->show();
    FJob.Start(
        std::make_unique<quorzel::Splitthread>(quorzel::SplitOptions{
            ToEngine(FSourcePath), ToEngine(FTargetBase), FSourceSize, FPieceSize, FFastCopy, TJobControl::TestGate()}),
        TJobControl::Kind::Split);
}

void TSplitPage::s_cancel_btnClick() { FJob.CancelHandshake(); }

void TSplitPage::Reset() {
    auto enable = [this](const char* name, bool on) { C<QWidget>(name)->setEnabled(on); };
    enable("S_open_btn", true);
    enable("s_save_btn", true);
    enable("size_com_box", false);
    enable("Split_btn", true);
    enable("s_cancel_btn", false);
    enable("Source_E", true);
    C<QLineEdit>("Output_E")->clear();
    enable("Output_E", true);
    for (const char* name : {"block_edt", "MyUpdown1", "XImageButtonColor1", "XImageButtonColor2"}) enable(name, false);
    C<QLineEdit>("block_edt")->setText(QStringLiteral("0"));
    auto* blocks = C<TXCheckBox>("block_R_btn");
    auto* size = C<TXCheckBox>("Size_R_btn");
    blocks->SetStatus(csChecked);
    size->SetStatus(csUnChecked);
    blocks->setEnabled(false);
    size->setEnabled(false);
    C<QLineEdit>("Size_edt")->setText(QStringLiteral("1"));
    C<TComboBoxClass>("size_com_box")->setCurrentText(QStringLiteral("MB"));
    ShowFigures(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
    C<QLabel>("finish_lb")->clear();
    C<QWidget>("Label5")->hide();
    for (const char* name : {"XProcessBar1", "XProcessBar2"}) C<TXProcessBar>(name)->SetPosition(0);
}

void TSplitPage::ClearAfterJob() {
    C<QLineEdit>("Source_E")->clear();
    FSourceSize = 0;
}
