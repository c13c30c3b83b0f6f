/*
 * Builds each icon on request from Qt's embedded resources, so number 344 gives the path
 * ":/bitmaps/344.png", with no caching here.
 */
#include "pages/music_menu_icons.h"

namespace tarveny {
namespace {

constexpr int32_t kSongBitmap = 344;
constexpr int32_t kDownloadBitmap = 343;

QIcon BitmapIcon(int32_t id) {
    return QIcon(QStringLiteral(":/bitmaps/%1.png").arg(id));
}

}  // namespace

QIcon MusicSongIcon() {
    return BitmapIcon(kSongBitmap);
}

QIcon MusicDownloadIcon() {
    return BitmapIcon(kDownloadBitmap);
}

}  // namespace tarveny
