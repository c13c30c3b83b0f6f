#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tarveny {

// The style menu of the intro and credit-style editors, built from a components folder:
// "None" first, then the folder's entries by name (without case): each sub-folder with
// component files becomes a sub-menu of them, each other component file an entry. Entries
// are numbered from 1 in the order shown, sub-menu entries at their sub-folder's place.
// Only ".kvc" files count; deeper folders are not read.
struct StyleMenuItem {
    std::string name;
    // The component file; empty for a sub-menu.
    std::string file;
    int32_t number = 0;
    std::vector<StyleMenuItem> children;

    bool IsSubMenu() const { return file.empty(); }
};

inline constexpr std::size_t kMaximumStyleSubMenus = 100;

// The menu of the folder; empty when it cannot be read. Sub-folders past the hundredth are
// left out.
std::vector<StyleMenuItem> BuildStyleMenu(const std::string& folder);

}  // namespace tarveny
