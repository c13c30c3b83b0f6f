/*
 * Turns the start-up argument into the path of an existing regular file, trying the raw text first
 * and a cleaned copy second.
 */
#include "app/command_line.h"

#include <algorithm>
#include <system_error>

namespace tarveny {
namespace {

std::string ExistingFile(const std::string& name, const std::filesystem::path& currentFolder) {
    if (name.empty()) {
        return {};
    }
    std::filesystem::path path(name);
    if (path.is_relative()) {
        path = currentFolder / path;
    }
    // With the error code, a failed lookup counts as no file instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return {};
    }
    return path.lexically_normal().string();
}

std::string WithoutQuotes(std::string text) {
    std::replace(text.begin(), text.end(), '"', ' ');
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    // A quoted "my show" has its first letter at 1 and its last at 7, so 7 characters are kept.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string StartupShowFromArgument(const std::string& argument,
                                    const std::filesystem::path& currentFolder) {
    std::string show = ExistingFile(argument, currentFolder);
    if (show.empty()) {
        show = ExistingFile(WithoutQuotes(argument), currentFolder);
    }
    return show;
}

}  // namespace tarveny
