// The merge page's handlers: listing a piece's whole set, clearing it, choosing the output file,
// the checks before a merge and the start of the merge worker, its progress and Cancel, and the
// painting of the list's rows. The set and the checks are the engine's; the list shows the set
// through a model, and the merge is built from that set.
#pragma once

#include <QObject>
#include <QString>

class QModelIndex;
class QPainter;
class QStyleOptionViewItem;
class QWidget;
class TJobControl;
struct TMainControls;
class TLwVclListView;
class TPieceSetModel;
class TfrmResource;
namespace quorzel {
struct Refusal;
}

class TMergePage : public QObject {
    Q_OBJECT

public:
    TMergePage(QWidget* window, const TMainControls& ui, TJobControl& job);

    void SetResources(TfrmResource* resources) { FResources = resources; }

    // --- handlers ---
    void M_add_btnClick();
    void M_Clear_btnClick();
    void merge_save_btnClick();
    void Merge_btnClick();
    void M_cancel_btnClick();

    // Lists the set of any of its pieces: the pieces its checksum list or script names that are
    // there, or without either from index 0 to the first gap.
    void FillList(const QString& piece);
    // A file dropped on the page: a piece, or its set's list or script, lists the set; any other
    // file is refused with a message and the list stays as it is.
    void FileDropped(const QString& path);
    // The listed set, as the list shows it.
    TPieceSetModel& Model() const { return *FModel; }
    // The page's part of ResetPages, and what WorkerDone clears.
    void Reset();
    void ClearAfterJob();
    // Paints one cell of a row: the row's colour, the file icon and path in the first column, the
    // size in the second.
    void PaintCell(TLwVclListView* list, QPainter& painter, const QStyleOptionViewItem& option,
                   const QModelIndex& index) const;

private:
    void Warn(const QString& key);
    // Shows a refusal of a merge and takes the user to what it is about.
    void ShowRefusal(const quorzel::Refusal& refusal);

    QWidget* FWindow;
    const TMainControls& FUi;
    TJobControl& FJob;
    TfrmResource* FResources = nullptr;
    TPieceSetModel* FModel;
    // The file the set was listed from; Merge reads the set from it again.
    QString FAddedPath;
};
