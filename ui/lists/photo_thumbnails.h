#pragma once

#include <QImage>
#include <QString>

#include <atomic>
#include <cstdint>
#include <string>

class QSize;

namespace tarveny {

// The desktop's shared thumbnail cache (the freedesktop.org thumbnail rules), which file
// managers and photo programs fill and read: a PNG per file under
// $XDG_CACHE_HOME/thumbnails/normal (at most 128 pixels a side) or large (256), named by
// the MD5 of the file's URI, holding that URI and the file's modification time
// (Thumb::URI, Thumb::MTime). A thumbnail whose time differs from the file's is stale.
namespace freedesktop_thumbnails {

enum class Tier { Normal = 128, Large = 256 };

// The cache's folder ($XDG_CACHE_HOME/thumbnails).
QString CacheFolder();
// The file's URI as the rules write it: file:// and the absolute path, percent-encoded.
QString FileUri(const QString& path);
// Where the thumbnail of the URI lies in a tier.
QString ThumbnailPath(const QString& uri, Tier tier);
// The tier's valid thumbnail of the file, or a null image (none, stale, unreadable).
QImage Read(const QString& path, Tier tier);
// Writes the picture (fitted into the tier) as the file's thumbnail, for a file modified
// at `modified` (seconds since 1970); false when it cannot be written. Files inside the
// cache itself get no thumbnail.
bool Write(const QString& path, const QImage& picture, int64_t modified, Tier tier);

}  // namespace freedesktop_thumbnails

// A photo's thumbnail fitted into `box` device pixels (never enlarged), standing upright by
// its EXIF orientation: the shared cache's thumbnail when a valid one is big enough, else
// the photo decoded (scaled while decoding where the format allows) and its thumbnail
// written to the cache for other programs and later runs. Null when the photo cannot be
// read, is too large to read within the memory budget, or `cancelled` was set first.
QImage LoadPhotoThumbnail(const std::string& path, const QSize& box, const std::atomic<bool>& cancelled);

// How many photos LoadPhotoThumbnail decoded from their files in this process.
uint64_t PhotoThumbnailDecodes();

}  // namespace tarveny
