/*
 * Checks AviSettings as values kept in a profile, as the source of frame size and rate, and as the
 * estimator of frame counts and disk space. The profile tests put text under kSection in a
 * MemoryProfile, call Load and compare the fields, which covers defaults, clamping and path
 * fallback. The later tests assign the fields directly, because the getters and estimates work
 * from what the object holds at the time of the call. Changing VideoType, AnimType, PAL or
 * CompCodec therefore changes the next result, so the order of assignments within a test matters.
 */
#include "output/video/avi_settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/files/program_folders.h"
#include "output/video/fourcc.h"
#include "platform/profile.h"
#include "tests/support/scoped_locale.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

constexpr const char* kSection = AviSettings::kSection;

TEST(AviSettingsTest, EmptyProfileLoadsTheDefaults) {
    MemoryProfile profile;
    AviSettings settings;
    settings.Load(profile);
    EXPECT_EQ(settings.VideoType, AviSettings::kSuperVideoCd);
    EXPECT_EQ(settings.AnimType, AviSettings::kReducedAnimation);
    EXPECT_FALSE(settings.PAL);
    EXPECT_TRUE(settings.DeleteTempFile);
    EXPECT_EQ(settings.CompCodec, kFourccXvid);
    EXPECT_EQ(settings.Width, 640);
    EXPECT_EQ(settings.Height, 480);
    EXPECT_EQ(settings.Quality, 9000);
    EXPECT_EQ(settings.KeyRate, 15);
    EXPECT_EQ(settings.DataRate, 10);
    EXPECT_DOUBLE_EQ(settings.Fps, 29.97003);
    EXPECT_EQ(settings.OutputPath, GetMyDocumentsFolder() + "/movie.avi");
    EXPECT_EQ(settings.OutputDirPath, GetMyDocumentsFolder());
}

TEST(AviSettingsTest, FpsIsWrittenWithAPointUnderACommaLocale) {
    // This object lives until the test ends, so both Save and the later Load run under the comma
    // locale. The text has to be free of the locale in both directions for the value to survive.
    test::ScopedGlobalLocale german(test::kCommaDecimalLocale);
    ASSERT_TRUE(german.IsActive());
    MemoryProfile profile;
    AviSettings settings;
    // This is 29.97003 after a trip through a float. Written with six decimals it becomes
    // 29.970030, so the reloaded value compares equal to 29.97003 and not to the longer number set
    // here.
    settings.Fps = 29.970029830932617;
    settings.PAL = true;
    settings.CompCodec = kFourccMotionJpeg;
    ASSERT_TRUE(settings.Save(profile));
    EXPECT_EQ(profile.GetString(kSection, "Fps"), "29.970030");
    AviSettings loaded;
    loaded.Load(profile);
    EXPECT_DOUBLE_EQ(loaded.Fps, 29.97003);
    EXPECT_TRUE(loaded.PAL);
    EXPECT_EQ(loaded.CompCodec, kFourccMotionJpeg);
}

TEST(AviSettingsTest, PathsInRemovedFoldersFallBackToTheDocumentsFolder) {
    test::TempFolder temp;
    MemoryProfile profile;
    // The folder "gone" is not created, so Load has to replace the folder of the output path while
    // keeping its file name, clip.avi.
    profile.SetString(kSection, "OutputPath", temp.File("gone/clip.avi"));
    profile.SetString(kSection, "OutputDirPath", temp.File("gone"));
    AviSettings settings;
    settings.Load(profile);
    EXPECT_EQ(settings.OutputPath, GetMyDocumentsFolder() + "/clip.avi");
    EXPECT_EQ(settings.OutputDirPath, GetMyDocumentsFolder());

    // The same settings object is loaded again, so the fallback paths of the first Load must give
    // way to the stored ones. The test does not create kept.avi: an existing folder is enough for
    // the path to be kept.
    profile.SetString(kSection, "OutputPath", temp.File("kept.avi"));
    profile.SetString(kSection, "OutputDirPath", temp.Path().string());
    settings.Load(profile);
    EXPECT_EQ(settings.OutputPath, temp.File("kept.avi"));
    EXPECT_EQ(settings.OutputDirPath, temp.Path().string());
}

