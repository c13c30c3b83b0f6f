/*
 * Finds the online-show manager in the CD tools folder and launches it with the stored account,
 * after checking that it can be executed, so no account is loaded for a program that is missing.
 */
#include "online/show_manager_launcher.h"

#include <unistd.h>

#include "core/files/file_operations.h"
#include "core/files/program_folders.h"
#include "online/stored_account.h"
#include "platform/process.h"
#include "platform/profile.h"

namespace tarveny {
namespace {

std::string ShowManagerPath() {
    return GetCDToolsFolder() + "/velbrin";
}

}  // namespace

bool IsShowManagerInstalled() {
    const std::string path = ShowManagerPath();
    return FileExists(path) && access(path.c_str(), X_OK) == 0;
}

bool StartShowManager(const std::string& eCardServer) {
    if (!IsShowManagerInstalled()) {
        return false;
    }
    const StoredAccount account = LoadStoredAccount();
    // A profile without the setting counts as 1 and so gives passive mode; a stored 0 or 2 gives
    // "0".
    const bool passive = AppProfile().GetInt("FTPDetails", "QVPassive", 1) == 1;
    ProcessRequest request;
    request.program = ShowManagerPath();
    request.arguments = {eCardServer, account.userName, passive ? "1" : "0"};
    request.standardInput = account.password + "\n";
    request.wait = ProcessWait::Detached;
    return RunProcess(request).started;
}

}  // namespace tarveny
