/*
 * Loads clip-art bundles from disk through CClipartThumbItem and checks the picture, kind and
 * entry count the item then shows. The tests write small bundles into a temporary folder, load
 * them either in one call or by the three steps of job, result and hand-over, and tell pictures
 * apart by their width. Damaged files and two loads running at the same time are covered too.
 */
#include "ui/lists/clipart_thumb_item.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "core/files/program_folders.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/lists/test_bundles.h"

namespace tarveny {
namespace {

class ClipartItemTest : public test::TempFolderTest {};

TEST_F(ClipartItemTest, BundlesOfEveryVersionShowTheirFirstThumbnail) {
    for (uint32_t version : {1u, 2u, 6u, 7u}) {
        SCOPED_TRACE(version);
        const std::string path = temp_.File("v" + std::to_string(version) + ".kvc");
        ASSERT_TRUE(test::SaveTestBundle(path, version, ClipKind::ClipArt, 3));
        CClipartThumbItem item(path, 125, 105);
        EXPECT_TRUE(item.Load());
        EXPECT_FALSE(item.IsFailed());
        // The width identifies the entry: the first test thumbnail is 40 pixels wide, the second
        // 50, as the test with two folders shows.
        EXPECT_EQ(item.GetImage().width(), 40);
        EXPECT_EQ(item.GetItemCount(), 3);
        EXPECT_EQ(item.GetKind(), 0);
    }
}

TEST_F(ClipartItemTest, SoundPackagesShowTheirFixedPictures) {
    const std::pair<ClipKind, int32_t> cases[] = {{ClipKind::SoundClip, 2}, {ClipKind::RecordedVoice, 3}};
    for (const auto& [kind, number] : cases) {
        const std::string path = temp_.File("sound" + std::to_string(number) + ".kvc");
        ASSERT_TRUE(test::SaveTestBundle(path, 7, kind, 1));
        CClipartThumbItem item(path, 125, 105);
        EXPECT_TRUE(item.Load());
        EXPECT_EQ(item.GetKind(), number);
        EXPECT_EQ(item.GetImage().width(), 80) << "the fixed picture, not the thumbnail";
        EXPECT_EQ(item.GetImage().height(), 65);
    }
}

// An item counts as loaded once its read has ended, even badly: Load returns false, yet IsLoaded
// is true and IsFailed tells the difference. The picture is then the 100 × 80 placeholder.
TEST_F(ClipartItemTest, ATruncatedBundleIsFailedWithThePlaceholder) {
    const std::string path = temp_.File("cut.qvc");
    ASSERT_TRUE(test::SaveTestBundle(path, 7, ClipKind::ClipArt, 2));
    // The header stays whole; the first entry is cut.
    std::filesystem::resize_file(path, 40);
    CClipartThumbItem item(path, 125, 105);
    EXPECT_FALSE(item.Load());
    EXPECT_TRUE(item.IsLoaded());
    EXPECT_TRUE(item.IsFailed());
    EXPECT_EQ(item.GetImage().width(), 100);
    EXPECT_EQ(item.GetImage().height(), 80);
}

TEST_F(ClipartItemTest, SameNamedBundlesOfTwoFoldersLoadedAtOnceKeepTheirOwnPictures) {
    std::filesystem::create_directories(temp_.Path() / "one");
    std::filesystem::create_directories(temp_.Path() / "two");
    ASSERT_TRUE(test::SaveTestBundle(temp_.File("one/Stars.kvc"), 7, ClipKind::ClipArt, 1));
    ASSERT_TRUE(test::SaveTestBundle(temp_.File("two/Stars.kvc"), 7, ClipKind::ClipArt, 2));
    // The second folder's first thumbnail is made wider.
    std::optional<ClipBundle> second = ClipBundle::Load(temp_.File("two/Stars.kvc"));
    ASSERT_TRUE(second.has_value());
    // Both bundles have the same file name, so only the width can reveal a mix-up: after the swap
    // this one starts with the 50 pixel thumbnail, the other with the 40 pixel one.
    std::swap(second->entries[0], second->entries[1]);
    ASSERT_TRUE(second->Save(temp_.File("two/Stars.kvc")));
    // Counted after the bundles are saved and before the first load, so that a difference at the
    // end can only stem from the rounds between.
    const auto scratchBefore = std::distance(std::filesystem::directory_iterator(GetScratchFolder()),
                                             std::filesystem::directory_iterator());
    for (int round = 0; round < 20; ++round) {
        CClipartThumbItem first(temp_.File("one/Stars.kvc"), 125, 105);
        CClipartThumbItem other(temp_.File("two/Stars.kvc"), 125, 105);
        // The two jobs read on threads of their own, as the loader runs them.
        const ThumbJob firstJob = first.MakeLoadJob(1.0);
        const ThumbJob otherJob = other.MakeLoadJob(1.0);
        // The jobs take this flag by reference, so it has to live until both threads are joined.
        const std::atomic<bool> running = false;
        ThumbResult firstResult;
        ThumbResult otherResult;
        std::thread a([&] { firstResult = firstJob(running); });
        std::thread b([&] { otherResult = otherJob(running); });
        a.join();
        b.join();
        // The results are handed over only after both joins: until then the threads may still be
        // writing them, and the items themselves are touched by this thread alone.
        first.TakeLoadResult(std::move(firstResult));
        other.TakeLoadResult(std::move(otherResult));
        ASSERT_EQ(first.GetImage().width(), 40);
        ASSERT_EQ(other.GetImage().width(), 50);
    }
    const auto scratchAfter = std::distance(std::filesystem::directory_iterator(GetScratchFolder()),
                                            std::filesystem::directory_iterator());
    EXPECT_EQ(scratchAfter, scratchBefore) << "no scratch file left";
}

}  // namespace
}  // namespace tarveny
