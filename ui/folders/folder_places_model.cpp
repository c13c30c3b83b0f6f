/*
 * Presents a list of places as top rows, with the folder tree under each, on top of one shared
 * proxy of the file system model. The same folder can appear under several places, so an index
 * carries in its internal pointer the Node of its parent row, which knows the place; a place row
 * carries null. ToFolders leads from a row here to the folder below and FromFolders back again,
 * while NodeOf makes the nodes on demand. Changes of the folders are passed on by
 * BeginFolderChange and EndFolderChange, which carry the persistent indexes across.
 */
#include "ui/folders/folder_places_model.h"

#include <QFileSystemModel>

#include <algorithm>

namespace tarveny {

FolderPlacesModel::FolderPlacesModel(QSortFilterProxyModel& folders, QObject* parent)
    : QAbstractItemModel(parent), folders_(folders) {
    // Every change of the folders below becomes one layout change here, so that the rows
    // of every place holding a changed folder follow.
    connect(&folders_, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] { BeginFolderChange(); });
    connect(&folders_, &QAbstractItemModel::rowsInserted, this, [this] { EndFolderChange(); });
    connect(&folders_, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { BeginFolderChange(); });
    connect(&folders_, &QAbstractItemModel::rowsRemoved, this, [this] { EndFolderChange(); });
    connect(&folders_, &QAbstractItemModel::rowsAboutToBeMoved, this, [this] { BeginFolderChange(); });
    connect(&folders_, &QAbstractItemModel::rowsMoved, this, [this] { EndFolderChange(); });
    connect(&folders_, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { BeginFolderChange(); });
    connect(&folders_, &QAbstractItemModel::layoutChanged, this, [this] { EndFolderChange(); });
    connect(&folders_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(&folders_, &QAbstractItemModel::modelReset, this, [this] {
        nodes_.clear();
        SetPlaces(places_);
        endResetModel();
    });
    connect(&folders_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                ForwardDataChanged(topLeft, bottomRight);
            });
}

void FolderPlacesModel::SetPlaces(const FolderRootPlaces& places) {
    const bool resetting = !signalsBlocked();
    if (resetting) {
        beginResetModel();
    }
    places_ = places;
    nodes_.clear();
    placeFolders_.clear();
    // One entry is added for each place, in order, even if its path gives no valid folder. A
    // place's row number therefore indexes both placeFolders_ and places_.places.
    for (const FolderPlace& place : places_.places) {
        placeFolders_.emplace_back(FolderOfPath(place.path));
    }
    if (resetting) {
        endResetModel();
    }
}

// Rows and folders ---------------------------------------------------------------------------

QModelIndex FolderPlacesModel::FolderOfPath(const std::string& path) const {
    // The proxy's source must be a QFileSystemModel; neither this cast nor the one in PathOf
    // checks it.
    const auto* files = static_cast<const QFileSystemModel*>(folders_.sourceModel());
    return folders_.mapFromSource(files->index(QString::fromStdString(path)));
}

int32_t FolderPlacesModel::PlaceOf(const QModelIndex& index) const {
    if (!index.isValid()) {
        return -1;
    }
    const auto* parentNode = static_cast<const Node*>(index.internalPointer());
    // A place row is its own place number; a deeper row takes the place from its parent's node.
    // Row 4 directly under place 2 gives 2.
    return parentNode == nullptr ? index.row() : parentNode->place;
}

QModelIndex FolderPlacesModel::ToFolders(const QModelIndex& index) const {
    if (!index.isValid()) {
        return {};
    }
    const auto* parentNode = static_cast<const Node*>(index.internalPointer());
    if (parentNode == nullptr) {
        return index.row() < static_cast<int>(placeFolders_.size()) ? QModelIndex(placeFolders_[index.row()])
                                                                    : QModelIndex();
    }
    // Below the places, row numbers are the same as in folders_, so the row under the parent's
    // folder is enough to find the folder.
    return folders_.index(index.row(), 0, parentNode->folder);
}

