#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarveny::test {

// One entry of a download section page: the display name, the content file's link and a
// thumbnail (empty for none), as the site builder writes them.
struct DownloadPageEntry {
    std::string name;
    std::string link;
    std::string thumbnail;
};

// A section page in the site builder's markup: a group table with a header row and one row
// per entry (a linked name and a linked thumbnail).
std::string DownloadSectionPage(const std::string& title,
                                const std::vector<DownloadPageEntry>& entries);

// A PNG file of one colour (RGB).
std::string SolidPngBytes(int32_t width, int32_t height, uint32_t rgb);

// The plain (unscrambled) bytes of a template of the shipped content, named below its
// Templates folder ("Events/Birthday"); the form the download site offers.
std::string ShippedTemplatePlainBytes(const std::string& name);

}  // namespace tarveny::test
