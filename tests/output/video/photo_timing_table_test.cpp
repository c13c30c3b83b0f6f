/*
 * Feeds the table the commands a playing show raises and checks which photo and frame they are
 * booked under. The count of finished photos drives the result: it decides whether a start is
 * still new, whether a finish is the next in turn, and which photo a sound belongs to. Reset has
 * to come first to size and clear the table, then BeginShow selects the show that later commands
 * are booked to.
 */
#include "output/video/photo_timing_table.h"

#include <gtest/gtest.h>

namespace tarveny {
namespace {

class PhotoTimingTableTest : public ::testing::Test {
  protected:
    PhotoTimingTableTest() {
        table_.Reset(2);
        table_.BeginShow(0);
    }

    // Finishes photos 1 to `photos` in order, since a finish counts when it is the next in turn.
    // Photo p is stamped with frame 100 + p, which sets these apart from the frame 7 used in the
    // cases.
    void Finish(int32_t photos) {
        for (int32_t photo = 1; photo <= photos; ++photo) {
            table_.OnFSCommand("finish", std::to_string(photo), 100 + photo);
        }
    }

    PhotoTimingTable table_;
};

TEST_F(PhotoTimingTableTest, StartAndFinishFollowTheFinishedCount) {
    struct Case {
        const char* command;
        const char* argument;
        // The table is brought to this count first; a start or finish frame of 0 means that
        // nothing was booked.
        int32_t finishedBefore;
        int32_t photo;
        int32_t startFrame;
        int32_t finishFrame;
        int32_t finishedAfter;
    };
    const Case cases[] = {
        {"start", "1", 0, 1, 7, 0, 0},
        {"start", "3", 3, 3, 0, 103, 3},  // 3 has finished: no new start
        {"start", "4", 3, 4, 7, 0, 3},
        {"finish", "1", 0, 1, 0, 7, 1},
        {"finish", "0", 0, 1, 0, 0, 0},
        {"finish", "51", 0, 1, 0, 0, 0},
        {"finish", "2", 2, 2, 0, 102, 2},  // a repeated finish counts nothing
        {"finish", "x", 0, 1, 0, 0, 0},
        {"start", " 2 ", 0, 2, 7, 0, 0},
        {"pause", "1", 0, 1, 0, 0, 0},
    };
    for (const Case& item : cases) {
        table_.Reset(1);
        table_.BeginShow(0);
        Finish(item.finishedBefore);
        table_.OnFSCommand(item.command, item.argument, 7);
        const PhotoTiming& entry = table_.Entry(0, item.photo);
        const std::string label = std::string(item.command) + " " + item.argument;
        EXPECT_EQ(entry.StartFrame, item.startFrame) << label;
        EXPECT_EQ(entry.FinishFrame, item.finishFrame) << label;
        EXPECT_EQ(table_.FinishedCount(), item.finishedAfter) << label;
    }
}

TEST_F(PhotoTimingTableTest, SoundsGoToThePhotoPlaying) {
    // With three photos finished, the fourth is playing. Sound numbers count from 1 and slots from
    // 0, so "sound 2" at frame 40 fills slot 1, while 11 and 0 leave no mark.
    Finish(3);
    table_.OnFSCommand("sound", "2", 40);
    table_.OnFSCommand("sound", "11", 41);
    table_.OnFSCommand("sound", "0", 42);
    const PhotoTiming& photo4 = table_.Entry(0, 4);
    EXPECT_EQ(photo4.SoundFrames[1], 40);
    EXPECT_EQ(photo4.SoundFrames[0], PhotoTiming::kNotStarted);
    for (int32_t slot = 2; slot < PhotoTiming::kSoundSlots; ++slot) {
        EXPECT_EQ(photo4.SoundFrames[static_cast<std::size_t>(slot)], PhotoTiming::kNotStarted);
    }
}

TEST_F(PhotoTimingTableTest, NothingBelongsToAPhotoPastFifty) {
    // After fifty finishes the next photo would be 51, which has no entry, so the commands below
    // must be dropped without moving the count.
    Finish(50);
    EXPECT_EQ(table_.FinishedCount(), 50);
    table_.OnFSCommand("sound", "1", 60);
    table_.OnFSCommand("start", "51", 61);
    table_.OnFSCommand("finish", "51", 62);
    EXPECT_EQ(table_.FinishedCount(), 50);
    EXPECT_EQ(table_.Entry(0, 50).FinishFrame, 150);
    EXPECT_THROW(table_.Entry(0, 51), std::out_of_range);
}

TEST_F(PhotoTimingTableTest, ShowsKeepTheirOwnEntriesAndASecondJobStartsClean) {
    table_.OnFSCommand("start", "1", 5);
    // Starting the next show sets the finished count back to 0 but keeps what was booked for show
    // 0.
    table_.BeginShow(1);
    EXPECT_EQ(table_.FinishedCount(), 0);
    table_.OnFSCommand("start", "1", 9);
    EXPECT_EQ(table_.Entry(0, 1).StartFrame, 5);
    EXPECT_EQ(table_.Entry(1, 1).StartFrame, 9);

    table_.Reset(3);
    EXPECT_EQ(table_.ShowCount(), 3);
    EXPECT_EQ(table_.Entry(1, 1).StartFrame, 0);
    table_.OnFSCommand("start", "1", 11);
    EXPECT_EQ(table_.Entry(0, 1).StartFrame, 0) << "no show plays until BeginShow";
}

}  // namespace
}  // namespace tarveny
