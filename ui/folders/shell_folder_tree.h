#pragma once

#include <QFileSystemModel>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QTreeView>

#include <cstdint>
#include <string>

#include "platform/drawing/pixel_rect.h"
#include "ui/folders/folder_places_model.h"
#include "ui/folders/folder_roots.h"

class QPixmap;

namespace tarveny {

class CAppDialog;

// The folders the tree lists: sub-folders only, sorted by name, without the program's
// temporary folder.
class FolderTreeFilter final : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;
};

// The folder tree: the places (Pictures, Home, Desktop, the file manager's bookmarks, the
// drives, the file system) over the file system model, which reads a folder on its own
// thread when it opens, drawn in the skin. The owner is told of selection changes
// (UpdateControls). Hidden folders and the program's temporary folder never show.
class CShellFolderTree : public QTreeView {
public:
    explicit CShellFolderTree(CAppDialog* owner, QWidget* parent = nullptr);

    // (Re)builds the top of the tree from the places (this machine's by default).
    void BuildRoots();
    void BuildRoots(const FolderRootPlaces& places);
    // Opens the tree down to the folder, selects it (and opens it with expandSelected) and
    // scrolls to it; nothing is selected when no place holds the folder or it is missing.
    void SelectPath(const std::string& path, bool expandSelected);
    // The selected folder when its kind can be chosen; else empty.
    std::string GetSelectedPath() const;
    // Makes the folder under the selected one and shows it there; false when it cannot.
    bool MakeFolderUnderSelection(const std::string& name);

    // The row of a path, and the one of a place.
    QModelIndex IndexOfPath(const std::string& path) const { return places_.IndexOfPath(path); }
    QModelIndex IndexOfPlace(int32_t place) const { return places_.index(place, 0); }
    // Whether the folder's listing has been read (the file system model's reading runs on
    // a thread of its own).
    bool IsListed(const QModelIndex& index) const;

    // The folder no tree shows (the program's temporary folder); empty: none.
    static void SetSkippedFolder(std::string path);

protected:
    void paintEvent(QPaintEvent* event) override;
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Qt's pixel scrolling can leave the last pixel row of the item out of sight.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    void NotifySelection();

    CAppDialog* owner_;
    QFileSystemModel files_;
    FolderTreeFilter folders_;
    FolderPlacesModel places_;
    QSet<QString> listed_;
    // Fractions of a wheel notch not yet scrolled.
    int32_t wheelRemainder_ = 0;
    // A folder chosen by SelectPath is kept in sight while the folders around it are read,
    // until the user scrolls or moves.
    bool followSelection_ = false;
};

}  // namespace tarveny
