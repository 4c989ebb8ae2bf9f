/*
 * Exposes an engine piece set as a flat two-column table for Qt views, one row per piece with its
 * path and its size as text. SetSet replaces the whole set inside a model reset so attached views
 * read it again, and Clear is SetSet with an empty set. Header captions are kept apart from the
 * set and change only through SetCaptions.
 */
#include "PieceSetModel.h"

#include "SizeHelpers.h"

#include <QSize>

#include <utility>

namespace {
QString FromEngine(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
}  // namespace

TPieceSetModel::TPieceSetModel(QObject* parent) : QAbstractTableModel(parent) {}

void TPieceSetModel::SetSet(quorzel::PieceSet set) {
    beginResetModel();
    FSet = std::move(set);
    endResetModel();
}

void TPieceSetModel::Clear() { SetSet({}); }

void TPieceSetModel::SetCaptions(const QString& path, const QString& size) {
    FCaptions[PathColumn] = path;
    FCaptions[SizeColumn] = size;
    emit headerDataChanged(Qt::Horizontal, PathColumn, SizeColumn);
}

QString TPieceSetModel::Path(int row) const {
    // A row outside the pieces, including any row of an empty set, gives a null string.
    return row >= 0 && row < rowCount() ? FromEngine(FSet.pieces[size_t(row)].path) : QString();
}

int TPieceSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(FSet.pieces.size()); }

int TPieceSetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant TPieceSetModel::data(const QModelIndex& index, int role) const {
    // The check rejects indexes of other models or with a parent, so the row lies within the
    // pieces.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const quorzel::PieceEntry& piece = FSet.pieces[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == PathColumn ? FromEngine(piece.path) : FromEngine(quorzel::SizeToText(piece.size));
    case Qt::SizeHintRole:
        // Only the row height is fixed; width 0 leaves the width to the column.
        return QSize(0, kRowHeight);
    default:
        return {};
    }
}

QVariant TPieceSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) return {};
    switch (role) {
    case Qt::DisplayRole:
        return FCaptions[section];
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}
