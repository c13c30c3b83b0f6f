#pragma once

#include <span>
#include <string_view>

namespace tarveny {

// The fixed layout of the download site: three sections, each a page listing its groups,
// and per group the content it lists and how.

enum class WebGroupKind {
    Theme = 1,
    Accessory,
    Clip,
    Sound,
    SpeechBubble,
    Music,
};

// The sizes of a group's cell and entries (texts as they go into the pages).
struct WebGroupLayout {
    std::string_view headerWidth;
    std::string_view bodyHeight;
    std::string_view rowHeight;
    std::string_view nameWidth;
    int thumbnailWidth;
    int thumbnailHeight;
};

struct WebGroup {
    std::string_view title;
    WebGroupKind kind;
    std::string_view contentFolder;  // below the site root
    std::string_view extension;
    std::string_view pageName;  // its paged group pages are "<base>_p<n>.html"
    std::string_view thumbnailPrefix;
    int itemsPerPage;
    bool showsCategory;
    bool showsThumbnail;
    const WebGroupLayout* layout;
};

struct WebSection {
    std::string_view pageName;  // the page template in "Website" and the built page
    std::span<const WebGroup> groups;
    int groupsPerRow;
};

inline constexpr std::string_view kWebBorderColor = "#AAAAFF";
inline constexpr std::string_view kWebHeaderColor = "#DDFFDD";
inline constexpr std::string_view kWebBodyColor = "#FFFFFF";
inline constexpr std::string_view kWebTitleColor = "#333333";
// The rows a group shows on its section page.
inline constexpr int kWebCellRows = 4;
// The line after which a page template gets its generated lists.
inline constexpr std::string_view kWebMarker = "<!-START-->";

// The sections in the order they are built.
std::span<const WebSection> WebSections();

}  // namespace tarveny
