#include "platform/shell.h"

#include <unistd.h>

#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/process.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

// "scheme:" with a scheme of two characters or more, as in RFC 3986.
bool HasScheme(const std::string& target) {
    const auto colon = target.find(':');
    if (colon == std::string::npos || colon < 2 || !std::isalpha(static_cast<unsigned char>(target[0]))) {
        return false;
    }
    return std::all_of(target.begin(), target.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    });
}

// Only what the system would really execute counts as a program: files on some media
// (FAT memory cards) are all marked executable, photos included.
bool IsProgramFile(const fs::path& file) {
    if (::access(file.c_str(), X_OK) != 0) {
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::array<char, 4> magic{};
    in.read(magic.data(), magic.size());
    const auto count = in.gcount();
    return (count == 4 && magic[0] == '\x7f' && magic[1] == 'E' && magic[2] == 'L' && magic[3] == 'F') ||
           (count >= 2 && magic[0] == '#' && magic[1] == '!');
}

std::vector<std::string> ProgramCommand(const std::string& program, const std::vector<std::string>& parameters) {
    std::vector<std::string> command{program};
    command.insert(command.end(), parameters.begin(), parameters.end());
    return command;
}

std::vector<std::string> DesktopOpenCommand(const std::string& target) { return {"xdg-open", target}; }

bool Run(const std::string& target, const std::vector<std::string>& parameters, ProcessWait wait) {
    const std::vector<std::string> command = ShellOpenCommand(target, parameters);
    if (command.empty()) {
        return false;
    }
    ProcessRequest request;
    request.program = command.front();
    request.arguments.assign(command.begin() + 1, command.end());
    request.wait = wait;
    return RunProcess(request).started;
}

}  // namespace

std::vector<std::string> ShellOpenCommand(const std::string& target,
                                          const std::vector<std::string>& parameters) {
    if (target.empty()) {
        return {};
    }
    if (HasScheme(target)) {
        return DesktopOpenCommand(target);
    }
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    // Absolute, so that a name beginning with "-" is never taken for an option and a
    // program in the current folder is not looked up on PATH.
    const std::string absolute = fs::absolute(target, error).lexically_normal().string();
    if (fs::is_regular_file(status)) {
        return IsProgramFile(target) ? ProgramCommand(absolute, parameters) : DesktopOpenCommand(absolute);
    }
    if (fs::exists(status)) {
        return DesktopOpenCommand(absolute);
    }
    if (target.find('/') == std::string::npos) {
        const QString found = QStandardPaths::findExecutable(QString::fromStdString(target));
        if (!found.isEmpty()) {
            return ProgramCommand(found.toStdString(), parameters);
        }
    }
    return {};
}

bool ShellOpen(const std::string& target, const std::vector<std::string>& parameters) {
    return Run(target, parameters, ProcessWait::Detached);
}

bool ShellOpenAndWait(const std::string& target, const std::vector<std::string>& parameters) {
    return Run(target, parameters, ProcessWait::KeepingUiAlive);
}

}  // namespace tarveny
