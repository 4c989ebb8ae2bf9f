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
constexpr int kSizeLeft = 10;  // the size's box, from the second column's left edge
constexpr int kRowHeight = 22;

// What the success message says under its first line: the checks made and the pieces left out.
QString SuccessDetail(const quorzel::PieceSet& set, bool forced) {
    QString text = FromEngine(quorzel::MergeChecksLine(set, forced));
    for (const std::string& line : quorzel::IgnoredPiecesLines(set)) text += QLatin1Char('\n') + FromEngine(line);
    return text;
}

}  // namespace

TMergePage::TMergePage(QWidget* window, const TMainControls& ui, TJobControl& job)
    : QObject(window), FWindow(window), FUi(ui), FJob(job) {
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
    auto* list = FUi.Merge_list;
    list->clear();
    FSet = {};
    if (piece.isEmpty()) return;
    FSet = quorzel::EnumeratePieceSet(ToEngine(piece));
    const quorzel::PieceSet& set = FSet;
    for (const quorzel::PieceEntry& entry : set.pieces) {
        auto* row = new QTreeWidgetItem(list);
        row->setText(0, FromEngine(entry.path));
        row->setText(1, FromEngine(quorzel::SizeToText(entry.size)));
        row->setSizeHint(0, QSize(0, kRowHeight));
        // The size in bytes travels with the row, unshown: the size the worker is handed.
        row->setData(1, Qt::UserRole, QString::number(entry.size));
    }
    // A set that lists nothing (its split did not finish, its list says nothing sound) says why
    // now; a set with rows says it when Merge is pressed.
    if (set.pieces.empty() && FResources)
        if (const quorzel::Refusal refusal = quorzel::CheckSetRecord(set); refusal.refused)
            FResources->ShowMessage(FWindow, RefusalMessage(*FResources, refusal), TBoxKind::Warning);
}

void TMergePage::M_Clear_btnClick() {
    FUi.Merge_list->clear();
    FSet = {};
}

void TMergePage::merge_save_btnClick() {
    auto* list = FUi.Merge_list;
    if (list->topLevelItemCount() == 0) {
        Warn(QStringLiteral("lbl_Lan18"));
        return;
    }
    const QString preset = WithoutExtension(list->topLevelItem(0)->text(0));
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
    auto* list = FUi.Merge_list;
    auto* output = FUi.Save_file_E;
    if (list->topLevelItemCount() == 0) {
        Warn(QStringLiteral("lbl_Lan18"));
        return;
    }
    if (output->text().isEmpty()) {
        Warn(QStringLiteral("lbl_Lan12"));
        output->setFocus();
        return;
    }
    // Every listed row goes to the worker, a vanished piece too: the worker then fails the job and
    // names that piece, rather than join a file that lacks its bytes. What the set's list or
    // script said when the rows were listed decides the checks: listed pieces that are missing,
    // lengths, and the digests the worker checks as it copies.
    quorzel::PieceSet set = FSet;
    set.base = ToEngine(WithoutExtension(list->topLevelItem(0)->text(0)));
    set.pieces.clear();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = list->topLevelItem(i);
        set.pieces.push_back({ToEngine(row->text(0)), row->data(1, Qt::UserRole).toString().toLongLong()});
    }
    // The strategy follows the first listed piece.
    const bool fastCopy = quorzel::FastCopyFor(set.pieces.front().size) == 1;
    const std::string target = ToEngine(output->text());
    const quorzel::Refusal refusal = quorzel::CheckMergeStart(set, target);
    if (refusal.refused) {
        if (FResources) FResources->ShowMessage(FWindow, RefusalMessage(*FResources, refusal), TBoxKind::Warning);
        // A refusal about the output leaves no output to start a failing job with.
        if (refusal.key() != "Lbl_lan26" && refusal.key() != "lbl_Lan18") {
            output->clear();
            output->setFocus();
        }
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
    if (list->topLevelItemCount() == 0 || output->text().isEmpty()) return;

    for (QWidget* w : {static_cast<QWidget*>(FUi.Merge_btn), static_cast<QWidget*>(FUi.merge_save_btn),
                       static_cast<QWidget*>(FUi.Save_file_E)})
        w->setEnabled(false);
    FUi.M_cancel_btn->setEnabled(true);
    for (QWidget* w : {static_cast<QWidget*>(FUi.M_add_btn), static_cast<QWidget*>(FUi.M_Clear_btn)})
        w->setEnabled(false);
    FUi.Label14->show();
    FJob.Start(std::make_unique<quorzel::MergeThread>(quorzel::MergeOptions{
                   target, set.Paths(), set.Lengths(), set.digests, fastCopy, TJobControl::TestGate()}),
               TJobControl::Kind::Merge, SuccessDetail(set, forced));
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

void TMergePage::ClearAfterJob() {
    FUi.Merge_list->clear();
    FSet = {};
}

void TMergePage::PaintCell(TLwVclListView* list, QPainter& painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    const int column = index.column();
    const int first = list->columnWidth(0);
    // The row's left edge (left of the first column, moved by horizontal scrolling).
    const int rowLeft = option.rect.left() - (column == 0 ? 0 : first);
    QRect fill = option.rect;
    if (column == list->columnCount() - 1) fill.setRight(std::max(fill.right(), list->viewport()->width()));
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
