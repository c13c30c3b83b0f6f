/*
 * Checks that photo thumbnails are loaded through the shared freedesktop thumbnail cache. Each
 * test writes its own photos under a test folder, loads thumbnails from them and inspects the
 * result, the cache files or the decode count. That count is a running total, so tests compare it
 * with a reading taken earlier. Solid colours show where a thumbnail came from: a cache entry is
 * painted blue while the photo itself is red.
 */
#include "ui/lists/photo_thumbnails.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QUrl>

#include <filesystem>

#include "tests/support/temp_folder.h"
#include "tests/support/test_environment.h"

namespace tarveny {
namespace {

namespace thumbnails = freedesktop_thumbnails;

// The loader takes a cancel flag by reference; this one is const and shared by the tests that let
// the load finish.
const std::atomic<bool> kNotCancelled = false;

// A photo of one colour, as a JPEG of that size.
void WritePhoto(const std::string& path, int width, int height, QColor colour) {
    QImage photo(width, height, QImage::Format_RGB32);
    photo.fill(colour);
    // A failed ASSERT in a helper leaves only the helper; the calling test goes on, with the
    // failure recorded.
    ASSERT_TRUE(photo.save(QString::fromStdString(path), "JPG", 95));
}

// A JPEG whose EXIF orientation says the camera was turned (6: the picture is to be
// turned a quarter clockwise): an APP1 segment put after the start of the file.
void WriteTurnedPhoto(const std::string& path, int width, int height) {
    QImage photo(width, height, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(photo.save(&buffer, "JPG", 95));
    // "Exif\0\0", a big-endian TIFF header, one IFD entry: orientation (0x0112), SHORT, 6.
    const QByteArray exif = QByteArray("Exif\0\0", 6) + QByteArray::fromHex("4d4d002a00000008") +
                            QByteArray::fromHex("0001" "0112" "0003" "00000001" "00060000" "00000000");
    QByteArray segment = QByteArray::fromHex("ffe1");
    // A JPEG segment's length counts its own two bytes but not the marker, and is stored high byte
    // first.
    const int length = static_cast<int>(exif.size()) + 2;
    segment.append(static_cast<char>(length >> 8));
    segment.append(static_cast<char>(length & 0xFF));
    segment.append(exif);
    // Offset 2 is just behind the two-byte start-of-image marker, ahead of the segments Qt wrote.
    jpeg.insert(2, segment);
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(jpeg);
}

// Built without the cache's own code so that the test can compare the two. "A trip é.jpg" becomes
// "A%20trip%20%C3%A9.jpg"; slashes stay as they are.
QString UriOf(const std::string& path) {
    // The rules' URI: file:// and the absolute path with every unsafe byte escaped.
    return QStringLiteral("file://") +
           QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(path), "/"));
}

class PhotoThumbnailsTest : public test::EnvironmentTest {
protected:
    // Gives only the path; the file exists once a test has written it.
    std::string Photo(const std::string& name) const { return (environment_.Root() / name).string(); }
};

TEST_F(PhotoThumbnailsTest, AThumbnailWrittenIsReadBackByTheRules) {
    const std::string photo = Photo("A trip é.jpg");
    WritePhoto(photo, 1200, 900, Qt::red);
    const QImage thumbnail = LoadPhotoThumbnail(photo, {125, 105}, kNotCancelled);
    ASSERT_FALSE(thumbnail.isNull());
    EXPECT_LE(thumbnail.width(), 125);

    const QString uri = UriOf(photo);
    EXPECT_EQ(thumbnails::FileUri(QString::fromStdString(photo)), uri);
    // The cache file is named after the MD5 digest of the URI, in hex, so a single character
    // escaped differently would lead to another file.
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(uri.toUtf8(), QCryptographicHash::Md5).toHex());
    const QString written = QString::fromStdString((environment_.CacheFolder() / "thumbnails/normal").string()) + '/' +
                            digest + ".png";
    ASSERT_TRUE(QFileInfo::exists(written)) << written.toStdString();
    const QImage stored(written);
    EXPECT_EQ(stored.text("Thumb::URI"), uri);
    EXPECT_EQ(stored.text("Thumb::MTime").toLongLong(), QFileInfo(QString::fromStdString(photo)).lastModified().toSecsSinceEpoch());
    // The box asked for was 125 wide, but the cache stores the full 128 px size so that other
    // requests and programs can use it.
    EXPECT_EQ(std::max(stored.width(), stored.height()), 128) << "a whole normal thumbnail";
    // No read permission for group or others: a thumbnail shows what is in the photo.
    EXPECT_EQ(QFile(written).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0) << "private";
}