FolderPlacesModel::Node* FolderPlacesModel::NodeOf(const QModelIndex& index) const {
    const int32_t place = PlaceOf(index);
    const QModelIndex folder = ToFolders(index);
    if (place < 0 || !folder.isValid()) {
        return nullptr;
    }
    // The search needs both place and folder, since one folder may stand under two places. An
    // existing node has to be reused: indexes are equal only if their internal pointers are, so a
    // second node for the same row would make its children look like different rows.
    for (const auto& node : nodes_) {
        if (node->place == place && node->folder == folder) {
            return node.get();
        }
    }
    // The index's own pointer is its parent's node, so nodes link upwards to a place, whose node
    // has a null parent. Indexes hold the raw address, which stays put when nodes_ grows because
    // each node is allocated on its own.
    nodes_.push_back(std::make_unique<Node>(Node{place, folder, static_cast<Node*>(index.internalPointer())}));
    return nodes_.back().get();
}

QModelIndex FolderPlacesModel::IndexOfNode(const Node* node) const {
    if (node == nullptr) {
        return {};
    }
    if (node->parent == nullptr) {
        return createIndex(node->place, 0, nullptr);
    }
    return node->folder.isValid() ? createIndex(node->folder.row(), 0, node->parent) : QModelIndex();
}

QModelIndex FolderPlacesModel::FromFolders(int32_t place, const QModelIndex& folder) const {
    if (place < 0 || place >= static_cast<int32_t>(placeFolders_.size()) || !folder.isValid()) {
        return {};
    }
    const QModelIndex root = placeFolders_[static_cast<size_t>(place)];
    std::vector<QModelIndex> chain;
    // Climbs from the folder to the place's folder, then walks the steps back down through
    // index(), which supplies the nodes. For a place at A and the folder A/B/C the chain is C, B,
    // and the walk goes place row, B, C. The place's own folder gives an empty chain and so the
    // place row. Passing the top without meeting the place's folder means that the folder is not
    // under this place.
    for (QModelIndex at = folder; at != root; at = at.parent()) {
        if (!at.isValid()) {
            return {};
        }
        chain.push_back(at);
    }
    QModelIndex row = index(place, 0);
    for (auto step = chain.rbegin(); step != chain.rend(); ++step) {
        row = index(step->row(), 0, row);
    }
    return row;
}

QModelIndex FolderPlacesModel::IndexOfPath(const std::string& path) const {
    const int32_t place = FindPlaceOf(places_, path);
    return place < 0 ? QModelIndex() : FromFolders(place, FolderOfPath(path));
}

std::string FolderPlacesModel::PathOf(const QModelIndex& index) const {
    const QModelIndex file = ToFiles(index);
    return file.isValid() ? static_cast<const QFileSystemModel*>(folders_.sourceModel())->filePath(file).toStdString()
                          : std::string();
}

// The model ------------------------------------------------------------------------------------

QModelIndex FolderPlacesModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column != 0) {
        return {};
    }
    if (!parent.isValid()) {
        return row < static_cast<int>(places_.places.size()) ? createIndex(row, 0, nullptr) : QModelIndex();
    }
    Node* node = NodeOf(parent);
    if (node == nullptr || row >= folders_.rowCount(node->folder)) {
        return {};
    }
    return createIndex(row, 0, node);
}

QModelIndex FolderPlacesModel::parent(const QModelIndex& child) const {
    return child.isValid() ? IndexOfNode(static_cast<const Node*>(child.internalPointer())) : QModelIndex();
}

int FolderPlacesModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) {
        return static_cast<int>(places_.places.size());
    }
    const QModelIndex folder = ToFolders(parent);
    return folder.isValid() ? folders_.rowCount(folder) : 0;
}

int FolderPlacesModel::columnCount(const QModelIndex& /*parent*/) const {
    return 1;
}

