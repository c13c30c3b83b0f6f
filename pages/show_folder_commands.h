#pragma once

#include <optional>
#include <string>

class QWidget;

namespace tarveny {

// The commands on show folders (the subfolders of the shows folder) that the main menu and
// the new-show dialog share. Names are asked in the text-entry box and cleaned into valid
// folder names (blanks kept); failures are told in error boxes. A command with no folder
// does nothing.
class ShowFolderCommands {
public:
    // The shows folder by default.
    explicit ShowFolderCommands(std::string showsFolder);

    // Asks for a name and creates the folder; its name when it was made.
    std::optional<std::string> NewFolder(QWidget* parent);
    // Asks for a new name for the folder and renames it; the new name when renamed. A new
    // name that differs only in letter case does nothing.
    std::optional<std::string> RenameFolder(QWidget* parent, const std::string& name);
    // Asks, then deletes the folder with every show in it; true when it went.
    bool DeleteFolder(const std::string& name);

    // The steps after the name was asked (the entry as typed).
    std::optional<std::string> CreateNamed(const std::string& entry);
    std::optional<std::string> RenameTo(const std::string& name, const std::string& entry);

    std::string PathOf(const std::string& name) const;

private:
    std::string showsFolder_;
};

}  // namespace tarveny
