#pragma once

#include <QAbstractListModel>
#include <QStyledItemDelegate>

namespace tarveny {

class CThumbListCtrl;

// The model of a thumbnail list: one row per item of the list, in its order, with the
// caption as the text (for assistive technology and keyboard search). The list resets it
// around every change of its items.
class ThumbListModel final : public QAbstractListModel {
public:
    explicit ThumbListModel(CThumbListCtrl& list) : list_(list) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }
    void RowChanged(int row);

private:
    CThumbListCtrl& list_;
};

// Paints a row as the list says: the skin's card, picture, caption and marks of one cell.
class ThumbCellDelegate final : public QStyledItemDelegate {
public:
    explicit ThumbCellDelegate(CThumbListCtrl& list) : list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    CThumbListCtrl& list_;
};

}  // namespace tarveny
