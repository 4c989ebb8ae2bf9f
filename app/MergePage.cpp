#include "MergePage.h"

#include "FileDialogs.h"
#include "JobControl.h"
#include "JobOutcome.h"
#include "MainControls.h"
#include "MainLayout.h"
#include "Merge_thread.h"
#include "MessageCatalogue.h"
#include "Oxmire.h"
#include "PieceNames.h"
#include "PieceSet.h"
#include "PieceSetModel.h"
#include "SizeHelpers.h"
#include "SplitPlan.h"
#include "StartChecks.h"
#include "XImageButton.h"
#include "XProcessBar.h"
#include "frmRes.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>

namespace {

std::string ToEngine(const QString& text) { return text.toUtf8().toStdString(); }
QString FromEngine(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// The path without its last extension.
QString WithoutExtension(const QString& path) {
    const QFileInfo info(path);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? path : path.left(path.size() - (name.size() - dot));
}

constexpr int kIconLeft = 4;  // the file icon's place in a row
constexpr int kIconSize = 14;
constexpr int kTextLeft = 23;  // the path's box
constexpr int kTextRight = 4;
constexpr int kSizeLeft = 10;    // the size's box, from the second column's left edge
constexpr int kPathWidth = 500;  // the two columns
constexpr int kSizeWidth = 100;

// What the success message says under its first line: the checks made and the pieces left out.
QString SuccessDetail(const quorzel::PieceSet& set, bool forced) {
    QString text = FromEngine(quorzel::MergeChecksLine(set, forced));
    for (const std::string& line : quorzel::IgnoredPiecesLines(set)) text += QLatin1Char('\n') + FromEngine(line);
    return text;
}

}  // namespace

TMergePage::TMergePage(QWidget* window, const TMainControls& ui, TJobControl& job)
    : QObject(window), FWindow(window), FUi(ui), FJob(job), FModel(new TPieceSetModel(this)) {
    FUi.Merge_list->setModel(FModel);
    FUi.Merge_list->setColumnWidth(TPieceSetModel::PathColumn, kPathWidth);
    FUi.Merge_list->setColumnWidth(TPieceSetModel::SizeColumn, kSizeWidth);
    connect(FUi.M_add_btn, &TXImageButton::OnClick, this, &TMergePage::M_add_btnClick);
    connect(FUi.M_Clear_btn, &TXImageButton::OnClick, this, &TMergePage::M_Clear_btnClick);
    connect(FUi.merge_save_btn, &TXImageButton::OnClick, this, &TMergePage::merge_save_btnClick);
    connect(FUi.Merge_btn, &TXImageButton::OnClick, this, &TMergePage::Merge_btnClick);
    connect(FUi.M_cancel_btn, &TXImageButton::OnClick, this, &TMergePage::M_cancel_btnClick);
    FUi.Merge_list->SetOnCustomDrawSubItem([this](TLwVclListView* list, QPainter& painter,
                                                  const QStyleOptionViewItem& option, const QModelIndex& index,
                                                  bool& defaultDraw) {
        defaultDraw = false;
        PaintCell(list, painter, option, index);
    });
}

void TMergePage::Warn(const QString& key) {
    if (FResources) FResources->Warn(FWindow, key);
}

void TMergePage::M_add_btnClick() {
    const QString path = ChooseOpenFile(
        FWindow, QStringLiteral("Split File (*%1)").arg(QLatin1String(quorzel::kPieceSuffix) + QLatin1Char('0')));
    if (path.isNull()) return;
    FillList(QDir::toNativeSeparators(path));
}

void TMergePage::FillList(const QString& piece) {
    FAddedPath = piece;
    FModel->SetSet(piece.isEmpty() ? quorzel::PieceSet{} : quorzel::EnumeratePieceSet(ToEngine(piece)));
    const quorzel::PieceSet& set = FModel->Set();
    // A set that lists nothing (its split did not finish, its list says nothing sound) says why
    // now; a set with rows says it when Merge is pressed.
    if (set.pieces.empty() && FResources)
        if (const quorzel::Refusal refusal = quorzel::CheckSetRecord(set); refusal.refused)
            FResources->ShowMessage(FWindow, RefusalMessage(*FResources, refusal), TBoxKind::Warning);
}

void TMergePage::FileDropped(const QString& path) {
    if (quorzel::NamesASetFile(ToEngine(path))) {
        FillList(path);
        return;
    }
    if (FResources)
        FResources->ShowMessage(FWindow, RefusalMessage(*FResources, quorzel::Refuse("txt_NotAPiece", ToEngine(path))),
                                TBoxKind::Warning);
}

void TMergePage::M_Clear_btnClick() {
    FModel->Clear();
    FAddedPath.clear();
}

void TMergePage::merge_save_btnClick() {
    if (FModel->rowCount() == 0) {
        Warn(QStringLiteral("lbl_Lan18"));
        return;
    }
    const QString preset = WithoutExtension(FModel->Path(0));
    QString path = ChooseSaveFile(FWindow, preset);
    if (path.isEmpty()) return;
    while (QFileInfo::exists(path)) {
        Warn(QStringLiteral("lbl_Lan17"));
        path = ChooseSaveFile(FWindow, path);
        if (path.isEmpty()) return;
    }
    FUi.Save_file_E->setText(QDir::toNativeSeparators(path));
}

void TMergePage::Merge_btnClick() {
    auto* output = FUi.Save_file_E;
    // The set as it is on disk now: a piece put back after a refusal is found without adding the
    // set again, and one gone since the listing is named before anything starts.
    if (!FAddedPath.isEmpty()) FModel->SetSet(quorzel::EnumeratePieceSet(ToEngine(FAddedPath)));
    if (FModel->rowCount() == 0) {
        Warn(QStringLiteral("lbl_Lan18"));
        return;
    }
    if (output->text().isEmpty()) {
        Warn(QStringLiteral("lbl_Lan12"));
        output->setFocus();
        return;
    }
    // The job is the listed set: its pieces and lengths, and what its list or script says (missing
    // pieces, lengths, the digests the worker checks as it copies). A piece that vanishes after this
    // fails the job, which names it, rather than join a file that lacks its bytes.
    const quorzel::PieceSet set = FModel->Set();
    // The strategy follows the first listed piece.
    const bool fastCopy = quorzel::FastCopyFor(set.pieces.front().size) == 1;
    const std::string target = ToEngine(output->text());
    // What the request gets wrong is said before the question; the room is measured after it.
    if (const quorzel::Refusal refusal = quorzel::CheckMergeRequest(set, target); refusal.refused) {
        ShowRefusal(refusal);
        return;
    }
    // Pieces from another tool or an older version say nothing of the set; pieces of uneven
    // lengths may be damaged or strangers, so the user decides.
    bool forced = false;
    if (set.record == quorzel::SetRecord::None) {
        if (const quorzel::Refusal uneven = quorzel::CheckPieceLengths(set); uneven.refused) {
            if (!FResources) return;
            const QString question = RefusalMessage(*FResources, uneven) + QLatin1Char('\n') +
                                     QString::fromStdString(quorzel::CatalogueText("txt_JoinUnevenAnyway"));
            if (FResources->ShowMessage(FWindow, question, TBoxKind::Question) != kOxmireAnswerYes) return;
            forced = true;
        }
    }
    if (!FResources || !FResources->Ask(FWindow, QStringLiteral("lbl_Lan16"))) return;
    if (FModel->rowCount() == 0 || output->text().isEmpty()) return;
    if (const quorzel::Refusal refusal = quorzel::CheckMergeRoom(set, target); refusal.refused) {
        ShowRefusal(refusal);
        return;
    }

    for (QWidget* w : {static_cast<QWidget*>(FUi.Merge_btn), static_cast<QWidget*>(FUi.merge_save_btn),
                       static_cast<QWidget*>(FUi.Save_file_E)})
        w->setEnabled(false);
    FUi.M_cancel_btn->setEnabled(true);
    for (QWidget* w : {static_cast<QWidget*>(FUi.M_add_btn), static_cast<QWidget*>(FUi.M_Clear_btn)})
        w->setEnabled(false);
    FUi.Label14->show();
    FJob.Start(std::make_unique<quorzel::MergeThread>(quorzel::MergeOptions{
                   target, set.Paths(), set.Lengths(), set.digests, fastCopy, TJobControl::TestGate()}),
               TJobControl::Kind::Merge, SuccessDetail(set, forced),
               QFileInfo(QDir::fromNativeSeparators(output->text())).absolutePath());
}

void TMergePage::ShowRefusal(const quorzel::Refusal& refusal) {
    if (FResources) FResources->ShowMessage(FWindow, RefusalMessage(*FResources, refusal), TBoxKind::Warning);
    // The user is taken to what the refusal is about; only a volume without room for the output
    // loses the output's name, so that another place is chosen.
    if (refusal.subject == quorzel::RefusalSubject::Output) {
        if (refusal.key() == "lbl_Lan1") FUi.Save_file_E->clear();
        FUi.Save_file_E->setFocus();
    } else if (refusal.subject == quorzel::RefusalSubject::Set) {
        FUi.Merge_list->setFocus();
    }
}

void TMergePage::M_cancel_btnClick() { FJob.CancelHandshake(); }

void TMergePage::Reset() {
    auto* output = FUi.Save_file_E;
    output->clear();
    output->setEnabled(true);
    for (QWidget* w : {static_cast<QWidget*>(FUi.merge_save_btn), static_cast<QWidget*>(FUi.Merge_btn),
                       static_cast<QWidget*>(FUi.M_add_btn), static_cast<QWidget*>(FUi.M_Clear_btn)})
        w->setEnabled(true);
    FUi.M_cancel_btn->setEnabled(false);
    FUi.Label14->hide();
    FUi.Finish_Merge_lb->clear();
    for (TXProcessBar* bar : {FUi.XProcessBar3, FUi.XProcessBar4}) bar->SetPosition(0);
}

void TMergePage::ClearAfterJob() { M_Clear_btnClick(); }

void TMergePage::PaintCell(TLwVclListView* list, QPainter& painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    const int column = index.column();
    const int first = list->columnWidth(0);
    // The row's left edge (left of the first column, moved by horizontal scrolling).
    const int rowLeft = option.rect.left() - (column == 0 ? 0 : first);
    QRect fill = option.rect;
    if (column == index.model()->columnCount() - 1) fill.setRight(std::max(fill.right(), list->viewport()->width()));
    painter.fillRect(fill, index.row() % 2 == 0 ? QColor(255, 255, 255) : QColor(240, 240, 240));
    painter.setFont(list->font());
    painter.setPen(Qt::black);
    const int top = option.rect.top(), height = option.rect.height();
    QRect box;
    if (column == 0) {
        const int avail = first - kTextRight - rowLeft - kTextLeft;
        if (FResources && avail > 1)
            painter.drawImage(QPoint(rowLeft + kIconLeft, top + kIconLeft), FResources->Image3,
                              QRect(0, 0, std::min(avail, kIconSize), kIconSize));
        box = QRect(QPoint(rowLeft + kTextLeft, top), QPoint(rowLeft + first - kTextRight - 1, top + height - 1));
    } else if (column == 1) {
        box = QRect(QPoint(rowLeft + first + kSizeLeft, top),
                    QPoint(rowLeft + first + list->columnWidth(1) - kTextRight - 1, top + height - 1));
    } else {
        return;
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, std::max(0, box.width())));
}