TEST_F(PhotoThumbnailsTest, AThumbnailInTheCacheIsUsedWithoutDecodingThePhoto) {
    const std::string photo = Photo("cached.jpg");
    WritePhoto(photo, 800, 600, Qt::red);
    // Another program's thumbnail of the photo: blue, where the photo is red.
    QImage other(128, 96, QImage::Format_RGB32);
    other.fill(Qt::blue);
    // The entry must carry the photo's own modification time, or it would count as stale and the
    // photo would be decoded after all.
    const int64_t modified = QFileInfo(QString::fromStdString(photo)).lastModified().toSecsSinceEpoch();
    ASSERT_TRUE(thumbnails::Write(QString::fromStdString(photo), other, modified, thumbnails::Tier::Normal));
    const uint64_t decodes = PhotoThumbnailDecodes();
    const QImage thumbnail = LoadPhotoThumbnail(photo, {125, 105}, kNotCancelled);
    EXPECT_EQ(PhotoThumbnailDecodes(), decodes) << "the photo was not decoded";
    // An exact colour match works here because the cache holds lossless PNG files.
    EXPECT_EQ(thumbnail.pixelColor(10, 10), QColor(Qt::blue));
}

TEST_F(PhotoThumbnailsTest, AChangedPhotoIsDecodedAgainAndABiggerScreenTakesTheLargeThumbnail) {
    const std::string photo = Photo("changed.jpg");
    WritePhoto(photo, 800, 600, Qt::red);
    ASSERT_FALSE(LoadPhotoThumbnail(photo, {125, 105}, kNotCancelled).isNull());
    uint64_t decodes = PhotoThumbnailDecodes();
    ASSERT_FALSE(LoadPhotoThumbnail(photo, {125, 105}, kNotCancelled).isNull());
    EXPECT_EQ(PhotoThumbnailDecodes(), decodes) << "read from the cache";

    // The cache keeps times in whole seconds, so the shift has to be at least a second to be
    // noticed.
    std::filesystem::last_write_time(photo, std::filesystem::last_write_time(photo) + std::chrono::seconds(5));
    ASSERT_FALSE(LoadPhotoThumbnail(photo, {125, 105}, kNotCancelled).isNull());
    EXPECT_EQ(PhotoThumbnailDecodes(), decodes + 1) << "stale: decoded again";

    decodes = PhotoThumbnailDecodes();
    // A 250 px box is more than the 128 px normal thumbnail can fill, so the photo is decoded once
    // more and the large tier is written. 800 by 600 fitted into 250 by 210 is limited by the
    // width, hence 250.
    const QImage large = LoadPhotoThumbnail(photo, {250, 210}, kNotCancelled);
    EXPECT_EQ(PhotoThumbnailDecodes(), decodes + 1) << "no large thumbnail yet";
    EXPECT_EQ(large.width(), 250);
    EXPECT_FALSE(thumbnails::Read(QString::fromStdString(photo), thumbnails::Tier::Large).isNull());
    ASSERT_FALSE(LoadPhotoThumbnail(photo, {125, 105}, kNotCancelled).isNull());
    EXPECT_EQ(PhotoThumbnailDecodes(), decodes + 1) << "a small box takes the large one too";
}

