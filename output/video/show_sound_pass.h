#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "output/video/photo_timing_table.h"
#include "output/video/video_rate.h"

namespace tarveny {

class SoundTrack;
class StagedShowSource;

// One show's part of the sound track: its music over the whole show, looping, and each
// sound decoration "p s" at the frame its photo's timing gives (the sound's own start with
// full animation, the photo's start with reduced animation) until the photo finishes. MP3s
// are decoded in the scratch folder, other sounds come as WAV files; a sound that fails is
// left out.
struct ShowSoundPass {
    int32_t show = 0;
    int32_t photoCount = 0;
    bool reducedAnimation = false;
    VideoRate videoRate;
    std::string scratchFolder;

    // Adds the show's clips to the track; false when `keepGoing` (given the share of the
    // show done, 0..1) said stop.
    bool Run(const StagedShowSource& source, const PhotoTimingTable& table, SoundTrack& track,
             const std::function<bool(double done)>& keepGoing) const;

  private:
    void AddMusic(const StagedShowSource& source, const PhotoTimingTable& table,
                  SoundTrack& track) const;
    void AddDecoration(const StagedShowSource& source, const PhotoTimingTable& table,
                       SoundTrack& track, int32_t photo, int32_t slot) const;
    // Decodes the MP3 and places it from frame `first` until frame `last`.
    void AddClip(SoundTrack& track, const std::string& mp3Path, const std::string& clipName,
                 int64_t first, int64_t last, bool loop) const;
    // Places the WAV file's sound from frame `first` until frame `last`.
    void AddWavClip(SoundTrack& track, const std::string& wavPath, const std::string& clipName,
                    int64_t first, int64_t last, bool loop) const;
};

}  // namespace tarveny
