// The install-path mapping on any address: an installable address always lands below one
// of the four content folders, never climbs out, and keeps to three levels below it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "online/content_address.h"

namespace {

using tarveny::fuzz::Require;

// The addresses cover a nested folder, an upper-case extension with a query and fragment, percent
// escapes that decode to a slash, a backslash and dots, and a scheme that is not a web one.
tarveny::fuzz::Seeds MakeSeeds() {
    const auto bytes = [](const std::string& text) {
        return std::vector<uint8_t>(text.begin(), text.end());
    };
    return {bytes("https://h/Component/Templates-DownloadMore/Flowers/Lily.aft"),
            bytes("http://h/Accessories-DownloadMore/Backgrounds/Sky/Clouds.QVC?x#y"),
            bytes("https://h/Music-DownloadMore/a%2F..%5Cb/..%2e.ap3"),
            bytes("file:///ClipArt-DownloadMore/x.qvc")};
}

void CheckTarget(const tarveny::ContentInstallTarget& target) {
    const std::string& path = target.relativePath;
    Require(path.starts_with("Templates/") || path.starts_with("Accessories/") ||
                path.starts_with("ClipArt/") || path.starts_with("Music/"),
            "the item lies below a content folder");
    // This is stricter than refusing a ".." folder: a name such as "a..b" fails as well. An empty
    // name between two separators shows up as "//".
    Require(path.find("..") == std::string::npos && path.find("//") == std::string::npos &&
                path.find('\\') == std::string::npos && path.find('\0') == std::string::npos,
            "no name climbs, is empty or hides a separator");
    // The separator after the content folder counts as one, so "Templates/Flowers/Lily.aft" has
    // two, and three allow two folders between the content folder and the file.
    size_t separators = 0;
    for (char c : path) separators += c == '/' ? 1 : 0;
    Require(separators >= 1 && separators <= 3, "one to three levels below the folder");
    Require(!target.name.empty(), "the item has a name");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarveny::fuzz::InitializeTarget(MakeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // Passing the size keeps zero bytes inside the address, so they reach the mapping.
    const std::string address(reinterpret_cast<const char*>(data), size);
    if (const auto target = tarveny::MapContentInstallPath(address)) CheckTarget(*target);
    // The results of these two calls are not checked; they run only to expose a crash on the same
    // address.
    tarveny::ClassifyContentLink(address, {"/cd/loadingHTML.html"});
    tarveny::IsContentFileAddress(address);
    return 0;
}
