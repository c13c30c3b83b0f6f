#pragma once

#include <QIcon>

namespace tarveny {

// The music menu's icons: bitmap 344 (a song) and 343 (a download).
QIcon MusicSongIcon();
QIcon MusicDownloadIcon();

}  // namespace tarveny
