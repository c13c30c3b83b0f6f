#pragma once

#include <string>

namespace tarveny {

// The maker's addresses are settings of the application profile, so that a build for
// another maker needs no code change. Each falls back to its default when unset.

// "Settings"/"SupportAddress": the support mail address.
std::string SupportAddress();
// "Settings"/"WebSite": the maker's web site.
std::string WebSiteAddress();
// "Settings"/"ForumAddress": the web address of the maker's forum page.
std::string ForumAddress();

// "Settings"/"FlashPlayerCodebase": where an exported web page's player control is
// downloaded from (version 6,0,22,0).
std::string FlashPlayerCodebaseAddress();
// "Settings"/"FlashPlayerPage": the download page of the browser's Flash player plug-in.
std::string FlashPlayerPageAddress();

inline constexpr const char* kDefaultSupportAddress = "support@ostrevane.example";
inline constexpr const char* kDefaultWebSiteAddress = "https://www.ostrevane.example";
inline constexpr const char* kDefaultForumAddress = "https://www.ostrevane.example/forum";
inline constexpr const char* kDefaultFlashPlayerCodebaseAddress =
    "https://www.ostrevane.example/player/swflash.cab#version=6,0,22,0";
inline constexpr const char* kDefaultFlashPlayerPageAddress =
    "https://www.ostrevane.example/player/";

}  // namespace tarveny
