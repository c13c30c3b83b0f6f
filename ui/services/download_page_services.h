#pragma once

#include <cstdint>

namespace tarveny {

// What the content download page (page 6) offers the main menu.
class DownloadPageServices {
public:
    virtual ~DownloadPageServices() = default;
    // Which web page the next activation shows: 0 to 2 clip art and music, 3 the music
    // list, 4 theme templates; any other kind an empty page.
    virtual void SetDownloadKind(int32_t kind) = 0;
    // The page that Back returns to (0 unless set).
    virtual void SetBackPage(int32_t index) = 0;
};

}  // namespace tarveny
