/*
 * Makes unique paths in the scratch folder and deletes the files again once their users are done.
 */
#include "show/document/scratch_files.h"

#include <filesystem>
#include <system_error>

#include "core/files/file_operations.h"
#include "core/files/path_names.h"
#include "core/files/program_folders.h"

namespace tarveny {

std::string MakeScratchFile(const std::string& name) {
    return MakeUniqueFileName(JoinPath(GetScratchFolder(), name));
}

void DeleteScratchFiles(std::initializer_list<std::string> paths) {
    for (const std::string& path : paths) {
        // Taking the error code keeps a failed removal from throwing, so the remaining paths are
        // still tried.
        std::error_code error;
        std::filesystem::remove(path, error);
    }
}

}  // namespace tarveny
