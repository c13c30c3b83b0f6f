#include "output/video/document_show_source.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

TEST(DocumentShowSourceTest, AShowThatDoesNotLoadGivesNothing) {
    test::TempFolder temp;
    test::WriteTestFile(temp.File("0.qvm"), "not a show");
    for (const std::string& path : {temp.File("0.qvm"), temp.File("missing.qvm")}) {
        DocumentShowSource source;
        EXPECT_FALSE(source.Open(path)) << path;
        EXPECT_EQ(source.PhotoCount(), 0);
        EXPECT_EQ(source.MovieFrameRate(), 0);
        EXPECT_FALSE(source.WriteMusicFile(temp.File("music.mp3")));
        bool loop = true;
        EXPECT_TRUE(source.DecorationSound(1, 0, loop).empty());
        EXPECT_FALSE(loop);
        EXPECT_FALSE(source.ExportSnapshotSwfFile(temp.File("still.swf"), 1));
    }
    EXPECT_FALSE(std::filesystem::exists(temp.File("music.mp3")));
    EXPECT_FALSE(std::filesystem::exists(temp.File("still.swf")));
}

}  // namespace
}  // namespace tarveny
