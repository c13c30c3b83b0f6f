/*
 * Shows the folder tree in the skin's look and tells the owning dialog when the selection changes.
 * Folders pass from the file system model through a sorting filter into the places model, which
 * the view displays; SelectPath turns a path into a row and GetSelectedPath turns the row back
 * into a path. SelectPath searches the places set by BuildRoots, so those come first. The file
 * system model lists folders in the background, so rows can still arrive after a selection, and
 * followSelection_ keeps the chosen row at the top until the user clicks, types or turns the
 * wheel.
 */
#include "ui/folders/shell_folder_tree.h"

#include <QDir>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include <algorithm>
#include <map>

#include "core/files/program_folders.h"
#include "platform/drawing/painter_dc.h"
#include "platform/drawing/text_format.h"
#include "platform/folders.h"
#include "ui/controls/theme.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/lists/list_scroll_bar.h"
#include "ui/lists/list_skin.h"
#include "ui/lists/thumb_image.h"
#include "ui/mfc/qt_fonts.h"

namespace tarveny {
namespace {

// Colours carry red in the lowest byte and blue in the highest, the reverse of the usual web
// notation.
constexpr uint32_t kShellFolderTreeWhite = 0xFFFFFF;
constexpr uint32_t kBoxFrame = 0x808080;
constexpr uint32_t kConnector = 0x969696;
constexpr uint32_t kSelectionBox = 0xFF0000;  // RGB(0,0,255)
constexpr int32_t kFolderRowHeight = 16;
// Used both as the view's indentation and in drawBranches, which works out the box position from
// it; the two must stay equal.
constexpr int32_t kFolderIndent = 30;

// Holds a default under the cache folder, worked out at the first call, until SetSkippedFolder
// replaces it.
std::string& SkippedFolder() {
    static std::string folder = CacheBaseFolder() + "/TarvenyTemp";
    return folder;
}

LogFont FolderTreeFont() {
    return LogFont::Of("Verdana", 13, FW_THIN);
}

// The skin's icons of the kinds, made once.
const SkinPicture& KindIcon(FolderKind kind) {
    static std::map<FolderKind, SkinPicture> icons;
    const auto [icon, added] = icons.try_emplace(kind);
    // True only on the first request for a kind, so each icon is loaded once. Entries of a
    // std::map do not move, which keeps the returned references valid as others are added.
    if (added) {
        icon->second.Load(FolderKindIcon(kind));
    }
    return icon->second;
}

// A row as the skin draws it: the kind's icon, the name, and on a selected row white text
// on a blue box.
class FolderRowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto kind = static_cast<FolderKind>(index.data(FolderPlacesModel::kKindRole).toInt());
        const QRect row = option.rect;
        const SkinPicture& icon = KindIcon(kind);
        // At most 16 wide, which leaves two pixels before the text at 18.
        icon.Draw(*painter, PixelRect::FromSize(row.left(), row.top(), std::min(16, icon.GetWidth()), row.height()),
                  kShellFolderTreeWhite);
        const std::string text = index.data(Qt::DisplayRole).toString().toStdString();
        PainterDC dc(painter);
        dc.SelectLogFont(FolderTreeFont());
        // QRect's right() and bottom() name the last pixel inside, so 1 is added to get the edge
        // past it: left 30 and width 100 give right() 129 and an edge of 130.
        PixelRect area{row.left() + 18, row.top(), row.right() + 1, row.bottom() + 1};
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        if (selected) {
            // DT_CALCRECT overwrites the rectangle with the size of the text and draws nothing, so
            // it works on a copy and `area` stays whole for the real drawing. The box takes its
            // sides from the text and its height from the row.
            PixelRect measured = area;
            dc.DrawText(text, measured, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_CALCRECT);
            dc.FillSolidRect({measured.left - 1, area.top + 1, measured.right + 2, area.bottom - 1}, kSelectionBox);
        }
        dc.SetTextColor(selected ? kShellFolderTreeWhite : 0);
        dc.SetBkMode(BackgroundMode::Transparent);
        dc.DrawText(text, area, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }

    QSize sizeHint(const QStyleOptionViewItem& /*option*/, const QModelIndex& index) const override {
        const QFontMetrics metrics(ToQFont(FolderTreeFont()));
        const int width = metrics.horizontalAdvance(index.data(Qt::DisplayRole).toString());
        // 18 is where paint starts the text, and 6 leaves room for the selection box, which
        // reaches 2 past it. A name 50 wide gives 74. The column is sized from this, so a change
        // of the offset in paint belongs here too.
        return {18 + width + 6, std::max(kFolderRowHeight, metrics.height() + 2)};
    }
};

}  // namespace

// The cast holds because the constructor gives the filter a QFileSystemModel as its source. Paths
// are compared exactly, and a refused folder takes everything below it along.
bool FolderTreeFilter::filterAcceptsRow(int row, const QModelIndex& parent) const {
    // The file system model lists folders only.
    const auto* files = static_cast<const QFileSystemModel*>(sourceModel());
    return files->filePath(files->index(row, 0, parent)).toStdString() != SkippedFolder();
}

