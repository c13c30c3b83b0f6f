#pragma once

#include <QPointer>

#include "flash/widget/shockwave_flash.h"
#include "ui/controls/full_screen_player_dlg.h"

namespace tarveny {

// The flash player's widget as the full-screen dialog's movie player.
class FlashMoviePlayer final : public MoviePlayerControl {
public:
    FlashMoviePlayer();
    ~FlashMoviePlayer() override;
    FlashMoviePlayer(const FlashMoviePlayer&) = delete;
    FlashMoviePlayer& operator=(const FlashMoviePlayer&) = delete;

    QWidget* Widget() override;
    void put_Movie(const std::string& path) override;
    void SetVariable(const std::string& name, const std::string& value) override;

private:
    // Owned by the dialog once it takes the widget, else by this.
    QPointer<CShockwaveFlash> flash_;
};

}  // namespace tarveny