TEST(AviSettingsTest, ValuesOutsideTheDialogRangesAreClampedAtLoad) {
    struct Case {
        const char* key;
        const char* stored;
        double fps;
        int32_t width;
        int32_t height;
    };
    // One key is stored per case, so the other fields show their defaults. Text that is no number
    // ends at the lower limit 0.1 and not at the default rate. Width 642 lies inside the range yet
    // loads as 640, and 18 as 16, so sizes are moved down to a coarser step besides being clamped.
    const Case cases[] = {
        {"Fps", "0", 0.1, 640, 480},        {"Fps", "250", 100, 640, 480},
        {"Fps", "words", 0.1, 640, 480},    {"Width", "5000", 29.97003, 800, 480},
        {"Width", "18", 29.97003, 16, 480}, {"Width", "642", 29.97003, 640, 480},
        {"Height", "5", 29.97003, 640, 16},
    };
    for (const Case& item : cases) {
        MemoryProfile profile;
        profile.SetString(kSection, item.key, item.stored);
        AviSettings settings;
        settings.Load(profile);
        EXPECT_DOUBLE_EQ(settings.Fps, item.fps) << item.key << "=" << item.stored;
        EXPECT_EQ(settings.Width, item.width) << item.key << "=" << item.stored;
        EXPECT_EQ(settings.Height, item.height) << item.key << "=" << item.stored;
    }
}

TEST(AviSettingsTest, FrameSizeAndRateFollowTypeAndSystem) {
    struct Case {
        int32_t type;
        bool pal;
        int32_t width;
        int32_t height;
        double fps;
    };
    const Case cases[] = {
        {AviSettings::kVideoCd, true, 352, 288, 25.0},
        {AviSettings::kVideoCd, false, 352, 240, 29.9703},
        {AviSettings::kSuperVideoCd, true, 480, 576, 25.0},
        {AviSettings::kSuperVideoCd, false, 480, 480, 29.9703},
        {AviSettings::kDvd, true, 720, 576, 25.0},
        {AviSettings::kDvd, false, 720, 480, 29.9703},
        {AviSettings::kAvi, true, 320, 200, 12.5},
        {5, true, 0, 0, 0},
        {-1, false, 0, 0, 0},
    };
    for (const Case& item : cases) {
        AviSettings settings;
        settings.VideoType = item.type;
        settings.PAL = item.pal;
        // These values match none of the disc formats, so a case that returns 320 × 200 at 12.5
        // proves that the getters took the fields. The disc types ignore them, and the unknown
        // types 5 and -1 give zeros.
        settings.Width = 320;
        settings.Height = 200;
        settings.Fps = 12.5;
        EXPECT_EQ(settings.GetFrameWidth(), item.width) << item.type << " " << item.pal;
        EXPECT_EQ(settings.GetFrameHeight(), item.height) << item.type << " " << item.pal;
        EXPECT_DOUBLE_EQ(settings.GetFps(), item.fps) << item.type << " " << item.pal;
    }
}