void CShellFolderTree::SetSkippedFolder(std::string path) {
    // Nothing here runs the filter again, so rows it has already judged stay as they are; set the
    // folder before the tree is filled.
    SkippedFolder() = std::move(path);
}

CShellFolderTree::CShellFolderTree(CAppDialog* owner, QWidget* parent)
    : QTreeView(parent != nullptr ? parent : owner), owner_(owner), places_(folders_) {
    files_.setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // Links keep the path they were reached by instead of turning into their target, so paths stay
    // below the place the user opened.
    files_.setResolveSymlinks(false);
    // QFileSystemModel reads nothing from disk until it has a root path.
    files_.setRootPath(QStringLiteral("/"));
    // An empty folder and one not yet read both have no rows; the paths noted here let IsListed
    // tell them apart.
    connect(&files_, &QFileSystemModel::directoryLoaded, this, [this](const QString& path) { listed_.insert(path); });
    folders_.setSourceModel(&files_);
    folders_.setSortCaseSensitivity(Qt::CaseInsensitive);
    folders_.setRecursiveFilteringEnabled(false);
    // One call is enough: the proxy keeps sorting by this column as folders arrive later.
    folders_.sort(0);
    setModel(&places_);
    setItemDelegate(new FolderRowDelegate(this));
    setHeaderHidden(true);
    setIndentation(kFolderIndent);
    setUniformRowHeights(true);
    setRootIsDecorated(true);
    setAnimated(false);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::StrongFocus);
    // The bars are hidden but still hold the scroll range and position, which scrollTo and
    // wheelEvent set through them.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // One column as wide as its widest shown name: the tree scrolls sideways past it.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // paintEvent fills the background itself.
    viewport()->setAutoFillBackground(false);
    // The rows draw their selection themselves, on the name only.
    QPalette look = palette();
    look.setColor(QPalette::Highlight, Qt::transparent);
    setPalette(look);
    // Collapsing a folder that holds the selection selects it.
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& folder) {
        // Climbs from the current row until its parent is the closed folder. With c current in
        // a/b/c, closing a fails at c, whose parent is b, and succeeds at b. If the closed folder
        // is itself current, nothing matches and the selection stays.
        for (QModelIndex at = currentIndex(); at.isValid(); at = at.parent()) {
            if (at.parent() == folder) {
                setCurrentIndex(folder);
                return;
            }
        }
    });
    // Folders read after SelectPath may land above the chosen one and push it away.
    const auto follow = [this] {
        if (followSelection_ && currentIndex().isValid()) {
            QTreeView::scrollTo(currentIndex(), PositionAtTop);
        }
    };
    // The places model reports changes of the folders below it as layout changes, so listening for
    // inserted rows alone would miss them.
    connect(&places_, &QAbstractItemModel::layoutChanged, this, follow);
    connect(&places_, &QAbstractItemModel::rowsInserted, this, follow);
}

void CShellFolderTree::BuildRoots() {
    BuildRoots(CurrentFolderRootPlaces());
}

void CShellFolderTree::BuildRoots(const FolderRootPlaces& places) {
    places_.SetPlaces(places);
}

void CShellFolderTree::SelectPath(const std::string& path, bool expandSelected) {
    // Places are matched by comparing strings, so "/home/ann/" and "/home/ann/x/.." must first
    // become "/home/ann".
    const std::string clean = QDir::cleanPath(QString::fromStdString(path)).toStdString();
    const QModelIndex found =
        QFileInfo(QString::fromStdString(clean)).isDir() ? places_.IndexOfPath(clean) : QModelIndex();
    // Set before the rows are opened, because opening them can start the reading that later shifts
    // the chosen row.
    followSelection_ = found.isValid();
    if (!found.isValid()) {
        setCurrentIndex({});
        selectionModel()->clearSelection();
        // currentChanged stays silent when there was no current row before, so the owner is told
        // here as well.
        NotifySelection();
        return;
    }
    // Opens only the folders above; the found one opens on request. The order from the inside out
    // does no harm, as the view remembers an open row inside a closed one.
    for (QModelIndex at = found.parent(); at.isValid(); at = at.parent()) {
        expand(at);
    }
    if (expandSelected) {
        expand(found);
    }
    setCurrentIndex(found);
    scrollTo(found, QAbstractItemView::PositionAtTop);
}

std::string CShellFolderTree::GetSelectedPath() const {
    const QModelIndex current = currentIndex();
    // The current row and the selected row are separate in Qt: a row can be current with nothing
    // selected, and that counts as no choice.
    if (!current.isValid() || !selectionModel()->isSelected(current)) {
        return {};
    }
    const auto kind = static_cast<FolderKind>(current.data(FolderPlacesModel::kKindRole).toInt());
    return IsChoosableKind(kind) ? places_.PathOf(current) : std::string();
}

