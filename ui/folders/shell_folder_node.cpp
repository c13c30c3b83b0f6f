/*
 * Holds a tree of folders in memory and reads the disk as late as it can. Expand is the step that
 * lists a folder, and childrenRead_ keeps it from doing so twice; ExpandNode opens a node and
 * reads one level ahead, and the searches build on both. A parent owns its children, so the raw
 * pointers handed out last only as long as the node above keeps them.
 */
#include "ui/folders/shell_folder_node.h"

#include "core/files/file_operations.h"
#include "core/files/folder_listing.h"
#include "core/files/path_names.h"
#include "platform/trace.h"

namespace tarveny {
namespace {

std::string& SkippedFolder() {
    static std::string folder;
    return folder;
}

}  // namespace

int32_t FolderKindIcon(FolderKind kind) {
    switch (kind) {
        case FolderKind::Folder:
            return 755;
        case FolderKind::Documents:
            return 758;
        case FolderKind::Pictures:
            return 759;
        case FolderKind::FixedDrive:
            return 756;
        case FolderKind::CdDrive:
            return 761;
        case FolderKind::Desktop:
            return 754;
        case FolderKind::RemovableDrive:
            return 753;
        case FolderKind::MyComputer:
        case FolderKind::Computer:
            return 757;
    }
    return 755;
}

bool IsEnumeratedKind(FolderKind kind) {
    return kind != FolderKind::CdDrive && kind != FolderKind::MyComputer && kind != FolderKind::Computer;
}

bool IsChoosableKind(FolderKind kind) {
    return kind != FolderKind::Desktop && kind != FolderKind::MyComputer && kind != FolderKind::Computer;
}

// The value is shared by all nodes and looked at while a folder is being read, so a change does
// not touch nodes that are read already.
void CShellFolderNode::SetSkippedFolder(std::string path) {
    SkippedFolder() = std::move(path);
}

void CShellFolderNode::Init(std::string path, std::string label, std::string display, FolderKind kind,
                            bool expand) {
    path_ = std::move(path);
    label_ = std::move(label);
    display_ = std::move(display);
    kind_ = kind;
    selected_ = false;
    // Assumed until Expand has looked, so that an unread node can still be offered for opening.
    hasSubfolders_ = true;
    expanded_ = false;
    childrenRead_ = false;
    if (expand) {
        Expand();
    }
}

CShellFolderNode* CShellFolderNode::AddChild(std::string path, std::string label, std::string display,
                                             FolderKind kind, bool expand) {
    auto child = std::make_unique<CShellFolderNode>();
    child->Init(std::move(path), std::move(label), std::move(display), kind, expand);
    children_.push_back(std::move(child));
    expanded_ = true;
    // Marks the node as read so that a later Expand does not clear the children added by hand.
    childrenRead_ = true;
    // The pointer survives further additions: the vector may move its unique_ptrs, but not the
    // nodes they own.
    return children_.back().get();
}

void CShellFolderNode::Expand() {
    if (childrenRead_) {
        return;
    }
    childrenRead_ = true;
    // Kinds that are not read leave here already marked as read, with hasSubfolders_ and any added
    // children untouched.
    if (!IsEnumeratedKind(kind_)) {
        return;
    }
    Trace("Investigating " + display_ + " Path = " + path_);
    children_.clear();
    hasSubfolders_ = false;
    std::vector<FolderEntry> entries;
    ReadFolderEntries(path_, entries);
    for (const FolderEntry& entry : entries) {
        const std::string child = JoinPath(path_, entry.name);
        Trace("Found " + child);
        if (!entry.isFolder || !FolderExists(child) || child == SkippedFolder()) {
            continue;
        }
        // Set only for a child that is really shown: a folder whose sole sub-folder is the skipped
        // one counts as having none.
        hasSubfolders_ = true;
        auto node = std::make_unique<CShellFolderNode>();
        // The child stays unread; expanding it here would walk the whole disk below this folder.
        node->Init(child, entry.name, entry.name, FolderKind::Folder, false);
        children_.push_back(std::move(node));
    }
}

bool CShellFolderNode::ExpandNode() {
    Expand();
    if (hasSubfolders_) {
        expanded_ = true;
        // Reading the children ahead settles their hasSubfolders_ before they are shown. Children
        // that are read already return at once, so opening a node again costs little.
        if (kind_ != FolderKind::MyComputer) {
            for (const auto& child : children_) {
                child->Expand();
            }
        }
    }
    return hasSubfolders_;
}

// Destroys the whole subtree, so pointers to nodes in it end here. childrenRead_ stays as it was,
// and a node that was read is not listed again by Expand.
void CShellFolderNode::ClearChildren() {
    children_.clear();
}

void CShellFolderNode::DeselectAll() {
    selected_ = false;
    for (const auto& child : children_) {
        child->DeselectAll();
    }
}

// Compares addresses only and does not look into `node`, so null simply gives false.
bool CShellFolderNode::IsAncestorOf(const CShellFolderNode* node) const {
    if (node == this) {
        return true;
    }
    for (const auto& child : children_) {
        if (child->IsAncestorOf(node)) {
            return true;
        }
    }
    return false;
}

// Searches depth first. The node this is called on has no parent within its own subtree, so asking
// for it gives null.
CShellFolderNode* CShellFolderNode::ParentOf(const CShellFolderNode* node) {
    for (const auto& child : children_) {
        if (child.get() == node) {
            return this;
        }
        if (CShellFolderNode* parent = child->ParentOf(node)) {
            return parent;
        }
    }
    return nullptr;
}

void CShellFolderNode::ExpandAncestors(const CShellFolderNode* node) {
    for (const auto& child : children_) {
        if (child.get() != node && child->IsAncestorOf(node)) {
            // Opening the node inside the loop leaves `child` intact: a node that got its children
            // from Expand or AddChild is marked as read, and Expand then returns before it clears
            // them.
            ExpandNode();
            child->ExpandAncestors(node);
            return;
        }
        if (child.get() == node) {
            ExpandNode();
            return;
        }
    }
}

// For "a/b" the component is "a" and the rest "b"; the child "a" then searches for "b" with an
// empty rest, which returns the node itself. Leading and doubled slashes are skipped, so "/" also
// means this node.
CShellFolderNode* CShellFolderNode::FindPath(const std::string& relativePath) {
    const size_t start = relativePath.find_first_not_of('/');
    if (start == std::string::npos) {
        return this;
    }
    const size_t slash = relativePath.find('/', start);
    const std::string component = relativePath.substr(start, slash == std::string::npos ? std::string::npos
                                                                                       : slash - start);
    const std::string rest = slash == std::string::npos ? std::string() : relativePath.substr(slash + 1);
    Expand();
    for (const auto& child : children_) {
        if (child->label_ == component) {
            child->Expand();
            // Applies to the last component too, so the node that is found comes back open if it
            // has sub-folders.
            child->ExpandNode();
            // Children made by AddChild may share a label, so a failed search below one goes on
            // with the next.
            if (CShellFolderNode* found = child->FindPath(rest)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace tarveny
