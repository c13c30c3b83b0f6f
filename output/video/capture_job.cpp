/*
 * Works out the capture figures for a run of shows. Make fixes the show count first, then picks
 * rate, timer period and estimates by animation type, and adds one step value and text per show;
 * the lookups read those lists by show index.
 */
#include "output/video/capture_job.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "output/video/avi_settings.h"

namespace tarveny {
namespace {

constexpr int32_t kFullAnimationTimerMilliseconds = 5;
constexpr int32_t kReducedAnimationTimerMilliseconds = 1000;

std::vector<int64_t> ParseFrameCountList(const std::string& list, int32_t showCount) {
    std::vector<int64_t> estimates;
    std::istringstream tokens(list);
    // The size is tested before a token is read, so surplus entries stay unread. For 3 shows
    // "12##7" gives 12, 0, 7: an empty, unreadable or negative entry counts as 0 and keeps its
    // place.
    for (std::string token; estimates.size() < static_cast<std::size_t>(showCount) &&
                            std::getline(tokens, token, '#');) {
        long long value = 0;
        estimates.push_back(std::sscanf(token.c_str(), "%lld", &value) == 1 ? std::max(value, 0LL)
                                                                           : 0);
    }
    estimates.resize(static_cast<std::size_t>(showCount), 0);
    return estimates;
}

}  // namespace

CaptureJob CaptureJob::Make(const AviSettings& settings, float captureRate,
                            float secondsPerFrame, const std::string& frameCountList,
                            int32_t showCount, std::span<const int32_t> secondsPerPhoto) {
    CaptureJob job;
    // Limited to the seconds supplied, so the loop below cannot index past the span.
    job.ShowCount = std::clamp<int32_t>(showCount, 0, static_cast<int32_t>(secondsPerPhoto.size()));
    const bool reduced = settings.AnimType == AviSettings::kReducedAnimation;
    const bool timed = settings.AnimType == 1;
    if (!reduced) {
        // Rounds to the nearest whole rate, at least 1: 14.6 gives 15 and 0.2 gives 1. Reduced
        // animation keeps the default of 1.
        job.CaptureRate = std::max(1, static_cast<int32_t>(captureRate + 0.5f));
        job.FrameEstimates = ParseFrameCountList(frameCountList, job.ShowCount);
    } else {
        job.FrameEstimates.assign(static_cast<std::size_t>(job.ShowCount), 0);
    }
    job.TimerPeriodMilliseconds = reduced ? kReducedAnimationTimerMilliseconds
                                  : timed ? static_cast<int32_t>(secondsPerFrame * 1000)
                                          : kFullAnimationTimerMilliseconds;
    for (int32_t show = 0; show < job.ShowCount; ++show) {
        const int32_t seconds = secondsPerPhoto[static_cast<std::size_t>(show)];
        const int32_t step = timed ? seconds : seconds + 1;
        job.StepValues.push_back(step);
        // The timed text holds a frame figure, not the step: at 25 frames a second, 4 seconds and
        // 0.5 seconds a frame it is 50, while the step is 4. Otherwise the text is the step
        // itself.
        const auto shown = timed ? static_cast<int64_t>(settings.GetFps() * seconds *
                                                        static_cast<double>(secondsPerFrame))
                                 : int64_t{step};
        job.StepTexts.push_back(std::to_string(shown));
    }
    return job;
}

int32_t CaptureJob::StepValue(int32_t show) const {
    return show >= 0 && show < static_cast<int32_t>(StepValues.size())
               ? StepValues[static_cast<std::size_t>(show)]
               : 0;
}

int64_t CaptureJob::FrameEstimate(int32_t show) const {
    return show >= 0 && show < static_cast<int32_t>(FrameEstimates.size())
               ? FrameEstimates[static_cast<std::size_t>(show)]
               : 0;
}

}  // namespace tarveny
