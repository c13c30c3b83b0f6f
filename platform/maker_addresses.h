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

inline constexpr const char* kDefaultSupportAddress = "support@ostrevane.example";
inline constexpr const char* kDefaultWebSiteAddress = "https://www.ostrevane.example";
inline constexpr const char* kDefaultForumAddress = "https://www.ostrevane.example/forum";

}  // namespace tarveny