bool CShellFolderTree::MakeFolderUnderSelection(const std::string& name) {
    // Works on the current row. Without one, or when the folder cannot be made, the result is
    // false and the tree is left as it was.
    const QModelIndex parent = places_.ToFiles(currentIndex());
    if (!parent.isValid()) {
        return false;
    }
    const QModelIndex made = files_.mkdir(parent, QString::fromStdString(name));
    if (!made.isValid()) {
        return false;
    }
    // Opens the parent so the new folder can be seen; the selection stays on the parent.
    expand(currentIndex());
    return true;
}

// False for a row without a folder, and for one whose listing has not arrived yet.
bool CShellFolderTree::IsListed(const QModelIndex& index) const {
    const QModelIndex folder = places_.ToFiles(index);
    return folder.isValid() && listed_.contains(files_.filePath(folder));
}

void CShellFolderTree::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTreeView::currentChanged(current, previous);
    if (current.isValid()) {
        // Makes the selection follow the current row however it was changed. The owner is notified
        // after this, so that GetSelectedPath already gives the new folder.
        selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
    }
    NotifySelection();
}

void CShellFolderTree::NotifySelection() {
    if (owner_ != nullptr) {
        owner_->UpdateControls();
    }
}

void CShellFolderTree::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QTreeView::scrollTo(index, hint);
    const QRect row = visualRect(index);
    const QRect area = viewport()->rect();
    // The base class can leave the row partly below the edge. A row bottom of 305 in an area
    // ending at 299 scrolls 6 further, in pixels because of ScrollPerPixel. A row taller than the
    // view is left alone, since this would push its top out.
    if (hint == EnsureVisible && row.isValid() && row.height() <= area.height() && row.bottom() > area.bottom()) {
        verticalScrollBar()->setValue(verticalScrollBar()->value() + row.bottom() - area.bottom());
    }
}

void CShellFolderTree::mousePressEvent(QMouseEvent* event) {
    // From here on the user steers, and folders that arrive late must not pull the view back to
    // the selection.
    followSelection_ = false;
    QTreeView::mousePressEvent(event);
}

void CShellFolderTree::keyPressEvent(QKeyEvent* event) {
    followSelection_ = false;
    QTreeView::keyPressEvent(event);
}

void CShellFolderTree::wheelEvent(QWheelEvent* event) {
    followSelection_ = false;
    // A wheel turned sideways (or with Shift, as the desktops send it) scrolls sideways.
    const bool sideways = event->angleDelta().y() == 0 && event->pixelDelta().y() == 0;
    ScrollByWheel(sideways ? *horizontalScrollBar() : *verticalScrollBar(), *event, wheelRemainder_);
    // Keeps the wheel from also scrolling a widget around the tree, even when the tree is at its
    // end.
    event->accept();
}

// Painting in the skin -------------------------------------------------------------------------

void CShellFolderTree::paintEvent(QPaintEvent* event) {
    {
        // The inner block ends this painter before the base class opens its own on the viewport;
        // Qt allows one active painter per widget. The rows are then drawn over this background.
        QPainter painter(viewport());
        const PixelRect client{0, 0, viewport()->width(), viewport()->height()};
        FillCell(painter, client, kShellFolderTreeWhite);
        DrawListRoundBox(painter, client, 2, kShellFolderTreeWhite);
    }
    QTreeView::paintEvent(event);
}

void CShellFolderTree::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const {
    PainterDC dc(painter);
    const int32_t middle = rect.top() + rect.height() / 2;
    // Left edge of the 9-pixel box, 26 before the row's content. One level down, with content
    // starting at 60, x is 34 and the parent's box starts at 4.
    const int32_t x = rect.right() + 1 - kFolderIndent + 4;
    dc.SelectPen({PenStyle::Solid, 1, kConnector});
    if (index.parent().isValid()) {
        // The connector from the parent's line to this row.
        dc.MoveTo({x - kFolderIndent + 10, middle});
        // Stops short of the box, or runs on to where it would end when the row has none. With x
        // at 34 the line starts at 14, just right of the parent's box, and goes to 32 or 44.
        dc.LineTo({model()->hasChildren(index) ? x - 2 : x + 10, middle});
    }
    if (!model()->hasChildren(index)) {
        return;
    }
    dc.FrameRect({x, middle - 4, x + 9, middle + 5}, kBoxFrame);
    dc.SelectPen({PenStyle::Solid, 1, 0});
    dc.MoveTo({x + 2, middle});
    dc.LineTo({x + 7, middle});
    // The upright stroke turns the minus into a plus while the folder is closed; both strokes
    // cross at x + 4, the middle of the box.
    if (!isExpanded(index)) {
        dc.MoveTo({x + 4, middle - 2});
        dc.LineTo({x + 4, middle + 3});
    }
}

}  // namespace tarveny