// The stored pixels are 400 by 300, wider than high; the quarter turn makes them 300 by 400. The
// box is square so that its shape cannot decide the outcome.
TEST_F(PhotoThumbnailsTest, PhotosStandUprightByTheirOrientation) {
    const std::string photo = Photo("turned.jpg");
    WriteTurnedPhoto(photo, 400, 300);
    const QImage thumbnail = LoadPhotoThumbnail(photo, {125, 125}, kNotCancelled);
    ASSERT_FALSE(thumbnail.isNull());
    EXPECT_LT(thumbnail.width(), thumbnail.height()) << "turned upright";
}

TEST_F(PhotoThumbnailsTest, UnreadableAndCancelledPhotosGiveNoThumbnail) {
    const std::string text = Photo("notes.jpg");
    test::WriteTestFile(text, std::string("not a photo"));
    EXPECT_TRUE(LoadPhotoThumbnail(text, {125, 105}, kNotCancelled).isNull());
    EXPECT_TRUE(LoadPhotoThumbnail(Photo("missing.jpg"), {125, 105}, kNotCancelled).isNull());
    const std::string photo = Photo("fine.jpg");
    WritePhoto(photo, 100, 80, Qt::red);
    // Set before the load starts, on a photo that is otherwise readable, so only the flag can
    // cause the null result.
    const std::atomic<bool> cancelled = true;
    EXPECT_TRUE(LoadPhotoThumbnail(photo, {125, 105}, cancelled).isNull());
}

TEST_F(PhotoThumbnailsTest, FilesInsideTheCacheGetNoThumbnail) {
    const std::string inside = (environment_.CacheFolder() / "thumbnails/normal/x.png").string();
    // The folder is created first, so a missing directory cannot be the reason for the refusal.
    // Without this rule, browsing the cache would make thumbnails of thumbnails.
    std::filesystem::create_directories(std::filesystem::path(inside).parent_path());
    QImage picture(10, 10, QImage::Format_RGB32);
    EXPECT_FALSE(thumbnails::Write(QString::fromStdString(inside), picture, 0, thumbnails::Tier::Normal));
}


TEST_F(PhotoThumbnailsTest, AThumbnailFarLargerThanItsTierIsNotRead) {
    // A damaged or hostile cache entry with the right keys: reading it would cost the
    // memory of a photo.
    const std::string photo = Photo("huge thumbnail.jpg");
    WritePhoto(photo, 100, 80, Qt::red);
    const QString path = QString::fromStdString(photo);
    const QString target = thumbnails::ThumbnailPath(thumbnails::FileUri(path), thumbnails::Tier::Normal);
    // Nothing has been written through the cache yet in this test, so its folder may not exist.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(target).absolutePath()));
    // 4000 by 3000 at 4 bytes a pixel is 48 MB once decoded, against at most 64 KB for a 128 px
    // thumbnail.
    QImage huge(4000, 3000, QImage::Format_RGB32);
    huge.fill(Qt::blue);
    huge.setText(QStringLiteral("Thumb::URI"), thumbnails::FileUri(path));
    // URI and time are both right, which leaves the size as the only ground for turning the entry
    // down.
    huge.setText(QStringLiteral("Thumb::MTime"), QString::number(QFileInfo(path).lastModified().toSecsSinceEpoch()));
    ASSERT_TRUE(huge.save(target, "PNG"));
    EXPECT_TRUE(thumbnails::Read(path, thumbnails::Tier::Normal).isNull());
    const QImage thumbnail = LoadPhotoThumbnail(photo, {125, 105}, kNotCancelled);
    ASSERT_FALSE(thumbnail.isNull());
    // Loose limits, because JPEG does not keep the red exactly.
    EXPECT_GT(thumbnail.pixelColor(10, 10).red(), 200) << "the photo is read instead";
    EXPECT_LT(thumbnail.pixelColor(10, 10).blue(), 50);
}

}  // namespace
}  // namespace tarveny
