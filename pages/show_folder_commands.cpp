/*
 * Creates, renames and deletes subfolders of one shows folder, with the questions and error boxes
 * that go with it. NewFolder and RenameFolder only ask for a name and pass it to CreateNamed and
 * RenameTo, which clean it, check it and touch the disk. Callers who already have a name can start
 * at the second pair. An empty optional covers a cancelled box, an unchanged name and a failure
 * alike.
 */
#include "pages/show_folder_commands.h"

#include <filesystem>
#include <system_error>

#include "core/files/file_operations.h"
#include "core/text/file_names.h"
#include "platform/ascii_case.h"
#include "platform/prompt_service.h"
#include "ui/dialogs/text_entry_dlg.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

const std::string kFolderExists =
    "Unable to create a folder! A folder with the same name already exist.";

// Cancel gives nullopt, but OK on an empty field gives an empty string, which CreateNamed and
// RenameTo then answer with an error box.
std::optional<std::string> AskName(QWidget* parent, const std::string& caption,
                                   const std::string& current) {
    CTextEntryDlg entry(parent, caption, "Ok");
    entry.SetPrompt("Folder name");
    entry.SetEntry(current);
    if (entry.DoModal() != IDOK) {
        return std::nullopt;
    }
    return entry.GetEntry();
}

void ShowFolderError(const std::string& text) {
    Prompt({PromptKind::Error, text});
}

}  // namespace

ShowFolderCommands::ShowFolderCommands(std::string showsFolder)
    : showsFolder_(std::move(showsFolder)) {}

std::string ShowFolderCommands::PathOf(const std::string& name) const {
    return showsFolder_ + "/" + name;
}

std::optional<std::string> ShowFolderCommands::NewFolder(QWidget* parent) {
    const std::optional<std::string> entry = AskName(parent, "Creating a new folder", "");
    return entry ? CreateNamed(*entry) : std::nullopt;
}

// Returns the cleaned name, which can differ from the typed entry, so callers should go on with
// the result and not with what was typed.
std::optional<std::string> ShowFolderCommands::CreateNamed(const std::string& entry) {
    const std::string name = MakeValidFileName(entry, BlankRule::Keep);
    if (name.empty()) {
        ShowFolderError("Unable to create a folder!");
        return std::nullopt;
    }
    const std::string path = PathOf(name);
    if (FolderExists(path)) {
        ShowFolderError(kFolderExists);
        return std::nullopt;
    }
    if (!CreateFolderPath(path)) {
        ShowFolderError("Unable to create a folder!");
        return std::nullopt;
    }
    return name;
}

std::optional<std::string> ShowFolderCommands::RenameFolder(QWidget* parent,
                                                             const std::string& name) {
    if (name.empty()) {
        return std::nullopt;
    }
    const std::optional<std::string> entry = AskName(parent, "Renaming a folder", name);
    return entry ? RenameTo(name, *entry) : std::nullopt;
}

std::optional<std::string> ShowFolderCommands::RenameTo(const std::string& name,
                                                        const std::string& entry) {
    const std::string newName = MakeValidFileName(entry, BlankRule::Keep);
    // Tested before the existence check, because on a disk that ignores case the folder would find
    // itself and be reported as a duplicate. The cleaned name is compared, so an entry that cleans
    // to the old name is also left alone.
    if (name.empty() || EqualsNoCase(newName, name)) {
        return std::nullopt;
    }
    if (newName.empty()) {
        ShowFolderError("Unable to rename a folder!");
        return std::nullopt;
    }
    // Without this check a POSIX rename could silently replace an empty folder of the new name.
    if (FolderExists(PathOf(newName))) {
        ShowFolderError(kFolderExists);
        return std::nullopt;
    }
    std::error_code error;
    std::filesystem::rename(PathOf(name), PathOf(newName), error);
    if (error) {
        ShowFolderError("Unable to rename a folder!");
        return std::nullopt;
    }
    return newName;
}

bool ShowFolderCommands::DeleteFolder(const std::string& name) {
    // Without a folder the path would be the shows folder itself.
    if (name.empty()) {
        return false;
    }
    const PromptAnswer answer =
        Prompt({PromptKind::Question,
                "Are you sure you want to delete this folder with all shows inside?",
                PromptButtons::YesNo});
    if (answer != PromptAnswer::Yes) {
        return false;
    }
    const std::string path = PathOf(name);
    std::error_code error;
    // The folder is emptied first because remove() deletes a directory only when nothing is in it.
    // It also returns false when the path does not exist, which shows the error too.
    if (!EmptyFolder(path) || !std::filesystem::remove(path, error)) {
        ShowFolderError("Unable to remove this folder!");
        return false;
    }
    return true;
}

}  // namespace tarveny