bool FolderPlacesModel::hasChildren(const QModelIndex& parent) const {
    if (!parent.isValid()) {
        return !places_.places.empty();
    }
    // Asked of the folder model instead of counting rows, because the file system model loads
    // folders lazily: an unread folder can have children while its row count is still 0.
    const QModelIndex folder = ToFolders(parent);
    return folder.isValid() && folders_.hasChildren(folder);
}

bool FolderPlacesModel::canFetchMore(const QModelIndex& parent) const {
    // An invalid parent maps to no folder, so the list of places itself never asks for more.
    const QModelIndex folder = ToFolders(parent);
    return folder.isValid() && folders_.canFetchMore(folder);
}

void FolderPlacesModel::fetchMore(const QModelIndex& parent) {
    const QModelIndex folder = ToFolders(parent);
    if (folder.isValid()) {
        folders_.fetchMore(folder);
    }
}

QVariant FolderPlacesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    // Place rows answer from places_, so they keep their name and path even when their folder
    // can't be found; deeper rows ask the folders below.
    const bool isPlace = index.internalPointer() == nullptr;
    const FolderPlace* place = isPlace ? &places_.places[static_cast<size_t>(index.row())] : nullptr;
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return place != nullptr ? QString::fromStdString(place->display) : folders_.data(ToFolders(index), role);
        case kKindRole:
            return static_cast<int>(place != nullptr ? place->kind : FolderKind::Folder);
        case kPathRole:
            return QString::fromStdString(place != nullptr ? place->path : PathOf(index));
        default:
            return {};
    }
}

Qt::ItemFlags FolderPlacesModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// Changes of the folders below --------------------------------------------------------------

void FolderPlacesModel::BeginFolderChange() {
    // A second start before the end is ignored, so listeners get one layoutAboutToBeChanged for
    // each layoutChanged.
    if (changeOpen_) {
        return;
    }
    changeOpen_ = true;
    // The signal goes out before the rows are recorded, because listeners may create persistent
    // indexes in answer to it.
    emit layoutAboutToBeChanged();
    changing_.clear();
    // Rows are remembered as place and folder, since row numbers can shift in the change; the
    // persistent index follows the folder meanwhile.
    for (const QModelIndex& row : persistentIndexList()) {
        changing_.emplace_back(PlaceOf(row), QPersistentModelIndex(ToFolders(row)));
    }
}

void FolderPlacesModel::EndFolderChange() {
    if (!changeOpen_) {
        return;
    }
    changeOpen_ = false;
    const QModelIndexList before = persistentIndexList();
    // The rows' nodes stay valid where their folders do; the others go.
    std::erase_if(nodes_, [](const std::unique_ptr<Node>& node) { return !node->folder.isValid(); });
    QModelIndexList after;
    for (size_t index = 0; index < changing_.size() && index < static_cast<size_t>(before.size()); ++index) {
        const auto& [place, folder] = changing_[index];
        // A folder that has gone gives an invalid index here, which also invalidates the
        // persistent index of its row.
        after.push_back(FromFolders(place, folder));
    }
    // changePersistentIndexList matches the two lists by position, so the new one is filled up to
    // the same length; with 5 rows before and 3 mapped, 2 become invalid.
    while (after.size() < before.size()) {
        after.push_back(QModelIndex());
    }
    changePersistentIndexList(before, after);
    changing_.clear();
    emit layoutChanged();
}

void FolderPlacesModel::ForwardDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight) {
    // The change is repeated for each place that holds both corners, as views see these as
    // separate rows. If places 0 and 2 contain the folders and place 1 does not, two signals go
    // out.
    for (int32_t place = 0; place < static_cast<int32_t>(places_.places.size()); ++place) {
        const QModelIndex first = FromFolders(place, topLeft);
        const QModelIndex last = FromFolders(place, bottomRight);
        if (first.isValid() && last.isValid()) {
            emit dataChanged(first, last);
        }
    }
}

}  // namespace tarveny
