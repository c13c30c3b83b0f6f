#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tarveny {

struct AviSettings;

// What the CD page hands the video job for its shows: the capture rate and timer period it
// worked out (kept for the record; the job plays movies at their own rate), and per show a
// step value and a frame-count estimate.
struct CaptureJob {
    int32_t CaptureRate = 1;
    int32_t TimerPeriodMilliseconds = 1000;
    int32_t ShowCount = 0;
    // Full and reduced animation: the show's seconds a photo + 1; AnimType 1: its seconds.
    std::vector<int32_t> StepValues;
    std::vector<std::string> StepTexts;
    // The "#"-separated frame-count list, one estimate per show (0 where it gives none).
    std::vector<int64_t> FrameEstimates;

    // The job for the settings' animation type, from the capture rate, the seconds a
    // frame, the frame-count list and each show's seconds a photo.
    static CaptureJob Make(const AviSettings& settings, float captureRate, float secondsPerFrame,
                           const std::string& frameCountList, int32_t showCount,
                           std::span<const int32_t> secondsPerPhoto);

    // The step value and estimate of a show; 0 for a show the job does not hold.
    int32_t StepValue(int32_t show) const;
    int64_t FrameEstimate(int32_t show) const;
};

}  // namespace tarveny
