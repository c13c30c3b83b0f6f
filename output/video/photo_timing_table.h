#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tarveny {

// When a photo of a show starts and finishes, and when each of its sound slots starts, in
// video frames. Entry 0 of a show covers the whole show.
struct PhotoTiming {
    static constexpr int32_t kSoundSlots = 10;
    static constexpr int32_t kNotStarted = -1;

    int32_t StartFrame = 0;
    int32_t FinishFrame = 0;
    std::array<int32_t, kSoundSlots> SoundFrames = MakeUnstartedSounds();

  private:
    static constexpr std::array<int32_t, kSoundSlots> MakeUnstartedSounds() {
        std::array<int32_t, kSoundSlots> frames{};
        frames.fill(kNotStarted);
        return frames;
    }
};

// The timing of every show of a video job, filled from the movies' FSCommands ("start n",
// "finish n", "sound n") as they play. Photos are numbered from 1 to 50; later photos get
// no entries and no sounds.
class PhotoTimingTable {
  public:
    static constexpr int32_t kMaxPhotos = 50;

    // Forgets every earlier job: showCount shows of fresh entries, no show playing.
    void Reset(int32_t showCount);
    // The show whose events come next; its finished count starts at 0.
    void BeginShow(int32_t show);

    // Applies one FSCommand of the playing show raised in that video frame. A photo starts
    // only while it has not finished, finishes only once, and a sound belongs to the photo
    // playing; anything else is ignored.
    void OnFSCommand(const std::string& command, const std::string& arguments, int32_t frame);

    // Photos of the playing show that have finished.
    int32_t FinishedCount() const { return finishedCount_; }
    int32_t ShowCount() const { return static_cast<int32_t>(shows_.size()); }
    // Entry 0..50 of a show; a show or entry out of range is a programming error.
    PhotoTiming& Entry(int32_t show, int32_t photo);
    const PhotoTiming& Entry(int32_t show, int32_t photo) const;

  private:
    using ShowTimings = std::array<PhotoTiming, kMaxPhotos + 1>;

    std::vector<ShowTimings> shows_;
    int32_t show_ = -1;
    int32_t finishedCount_ = 0;
};

}  // namespace tarveny
