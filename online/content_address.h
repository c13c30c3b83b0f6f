#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarveny {

// The addresses of the content download page: which page each download kind opens, what
// the page does with a link, and where a downloaded content file is installed. Text only;
// nothing here touches the network or the disc.

// The page of a download kind below the maker's site address: 0 to 2 the clip-art and
// music page, 3 the music list, 4 the theme templates; any other kind has none (empty).
std::string DownloadPageAddress(std::string_view siteAddress, int kind);

// True when the address names a content file (".aft", ".qvc" or ".ap3" in any letter
// case, the query and fragment left aside): such an address is downloaded, and its
// failure never replaces the page shown.
bool IsContentFileAddress(std::string_view address);

enum class ContentLinkAction {
    Browse,       // shown in the page
    Download,     // a content file to fetch and install
    OpenOutside,  // handed to the desktop (mail links and other schemes)
    Ignore,       // scripts, other local files, addresses without a scheme
};

// What the page does with an absolute address. Only http(s) and the given local pages
// ("file://" followed by one of localPagePaths) are shown in the page.
ContentLinkAction ClassifyContentLink(std::string_view address,
                                      const std::vector<std::string>& localPagePaths);

enum class ContentKind { Template, Accessory, ClipArt, Music };

struct ContentInstallTarget {
    ContentKind kind = ContentKind::Template;
    // Below the program folder, "/"-separated: "Templates/Cat/Name.afc".
    std::string relativePath;
    // The installed item's name for messages: the file name without its extension.
    std::string name;
};

// Where a content file's address installs: the path below "Templates-", "Accessories-",
// "ClipArt-" or "Music-DownloadMore" goes below the program folder's Templates,
// Accessories, ClipArt or Music, every name made plain, the extension turned into the
// installed (scrambled) one. None when the address holds no such folder, its extension
// does not belong there, a name is "." or ".." or empty, or it lies more than three
// levels below.
std::optional<ContentInstallTarget> MapContentInstallPath(std::string_view address);

}  // namespace tarveny
