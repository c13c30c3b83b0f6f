#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tarveny {

// What a folder tree node stands for; it picks the node's icon (bitmap 753 + ...) and
// whether its folder is read when it opens and whether it can be chosen.
enum class FolderKind : int32_t {
    Folder = 0,
    Documents = 1,
    Pictures = 2,
    FixedDrive = 3,
    CdDrive = 4,
    Desktop = 6,
    RemovableDrive = 7,
    MyComputer = 8,
    Computer = 9,
};

// The bitmap of a kind's icon.
int32_t FolderKindIcon(FolderKind kind);
// Whether a node of the kind has its folder read when it opens.
bool IsEnumeratedKind(FolderKind kind);
// Whether the folder of a node of the kind can be chosen.
bool IsChoosableKind(FolderKind kind);

// One node of the folder tree: a folder read from disk only when the node opens (and its
// children one level further, so their expand boxes are right). Paths are "/"-separated
// and compared exactly. A node owns its children.
class CShellFolderNode {
public:
    CShellFolderNode() = default;
    CShellFolderNode(const CShellFolderNode&) = delete;
    CShellFolderNode& operator=(const CShellFolderNode&) = delete;

    // Sets the texts and the kind, closed and unread; with expand the folder is read.
    void Init(std::string path, std::string label, std::string display, FolderKind kind, bool expand);
    // Appends a child made with Init; this node counts as open and read.
    CShellFolderNode* AddChild(std::string path, std::string label, std::string display, FolderKind kind,
                               bool expand);
    // Reads the sub-folders once (for the kinds that are read), leaving out the folder
    // `skippedFolder` (the program's temporary folder).
    void Expand();
    // Opens the node: reads it, and (but under "My Computer") its children; true when it
    // has sub-folders.
    bool ExpandNode();
    void Collapse() { expanded_ = false; }
    void ClearChildren();
    // Clears the selected flag here and below.
    void DeselectAll();
    // Whether the node lies in this node's subtree (itself included).
    bool IsAncestorOf(const CShellFolderNode* node) const;
    // Opens every node from this one down to the node's parent.
    void ExpandAncestors(const CShellFolderNode* node);
    // The node at the relative path below this one ("a/b"), each component matched by
    // label exactly, opening the nodes on the way; this node for an empty path; null when
    // a component is missing.
    CShellFolderNode* FindPath(const std::string& relativePath);
    // The parent of the node in this subtree, or null.
    CShellFolderNode* ParentOf(const CShellFolderNode* node);

    const std::string& GetPath() const { return path_; }
    const std::string& GetLabel() const { return label_; }
    const std::string& GetDisplay() const { return display_; }
    FolderKind GetKind() const { return kind_; }
    bool HasSubfolders() const { return hasSubfolders_; }
    bool IsExpanded() const { return expanded_; }
    bool IsRead() const { return childrenRead_; }
    bool IsSelected() const { return selected_; }
    void SetSelected(bool selected) { selected_ = selected; }
    const std::vector<std::unique_ptr<CShellFolderNode>>& GetChildren() const { return children_; }

    // The folder no node ever shows (the program's temporary folder); empty: none.
    static void SetSkippedFolder(std::string path);

private:
    std::string path_;
    std::string label_;
    std::string display_;
    std::vector<std::unique_ptr<CShellFolderNode>> children_;
    bool selected_ = false;
    FolderKind kind_ = FolderKind::Folder;
    bool hasSubfolders_ = true;
    bool expanded_ = false;
    bool childrenRead_ = false;
};

}  // namespace tarveny
