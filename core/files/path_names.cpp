/*
 * Takes paths apart and joins them by text. The name and extension functions start from the index
 * after the last separator of either kind, which keeps a dot in a folder name from passing for an
 * extension.
 */
#include "core/files/path_names.h"

#include <algorithm>

#include "platform/ascii_case.h"

namespace tarveny {
namespace {

constexpr std::string_view kSeparators = "\\/";

std::size_t NameStart(std::string_view path) {
    const std::size_t separator = path.find_last_of(kSeparators);
    return separator == std::string_view::npos ? 0 : separator + 1;
}

// The position of the dot that begins the extension, or npos. A dot that begins the name
// (".hidden", "..") does not start an extension.
std::size_t ExtensionDot(std::string_view path) {
    const std::size_t start = NameStart(path);
    const std::size_t dot = path.rfind('.');
    // In "a.b/c" the name starts at 4 and the last dot is at 1, so there is no extension.
    return dot == std::string_view::npos || dot <= start ? std::string_view::npos : dot;
}

}  // namespace

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (path != "/") {
        path += '/';
    }
    return path.append(name);
}

std::string GetFileName(std::string_view path) { return std::string(path.substr(NameStart(path))); }

std::string GetFolderPath(std::string_view path) {
    const std::size_t separator = path.find_last_of(kSeparators);
    return std::string(separator == std::string_view::npos ? path : path.substr(0, separator));
}

std::string RemoveExtension(std::string_view path) {
    // npos is the largest size value, so min keeps the whole path when there is no extension;
    // "a.tar.gz" gives "a.tar".
    return std::string(path.substr(0, std::min(ExtensionDot(path), path.size())));
}

std::string GetExtension(std::string_view path) {
    const std::size_t dot = ExtensionDot(path);
    return ToLowerAscii(dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1));
}

}  // namespace tarveny
