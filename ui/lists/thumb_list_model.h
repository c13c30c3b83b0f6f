#pragma once

#include <QAbstractListModel>
#include <QStyledItemDelegate>

#include <vector>

namespace tarveny {

class CThumbItemBase;
class CThumbListCtrl;
struct ThumbItemsChange;

// The model of a thumbnail list: one row per item of the list, in its order, with the
// caption as the text (for assistive technology and keyboard search). The list tells it
// of every change of its items, so the selection and the current item follow them.
class ThumbListModel final : public QAbstractListModel {
public:
    explicit ThumbListModel(CThumbListCtrl& list) : list_(list) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

    // Around a change of the list's items.
    void BeginChange(const ThumbItemsChange& change);
    void EndChange(const ThumbItemsChange& change);
    void RowChanged(int row);

private:
    CThumbListCtrl& list_;
    // The items of the rows held by the view and the selection while the items are put
    // in a new order.
    QModelIndexList movingFrom_;
    std::vector<const CThumbItemBase*> movingItems_;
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
