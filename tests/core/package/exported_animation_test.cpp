/*
 * Checks the exported animation file: a signature, a version, the title, the thumbnail and the
 * coded movie. One test reads the fields through a plain archive to pin the layout and then
 * through the proper reader; the other feeds the reader files it must refuse.
 */
#include "core/package/exported_animation.h"

#include <gtest/gtest.h>

#include "core/archive/archive.h"
#include "core/coders/byte_coder.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

class ExportedAnimationTest : public test::TempFolderTest {};

TEST_F(ExportedAnimationTest, WrittenFilesReadBack) {
    const std::vector<uint8_t> thumbnail{0xFF, 0xD8, 1, 2};
    const std::vector<uint8_t> movie{'F', 'W', 'S', 6, 0, 0, 0, 0};
    ASSERT_TRUE(WriteExportedAnimation(temp_.File("a.eam"), "Lake", thumbnail, movie));
    auto archive = Archive::ForLoadingFile(temp_.File("a.eam"));
    ASSERT_TRUE(archive.has_value());
    EXPECT_EQ(archive->ReadString(), "QUINTALOE_EXPORTED_ANIM");
    EXPECT_EQ(archive->ReadInt32(), 3);
    EXPECT_EQ(archive->ReadString(), "Lake");
    EXPECT_EQ(archive->ReadByteArray(), thumbnail);
    EXPECT_EQ(archive->ReadByteArray(), EncodeBytes(movie)) << "the movie is coded";

    // The second argument limits the file size in bytes; 1 << 20 allows 1 MiB.
    const auto read = ReadExportedAnimation(temp_.File("a.eam"), 1 << 20);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->title, "Lake");
    EXPECT_EQ(read->thumbnailJpeg, thumbnail);
    EXPECT_EQ(read->movie, movie);
}

TEST_F(ExportedAnimationTest, OtherFilesAreRefused) {
    const std::vector<uint8_t> movie(100, 7);
    ASSERT_TRUE(WriteExportedAnimation(temp_.File("a.eam"), "Lake", {}, movie));
    std::vector<uint8_t> bytes = test::ReadTestFile(temp_.File("a.eam"));
    // The file is intact here and one byte larger than the limit, so its size alone is the reason
    // for refusal.
    EXPECT_FALSE(ReadExportedAnimation(temp_.File("a.eam"), bytes.size() - 1)) << "over the limit";
    // The movie is stored last, so this cut makes its byte array shorter than its count says.
    bytes.resize(bytes.size() - 1);
    test::WriteTestFile(temp_.File("short.eam"), bytes);
    EXPECT_FALSE(ReadExportedAnimation(temp_.File("short.eam"), 1 << 20));
    Archive other = Archive::ForStoring();
    other.WriteString("QUINTALOE_EXPORTED_ANIM");
    // The signature is right, but the writer stores version 3.
    other.WriteInt32(2);
    ASSERT_TRUE(other.WriteToFile(temp_.File("old.eam")));
    EXPECT_FALSE(ReadExportedAnimation(temp_.File("old.eam"), 1 << 20));
    EXPECT_FALSE(ReadExportedAnimation(temp_.File("missing.eam"), 1 << 20));
}

}  // namespace
}  // namespace tarveny
