#include "ui/lists/photo_thumbnails.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

#include "core/picture/picture.h"
#include "ui/lists/thumb_image.h"

namespace tarveny {
namespace {

std::atomic<uint64_t> photoThumbnailDecodes = 0;

// Photos above this many pixels are not read: a thumbnail is not worth the memory.
constexpr int64_t kLargestPhotoPixels = 120'000'000;

const char* TierFolder(freedesktop_thumbnails::Tier tier) {
    return tier == freedesktop_thumbnails::Tier::Normal ? "normal" : "large";
}

// The picture within the box, shrunk smoothly when it is bigger; never enlarged.
QImage ShrunkInto(const QImage& picture, const QSize& box) {
    if (picture.width() <= box.width() && picture.height() <= box.height()) {
        return picture;
    }
    return picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

int64_t ModifiedSeconds(const QFileInfo& file) {
    return file.lastModified().toSecsSinceEpoch();
}

// The photo upright, within a square of `side` pixels. Formats Qt cannot read (TIFF) go to
// the program's own decoders.
QImage DecodePhoto(const QString& path, int side) {
    ++photoThumbnailDecodes;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid()) {
        if (static_cast<int64_t>(size.width()) * size.height() > kLargestPhotoPixels) {
            return {};
        }
        if (size.width() > side || size.height() > side) {
            reader.setScaledSize(size.scaled(side, side, Qt::KeepAspectRatio));
        }
        QImage image = reader.read();
        if (!image.isNull() || reader.error() != QImageReader::UnsupportedFormatError) {
            return image;
        }
    }
    Picture picture;
    PictureLoadOptions options;
    options.box = {side, side};
    options.frames = FrameSelection::FirstOnly;
    options.jpeg = JpegLoading::Thumbnail;
    if (!picture.LoadFile(path.toStdString(), options)) {
        return {};
    }
    return ImageOfThumbPicture(picture);
}

}  // namespace

namespace freedesktop_thumbnails {

QString CacheFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/thumbnails");
}

QString FileUri(const QString& path) {
    return QString::fromLatin1(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded());
}

QString ThumbnailPath(const QString& uri, Tier tier) {
    const QByteArray digest = QCryptographicHash::hash(uri.toUtf8(), QCryptographicHash::Md5).toHex();
    return CacheFolder() + '/' + TierFolder(tier) + '/' + QString::fromLatin1(digest) + QStringLiteral(".png");
}

QImage Read(const QString& path, Tier tier) {
    const QFileInfo file(path);
    if (!file.isFile()) {
        return {};
    }
    const QString uri = FileUri(path);
    // The keys hold colons, which the reader's own text look-up splits on, so
    // they are read from the decoded thumbnail, small as it is.
    QImageReader reader(ThumbnailPath(uri, tier), "png");
    // A thumbnail far larger than its tier is damaged or hostile: decoding it could cost
    // as much as a photo.
    const QSize size = reader.size();
    const int largest = 2 * static_cast<int>(tier);
    if (!size.isValid() || size.width() > largest || size.height() > largest) {
        return {};
    }
    QImage thumbnail = reader.read();
    if (thumbnail.isNull() || thumbnail.text(QStringLiteral("Thumb::URI")) != uri) {
        return {};
    }
    bool number = false;
    const qint64 modified = thumbnail.text(QStringLiteral("Thumb::MTime")).toLongLong(&number);
    if (!number || modified != ModifiedSeconds(file)) {
        return {};
    }
    return thumbnail;
}

bool Write(const QString& path, const QImage& picture, int64_t modified, Tier tier) {
    const QString folder = CacheFolder();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (picture.isNull() || absolute.startsWith(folder + '/')) {
        return false;
    }
    const int side = static_cast<int>(tier);
    QImage thumbnail = ShrunkInto(picture, QSize(side, side));
    thumbnail.setDevicePixelRatio(1.0);
    const QString uri = FileUri(absolute);
    thumbnail.setText(QStringLiteral("Thumb::URI"), uri);
    thumbnail.setText(QStringLiteral("Thumb::MTime"), QString::number(modified));
    thumbnail.setText(QStringLiteral("Thumb::Size"), QString::number(QFileInfo(absolute).size()));
    thumbnail.setText(QStringLiteral("Software"), QStringLiteral("Tarveny"));
    const QString target = ThumbnailPath(uri, tier);
    const QString tierFolder = QFileInfo(target).absolutePath();
    // The cache is private to the user.
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    for (const QString& made : {folder, tierFolder}) {
        if (!QFileInfo::exists(made) && (!QDir().mkpath(made) || !QFile::setPermissions(made, ownerOnly))) {
            return false;
        }
    }
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || !thumbnail.save(&file, "PNG")) {
        return false;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return file.commit();
}

}  // namespace freedesktop_thumbnails

QImage LoadPhotoThumbnail(const std::string& path, const QSize& box, const std::atomic<bool>& cancelled) {
    using freedesktop_thumbnails::Tier;
    if (cancelled || box.isEmpty()) {
        return {};
    }
    const QString file = QString::fromStdString(path);
    const QFileInfo info(file);
    if (!info.isFile()) {
        return {};
    }
    const int longest = std::max(box.width(), box.height());
    const Tier tier = longest <= static_cast<int>(Tier::Normal) ? Tier::Normal : Tier::Large;
    if (longest <= static_cast<int>(Tier::Large)) {
        for (Tier candidate : {tier, Tier::Large}) {
            const QImage cached = freedesktop_thumbnails::Read(file, candidate);
            if (!cached.isNull()) {
                return ShrunkInto(cached, box);
            }
        }
    }
    if (cancelled) {
        return {};
    }
    // Decoded at the tier's size at least, so that the cache gets a whole thumbnail.
    const int side = std::max(longest, static_cast<int>(tier));
    const QImage decoded = DecodePhoto(file, side);
    if (decoded.isNull()) {
        return {};
    }
    freedesktop_thumbnails::Write(file, decoded, ModifiedSeconds(info), tier);
    return ShrunkInto(decoded, box);
}

uint64_t PhotoThumbnailDecodes() {
    return photoThumbnailDecodes;
}

}  // namespace tarveny
