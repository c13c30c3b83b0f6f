/*
 * Checks the steps a frame takes on its way to the encoder: fitting the stage into it, passing it
 * between threads, shrinking it for a preview, and making the separator picture. The queue tests
 * use real threads and join them before reading what they wrote.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "output/video/bounded_frame_queue.h"
#include "output/video/frame_geometry.h"
#include "output/video/separator_frame.h"
#include "output/video/video_encoding_pass.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

TEST(FrameGeometryTest, TheStageFitsTheFrameByItsShapeOnScreen) {
    struct Case {
        int32_t frameWidth;
        int32_t frameHeight;
        FrameFit fit;
        int32_t x;
        int32_t y;
        int32_t width;
        int32_t height;
    };
    // The stage of 732 × 549 is 4:3. In 800 × 480 it fills the height, is 640 wide and leaves 80
    // on both sides. The television fit rounds the size and cuts the margin: 352 × 0.85 = 299.2
    // gives 299, and 53 / 2 gives 26.
    const Case cases[] = {
        {640, 480, FrameFit::WholeFrame, 0, 0, 640, 480},
        {800, 480, FrameFit::WholeFrame, 80, 0, 640, 480},
        {640, 600, FrameFit::WholeFrame, 0, 60, 640, 480},
        // 4:3 on a television whatever the pixels: 85 % of each side.
        {352, 288, FrameFit::TelevisionSafe, 26, 21, 299, 245},
        {352, 240, FrameFit::TelevisionSafe, 26, 18, 299, 204},
        {480, 576, FrameFit::TelevisionSafe, 36, 43, 408, 490},
        {720, 480, FrameFit::TelevisionSafe, 54, 36, 612, 408},
    };
    for (const Case& item : cases) {
        const FrameArea area =
            FitStageIntoFrame(732, 549, item.frameWidth, item.frameHeight, item.fit);
        EXPECT_EQ(area.x, item.x) << item.frameWidth << " x " << item.frameHeight;
        EXPECT_EQ(area.y, item.y) << item.frameWidth << " x " << item.frameHeight;
        EXPECT_EQ(area.width, item.width) << item.frameWidth << " x " << item.frameHeight;
        EXPECT_EQ(area.height, item.height) << item.frameWidth << " x " << item.frameHeight;
    }
    EXPECT_EQ(FitStageIntoFrame(0, 549, 640, 480, FrameFit::WholeFrame).width, 0);
    EXPECT_EQ(FitStageIntoFrame(732, 549, 640, 0, FrameFit::WholeFrame).width, 0);
}

RenderedFrame FrameOf(uint8_t value) {
    return RenderedFrame{std::vector<uint8_t>(4, value), 1, 1};
}

TEST(BoundedFrameQueueTest, FramesPassInOrderAndCloseDrainsTheRest) {
    // With room for two frames and twenty to send, the producer has to wait whenever the consumer
    // falls behind.
    BoundedFrameQueue queue(2);
    std::vector<uint8_t> received;
    std::thread consumer([&] {
        RenderedFrame frame;
        while (queue.Pop(frame)) {
            received.push_back(frame.pixels[0]);
        }
    });
    for (uint8_t value = 0; value < 20; ++value) {
        ASSERT_TRUE(queue.Push(FrameOf(value)));
    }
    queue.Close();
    consumer.join();
    ASSERT_EQ(received.size(), 20u);
    for (uint8_t value = 0; value < 20; ++value) {
        EXPECT_EQ(received[value], value);
    }
    EXPECT_FALSE(queue.Push(FrameOf(0)));
}

TEST(BoundedFrameQueueTest, CancelReleasesAWaitingProducer) {
    BoundedFrameQueue queue(1);
    ASSERT_TRUE(queue.Push(FrameOf(1)));
    bool pushed = true;
    // The queue is full, so this push cannot succeed. It fails whether it was already waiting when
    // Cancel came or started afterwards, so the test does not depend on timing.
    std::thread producer([&] { pushed = queue.Push(FrameOf(2)); });
    queue.Cancel();
    producer.join();
    EXPECT_FALSE(pushed);
    RenderedFrame frame;
    EXPECT_FALSE(queue.Pop(frame)) << "frames left are dropped";
}

TEST(SmallCopyTest, PreviewsAreAtMost160PixelsWide) {
    RenderedFrame frame{std::vector<uint8_t>(352 * 288 * 4, 0), 352, 288};
    frame.pixels[(static_cast<std::size_t>(3) * 352 + 3) * 4] = 200;
    const RenderedFrame small = SmallCopyOf(frame);
    // Half of 352 is 176, still too wide, so the divisor is 3: 352 / 3 = 117 and 288 / 3 = 96.
    // Pixel (3, 3) lands on (1, 1) with its exact value, so pixels are picked and not averaged.
    EXPECT_EQ(small.width, 117);
    EXPECT_EQ(small.height, 96);
    EXPECT_EQ(small.pixels[(static_cast<std::size_t>(1) * 117 + 1) * 4], 200);
    EXPECT_EQ(SmallCopyOf(RenderedFrame{}).width, 0);
}

TEST(SeparatorFrameTest, ThePictureFillsTheStagesAreaOnBlack) {
    test::TempFolder temp;
    const RenderedFrame frame =
        MakeSeparatorFrame(352, 288, FrameFit::TelevisionSafe, temp.Path().string());
    ASSERT_EQ(frame.pixels.size(), 352u * 288u * 4u);
    auto pixel = [&](int x, int y) { return &frame.pixels[(static_cast<std::size_t>(y) * 352 + x) * 4]; };
    EXPECT_EQ(pixel(5, 5)[0] | pixel(5, 5)[1] | pixel(5, 5)[2], 0) << "outside the area";
    int lit = 0;
    // This is the area the fit test gives for 352 × 288. Half of its pixels must be lit, which
    // leaves room for dark parts in the picture.
    for (int y = 21; y < 21 + 245; ++y) {
        for (int x = 26; x < 26 + 299; ++x) {
            lit += (pixel(x, y)[0] | pixel(x, y)[1] | pixel(x, y)[2]) != 0 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 299 * 245 / 2) << "the picture";
    EXPECT_TRUE(std::filesystem::is_empty(temp.Path()));
}

}  // namespace
}  // namespace tarveny
