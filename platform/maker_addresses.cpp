/*
 * Reads each of the maker's addresses from the "Settings" section of the application profile at
 * every call. Nothing is cached here, and the text is returned as a copy, so it stays valid when
 * the profile is replaced.
 */
#include "platform/maker_addresses.h"

#include "platform/profile.h"

namespace tarveny {

std::string SupportAddress() {
    return AppProfile().GetString("Settings", "SupportAddress", kDefaultSupportAddress);
}

std::string WebSiteAddress() {
    return AppProfile().GetString("Settings", "WebSite", kDefaultWebSiteAddress);
}

std::string ForumAddress() {
    return AppProfile().GetString("Settings", "ForumAddress", kDefaultForumAddress);
}

std::string FlashPlayerCodebaseAddress() {
    return AppProfile().GetString("Settings", "FlashPlayerCodebase",
                                  kDefaultFlashPlayerCodebaseAddress);
}

std::string FlashPlayerPageAddress() {
    return AppProfile().GetString("Settings", "FlashPlayerPage", kDefaultFlashPlayerPageAddress);
}

}  // namespace tarveny
