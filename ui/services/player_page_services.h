#pragma once

#include <cstdint>
#include <string>

namespace tarveny {

// What the player page (page 5) offers the window and the other pages.
class PlayerPageServices {
public:
    virtual ~PlayerPageServices() = default;
    // Plays the show of that file at the next activation; "Back to menu" returns.
    virtual void SetPlayMode(const std::string& showPath) = 0;
    // Plays a movie file under a title; "Back" returns. Always true.
    virtual bool SetPreviewMode(const std::string& moviePath, const std::string& title) = 0;
    // The page that "Back to menu" returns to (0 unless set).
    virtual void SetBackPage(int32_t index) = 0;
};

}  // namespace tarveny
