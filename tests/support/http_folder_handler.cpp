/*
 * Turns GET targets into files below one folder and returns their bytes with a content type chosen
 * by extension. A target is cut at its query, percent-decoded, normalised and checked against the
 * folder, and only then is the disk asked. The order matters: dots or slashes written as escapes
 * must be decoded before the check can see them.
 */
#include "tests/support/http_folder_handler.h"

#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

namespace tarveny::test {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kFolderContentTypes = {{
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript"},
    {".wasm", "application/wasm"},
    {".swf", "application/x-shockwave-flash"},
    {".jpg", "image/jpeg"},
    {".png", "image/png"},
    {".map", "application/json"},
}};

// The comparison respects case, so ".PNG" gets the general type for bytes.
std::string_view FolderContentType(const fs::path& file) {
    const std::string extension = file.extension().string();
    for (const auto& [known, type] : kFolderContentTypes) {
        if (extension == known) {
            return type;
        }
    }
    return "application/octet-stream";
}

int HexDigitValue(char digit) {
    if (std::isxdigit(static_cast<unsigned char>(digit)) == 0) {
        return -1;
    }
    return std::isdigit(static_cast<unsigned char>(digit)) != 0
               ? digit - '0'
               : std::tolower(static_cast<unsigned char>(digit)) - 'a' + 10;
}

// The path of the target without its query, percent-decoded; nothing when malformed.
std::optional<std::string> DecodedTargetPath(std::string_view target) {
    target = target.substr(0, target.find_first_of("?#"));
    std::string path;
    for (size_t at = 0; at < target.size(); ++at) {
        if (target[at] != '%') {
            path += target[at];
            continue;
        }
        // Both digits must be there: in "/a%2" the sign is at 2 and the size is 4, so the target
        // is malformed.
        if (at + 2 >= target.size()) {
            return std::nullopt;
        }
        const int high = HexDigitValue(target[at + 1]);
        const int low = HexDigitValue(target[at + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // "%41" gives 4 * 16 + 1 = 65, the letter A; the step of 2 and the loop's own step pass
        // the whole escape.
        path += static_cast<char>(high * 16 + low);
        at += 2;
    }
    return path;
}

// The file below the folder that the path names; nothing when it would leave the folder.
std::optional<fs::path> FileBelow(const fs::path& folder, const std::string& path) {
    // "%00" decodes to a null character, at which a system call would end the file name.
    if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    // This works on the text alone: "a/../b" becomes "b", while "a/../../b" becomes "../b" and
    // shows by its first element that it leaves the folder.
    const fs::path relative = fs::path(path.substr(1)).lexically_normal();
    // "//etc" leaves the absolute "/etc", which would replace the folder when joined to it. A bare
    // "/" leaves an empty path and is refused too.
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") {
        return std::nullopt;
    }
    return folder / relative;
}

HttpTestResponse StatusOnly(int status) {
    HttpTestResponse response;
    response.status = status;
    response.headers = {{"Content-Type", "text/plain"}};
    return response;
}

}  // namespace

LocalHttpServer::Handler ServeFolder(std::string folder) {
    return [folder = fs::path(std::move(folder))](const HttpTestRequest& request) {
        if (request.method != "GET") {
            return StatusOnly(405);
        }
        const std::optional<std::string> path = DecodedTargetPath(request.target);
        const std::optional<fs::path> file = path ? FileBelow(folder, *path) : std::nullopt;
        if (!file) {
            return StatusOnly(403);
        }
        // With an error code, a failed lookup counts as a missing file and does not throw.
        std::error_code error;
        if (!fs::is_regular_file(*file, error)) {
            return StatusOnly(404);
        }
        std::ifstream stream(*file, std::ios::binary);
        HttpTestResponse response;
        response.body.assign(std::istreambuf_iterator<char>(stream),
                             std::istreambuf_iterator<char>());
        response.headers = {{"Content-Type", std::string(FolderContentType(*file))}};
        return response;
    };
}

}  // namespace tarveny::test
