// The merge list's rows: one per piece of the listed set, its path and its size as text. The set
// itself (pieces in joining order with their lengths, and what its list or script says of it) is
// what a merge is built from, never the text of the rows.
#pragma once

#include <QAbstractTableModel>
#include <QString>

#include "PieceSet.h"

class TPieceSetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { PathColumn, SizeColumn, ColumnCount };
    // Rows are as high as the window's file-icon image list.
    static constexpr int kRowHeight = 22;

    explicit TPieceSetModel(QObject* parent = nullptr);

    const quorzel::PieceSet& Set() const { return FSet; }
    void SetSet(quorzel::PieceSet set);
    void Clear();
    // The two column captions (the catalogue's texts for "File name" and "File size").
    void SetCaptions(const QString& path, const QString& size);
    // The path of a row, as the engine gave it.
    QString Path(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    quorzel::PieceSet FSet;
    QString FCaptions[ColumnCount];
};
