/*
 * Moves a show file by renaming it into the target folder, choosing a free name first if its own
 * is taken there.
 */
#include "pages/show_file_mover.h"

#include <filesystem>
#include <system_error>

#include "core/files/file_operations.h"
#include "platform/ascii_case.h"
#include "platform/prompt_service.h"

namespace tarveny {

ShowMoveResult MoveShowFileToFolder(const std::string& showPath, const std::string& folder) {
    const std::filesystem::path show(showPath);
    const std::filesystem::path target = std::filesystem::path(folder) / show.filename();
    // Compares text only, without asking the disk: "/shows/a/../b" equals "/shows/b", but a
    // symbolic link is not followed. Taking the folder back from target drops a trailing slash
    // that would otherwise make equal folders differ.
    if (EqualsNoCase(show.parent_path().lexically_normal().string(),
                     target.parent_path().lexically_normal().string())) {
        return ShowMoveResult::SameFolder;
    }
    std::string destination = target.string();
    std::error_code error;
    if (std::filesystem::exists(target, error)) {
        // Needed because a rename onto an existing file replaces it on POSIX systems.
        destination = MakeUniqueFileName(destination);
        Prompt({PromptKind::Warning,
                "A show file name " + target.filename().string() +
                    " is already exist in the target folder.The show will be copied under a "
                    "new name of " +
                    std::filesystem::path(destination).filename().string()});
    }
    // This overload reports through error instead of throwing, and clears it on success, so
    // nothing is left over from exists().
    std::filesystem::rename(show, destination, error);
    if (error) {
        Prompt({PromptKind::Error, "Failed to move your show!"});
        return ShowMoveResult::Failed;
    }
    return ShowMoveResult::Moved;
}

}  // namespace tarveny
