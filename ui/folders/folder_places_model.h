#pragma once

#include <QAbstractItemModel>
#include <QPersistentModelIndex>
#include <QSortFilterProxyModel>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/folders/folder_roots.h"

namespace tarveny {

// The folder tree's model: the places at the top (Pictures, Home, ...), each holding the
// folders of its path as the folder model below it (a QFileSystemModel behind a filter)
// has them. A folder inside two places (Pictures inside Home) shows under both. Changes of
// the folders below reach the views as layout changes, which keep their expanded and
// selected items.
class FolderPlacesModel final : public QAbstractItemModel {
public:
    // The role of a row's place kind (an int of FolderKind), and of its path (a string).
    static constexpr int kKindRole = Qt::UserRole + 1;
    static constexpr int kPathRole = Qt::UserRole + 2;

    // `folders` filters a QFileSystemModel's folders.
    explicit FolderPlacesModel(QSortFilterProxyModel& folders, QObject* parent = nullptr);

    void SetPlaces(const FolderRootPlaces& places);
    // The place a row belongs to, and the folder model's index of a row.
    int32_t PlaceOf(const QModelIndex& index) const;
    QModelIndex ToFolders(const QModelIndex& index) const;
    // The file system model's index of a row.
    QModelIndex ToFiles(const QModelIndex& index) const { return folders_.mapToSource(ToFolders(index)); }
    // The row of a folder inside a place (the place itself for its own path); invalid when
    // the folder is not inside it or not known yet.
    QModelIndex FromFolders(int32_t place, const QModelIndex& folder) const;
    // The row of a path, in the place that holds it nearest.
    QModelIndex IndexOfPath(const std::string& path) const;
    std::string PathOf(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // A row whose children have been asked for: its place, its folder and its parent's
    // node (null for a place). A row's index carries its parent's node.
    struct Node {
        int32_t place = 0;
        QPersistentModelIndex folder;
        Node* parent = nullptr;
    };

    Node* NodeOf(const QModelIndex& index) const;
    QModelIndex IndexOfNode(const Node* node) const;
    void BeginFolderChange();
    void EndFolderChange();
    void ForwardDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    // The folder model's index of a path; invalid when the path is not there.
    QModelIndex FolderOfPath(const std::string& path) const;

    QSortFilterProxyModel& folders_;
    FolderRootPlaces places_;
    std::vector<QPersistentModelIndex> placeFolders_;
    mutable std::vector<std::unique_ptr<Node>> nodes_;
    // The persistent rows as (place, folder) while the folders change.
    std::vector<std::pair<int32_t, QPersistentModelIndex>> changing_;
    bool changeOpen_ = false;
};

}  // namespace tarveny
