/*
 * Link classification and install mapping both work on the path that ContentAddressPath cuts out
 * of an address, so a query or fragment has no say in which file is meant. MapContentInstallPath
 * splits that path into decoded segments, finds the first one named in the rule table and rebuilds
 * what lies below it as an install path. The table ties folder, extension and kind together, so a
 * new kind of content starts with a new row there. The functions keep no state and can be called
 * in any order.
 */
#include "online/content_address.h"

#include <algorithm>
#include <array>

#include "core/files/path_names.h"
#include "core/text/file_names.h"
#include "platform/ascii_case.h"

namespace tarveny {
namespace {

// The file itself counts as a level: "Cat/Sub/Name.qvc" has three and passes, one more folder is
// refused.
constexpr size_t kContentAddressMaxLevels = 3;

// Extensions are held without the dot and in lower case, because MapContentInstallPath compares
// them exactly.
struct ContentFolderRule {
    std::string_view siteFolder;
    std::string_view installFolder;
    std::string_view siteExtension;
    std::string_view installExtension;
    ContentKind kind;
};

// Accessories and clip art share both extensions, so the folder alone decides the kind.
constexpr std::array<ContentFolderRule, 4> kContentFolderRules{{
    {"templates-downloadmore", "Templates", "aft", "afc", ContentKind::Template},
    {"accessories-downloadmore", "Accessories", "qvc", "kvc", ContentKind::Accessory},
    {"clipart-downloadmore", "ClipArt", "qvc", "kvc", ContentKind::ClipArt},
    {"music-downloadmore", "Music", "ap3", "ac3", ContentKind::Music},
}};

// The scheme in lower case ("" when the address has none).
std::string ContentAddressScheme(std::string_view address) {
    const size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    const std::string_view scheme = address.substr(0, colon);
    // A character outside this set before the colon means there is no scheme: "a/b:c" has a slash
    // there and yields "".
    const bool plain = std::all_of(scheme.begin(), scheme.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '+' || c == '-' || c == '.';
    });
    return plain ? ToLowerAscii(scheme) : std::string();
}

// The path of an address: after "scheme://host", before any query or fragment.
std::string_view ContentAddressPath(std::string_view address) {
    // The query goes first, so that a "://" or slash inside it is not taken for part of the
    // address.
    address = address.substr(0, address.find_first_of("?#"));
    const size_t authority = address.find("://");
    if (authority == std::string_view::npos) return address;
    const size_t pathStart = address.find('/', authority + 3);
    return pathStart == std::string_view::npos ? std::string_view() : address.substr(pathStart);
}

int ContentHexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const char lower = ToLowerAscii(c);
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

// "%XX" sequences decoded; a malformed one stays as written.
std::string ContentPercentDecoded(std::string_view text) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must exist, so a "%4" at the end is copied as it stands.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = ContentHexValue(text[i + 1]);
            const int low = ContentHexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                // "%41" gives 4 * 16 + 1 = 65, the letter A. The output is not scanned again, so
                // "%2541" ends as "%41".
                decoded.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        decoded.push_back(text[i]);
    }
    return decoded;
}

// Splits before decoding, so an encoded slash stays inside its segment and adds no level. Empty
// segments, as from a leading or doubled slash, are dropped.
std::vector<std::string> ContentPathSegments(std::string_view path) {
    std::vector<std::string> segments;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        if (end > start) segments.push_back(ContentPercentDecoded(path.substr(start, end - start)));
        start = end + 1;
    }
    return segments;
}

const ContentFolderRule* FindContentFolderRule(std::string_view segment) {
    for (const ContentFolderRule& rule : kContentFolderRules) {
        if (EqualsNoCase(segment, rule.siteFolder)) return &rule;
    }
    return nullptr;
}

// A name made plain for the disc; empty for "." and "..", which would climb out.
std::string PlainContentName(std::string_view name) {
    // Names arrive here already decoded, so "%2E%2E" is caught as well.
    if (name == "." || name == "..") return {};
    return MakeValidFileName(name, BlankRule::Keep);
}

}  // namespace

std::string DownloadPageAddress(std::string_view siteAddress, int kind) {
    std::string address(siteAddress);
    switch (kind) {
        case 0:
        case 1:
        case 2:
            return address + "/downloadmore/clipmusic.html";
        case 3:
            return address + "/musics.pl";
        case 4:
            return address + "/downloadmore/themetemplate.html";
        default:
            return {};
    }
}

bool IsContentFileAddress(std::string_view address) {
    const std::string extension = GetExtension(ContentAddressPath(address));
    return extension == "aft" || extension == "qvc" || extension == "ap3";
}

ContentLinkAction ClassifyContentLink(std::string_view address,
                                      const std::vector<std::string>& localPagePaths) {
    const std::string scheme = ContentAddressScheme(address);
    if (scheme == "http" || scheme == "https") {
        return IsContentFileAddress(address) ? ContentLinkAction::Download
                                             : ContentLinkAction::Browse;
    }
    if (scheme == "file") {
        const std::string_view path = ContentAddressPath(address);
        // Compared as written, without evening out letter case or percent escapes; a path found
        // after "://" starts with a slash, so the entries must too.
        const bool local = std::find(localPagePaths.begin(), localPagePaths.end(), path) !=
                           localPagePaths.end();
        return local ? ContentLinkAction::Browse : ContentLinkAction::Ignore;
    }
    // Must stay ahead of the last return, which hands any scheme not named here to the desktop.
    if (scheme.empty() || scheme == "javascript" || scheme == "vbscript" || scheme == "data") {
        return ContentLinkAction::Ignore;
    }
    return ContentLinkAction::OpenOutside;
}

std::optional<ContentInstallTarget> MapContentInstallPath(std::string_view address) {
    const std::vector<std::string> segments = ContentPathSegments(ContentAddressPath(address));
    auto folder = std::find_if(segments.begin(), segments.end(), [](const std::string& segment) {
        return FindContentFolderRule(segment) != nullptr;
    });
    if (folder == segments.end()) return std::nullopt;
    const ContentFolderRule& rule = *FindContentFolderRule(*folder);
    const std::vector<std::string> below(folder + 1, segments.end());
    if (below.empty() || below.size() > kContentAddressMaxLevels) return std::nullopt;
    if (GetExtension(below.back()) != rule.siteExtension) return std::nullopt;

    ContentInstallTarget target;
    target.kind = rule.kind;
    target.relativePath = std::string(rule.installFolder);
    for (size_t i = 0; i < below.size(); ++i) {
        const bool isFile = i + 1 == below.size();
        // Only the file loses its extension; a folder such as "v1.2" keeps its dot.
        const std::string name = PlainContentName(isFile ? RemoveExtension(below[i]) : below[i]);
        // One unusable level refuses the whole address; skipping it would install the file in a
        // different folder.
        if (name.empty()) return std::nullopt;
        target.relativePath = JoinPath(target.relativePath, name);
        if (isFile) target.name = name;
    }
    // Appended rather than exchanged, so a file name that still holds a dot, as "a.b", is kept
    // whole.
    target.relativePath += "." + std::string(rule.installExtension);
    return target;
}

}  // namespace tarveny
