#pragma once

#include <cstdint>
#include <string>

namespace tarveny {

class Profile;

// Everything chosen for a video: its kind, television system, how much animation is kept,
// the AVI frame size, rate and compressor, and where the output and working files go.
// Stored in the profile section "AVI Settings".
struct AviSettings {
    static constexpr const char* kSection = "AVI Settings";
    static constexpr int32_t kFullAnimation = 0;
    static constexpr int32_t kReducedAnimation = 2;
    static constexpr int32_t kVideoCd = 0;
    static constexpr int32_t kSuperVideoCd = 1;
    static constexpr int32_t kDvd = 2;
    static constexpr int32_t kAvi = 3;

    AviSettings();

    // 0 full animation, 2 reduced animation (1 plays as full animation).
    int32_t AnimType = kReducedAnimation;
    // kVideoCd, kSuperVideoCd, kDvd or kAvi.
    int32_t VideoType = 2;
    bool DeleteTempFile = true;
    bool PAL = false;
    uint32_t CompCodec = 0;
    int32_t Width = 640;
    int32_t Height = 480;
    int32_t Quality = 9000;
    int32_t KeyRate = 15;
    // Kilobytes a second; the compressors ignore it.
    int32_t DataRate = 10;
    double Fps = 30000.0 / 1001.0;
    std::string Name = "Show";
    std::string OutputPath;
    std::string OutputDirPath;
    // The drive of a Video CD, chosen for one run and not stored: the writer ("/dev/sr0"),
    // empty for the first one found; or the disc image, chosen over the writers offered,
    // which is kept beside the video and burnt nowhere.
    std::string DiscWriter;
    bool DiscImageChosen = false;

    // Reads the section; stored paths whose folder is gone fall back to the documents
    // folder, and values outside the codec dialog's ranges are brought into them.
    void Load(const Profile& profile);
    // False when the profile refused a value.
    bool Save(Profile& profile) const;
    void CopyFrom(const AviSettings& other) { *this = other; }

    // The frame size and rate of the video; 0 for a VideoType outside 0..3.
    int32_t GetFrameWidth() const;
    int32_t GetFrameHeight() const;
    double GetFps() const;

    // Frames to make for one show of that many photos and seconds a photo; rate 0 takes
    // GetFps.
    int64_t EstimateFrameCount(int32_t photos, int32_t seconds, int32_t rate) const;
    // Kilobytes of video for one show; an AVI's follow its frame size, rate and compressor.
    int64_t EstimateVideoSize(int32_t photos, int32_t seconds) const;
    // Kilobytes of disc needed while the video of one show is made.
    int64_t EstimateWorkSpace(int32_t photos, int64_t musicFileBytes, int32_t musicSeconds,
                              int32_t seconds) const;
};

// Codec dialog ranges, also applied when the record is loaded.
int32_t ClampFrameWidth(int32_t width);
int32_t ClampFrameHeight(int32_t height);
double ClampFrameRate(double fps);

}  // namespace tarveny