TEST(AviSettingsTest, EstimatesFollowTheirFormulas) {
    AviSettings settings;
    settings.VideoType = AviSettings::kVideoCd;
    settings.PAL = true;
    // 3250 frames at 25 a second are 130 seconds. The rate 0 below gives the same count because
    // Video CD with PAL set has 25 as its own rate.
    EXPECT_EQ(settings.EstimateFrameCount(10, 5, 25), 3250);
    EXPECT_EQ(settings.EstimateFrameCount(10, 5, 0), 3250) << "rate 0 takes GetFps";
    // The 7 is the second argument plus 2, so the time factor is 10 × 7 + 40 = 110. That gives
    // 26290 for Video CD and 125950 for DVD; an unknown type gives 0.
    EXPECT_EQ(settings.EstimateVideoSize(10, 5), (10 * 7 + 40) * 239);
    settings.VideoType = AviSettings::kDvd;
    EXPECT_EQ(settings.EstimateVideoSize(10, 5), (10 * 7 + 40) * 1145);
    settings.VideoType = 7;
    EXPECT_EQ(settings.EstimateVideoSize(10, 5), 0);

    settings.VideoType = AviSettings::kSuperVideoCd;
    settings.AnimType = AviSettings::kReducedAnimation;
    const int64_t units = 10 * 7 + 40;
    // With units at 110 the terms are 142890 + 7700 + 43200 + 10070 + 7000 = 210860. The second
    // argument enters divided by 1000 and counted twice.
    EXPECT_EQ(settings.EstimateWorkSpace(10, 3'500'000, 120, 5),
              units * 1299 + units * 70 + 120 * 360 + 10070 + 3500 * 2);
    // PAL is still set, so the rate in the formula is 25 and the animation costs 25 × 70 + 430 =
    // 2180 per unit, against 70 for the reduced type.
    settings.AnimType = AviSettings::kFullAnimation;
    EXPECT_EQ(settings.EstimateWorkSpace(10, 0, 0, 5), units * 1299 + (25 * 70 + 430) * units + 100000);
}

// An AVI's space follows its compressor: uncompressed 640 × 480 frames at 29.97 a second
// take some 27.6 MB a second, which the old per-second figure put at 433 kB.
TEST(AviSettingsTest, TheAviSpaceCountsTheChosenCompressor) {
    AviSettings settings;
    settings.VideoType = AviSettings::kAvi;
    settings.AnimType = AviSettings::kReducedAnimation;
    settings.Width = 640;
    settings.Height = 480;
    settings.Fps = 29.97;
    const int64_t units = 10 * 7 + 40;
    // The lambda writes to the shared settings object, so the codec of the last call stays set
    // afterwards. That is why CompCodec is assigned again before EstimateVideoSize below.
    const auto spaceWith = [&settings](uint32_t codec) {
        settings.CompCodec = codec;
        return settings.EstimateWorkSpace(10, 0, 0, 5);
    };
    const int64_t rawKilobytesPerSecond = 640 * 480 * 3 * 2997 / 100'000;
    const int64_t uncompressed = spaceWith(kFourccUncompressed);
    EXPECT_GE(uncompressed, units * rawKilobytesPerSecond);
    EXPECT_EQ(spaceWith(0), uncompressed);
    const int64_t motionJpeg = spaceWith(kFourccMotionJpeg);
    EXPECT_LT(motionJpeg, uncompressed / 4);
    EXPECT_GE(motionJpeg, units * rawKilobytesPerSecond / 10);
    EXPECT_GE(spaceWith(kFourccXvid), units * 433);
    EXPECT_LT(spaceWith(kFourccXvid), motionJpeg);
    settings.CompCodec = kFourccUncompressed;
    EXPECT_GE(settings.EstimateVideoSize(10, 5), units * rawKilobytesPerSecond);
}

TEST(AviSettingsTest, EstimatesOfLongShowsStayIn64Bits) {
    AviSettings settings;
    settings.VideoType = AviSettings::kDvd;
    settings.AnimType = AviSettings::kFullAnimation;
    int64_t sum = 0;
    for (int show = 0; show < 4; ++show) {
        sum += settings.EstimateWorkSpace(50, 0, 0, 10000);
    }
    const int64_t units = 50 * 10002 + 40;
    // PAL is off here, and the rate enters as the whole number 29. With units at 500140 one show
    // comes to 2948425300, above 2147483648, so a 32-bit result would overflow on a single show,
    // before the sum is even formed.
    const int64_t perShow = units * 3435 + (29 * 70 + 430) * units + 100000;
    EXPECT_GT(perShow, int64_t{1} << 31);
    EXPECT_EQ(sum, 4 * perShow);
}

}  // namespace
}  // namespace tarveny
