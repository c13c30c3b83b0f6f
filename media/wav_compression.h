#pragma once

#include <string>

#include "platform/progress_callback.h"

namespace tarveny {

enum class RateLimit { AtMostSourceRate = 1, AllowHigher };

// Converts a 16-bit mono or stereo WAV file to at most the given channels and the given
// rate (at most the source's unless higher is allowed), keeping at most `maxSeconds` of it
// (-1: all) with a fade-out that starts `fadeSeconds` before the end and reaches silence
// halfway through (no fade when fewer than 1 second would come before it). The output's
// header holds its true sizes. Progress goes from 0 to 0.4 with the text "Compressing
// music file"; a false answer stops the conversion. False on a source of another sample
// size or more channels, rates the resampler cannot bridge, a failed write or a stop; the
// output is written through a temporary file, so nothing of it remains then and a file
// that was at its path stays as it was.
bool CompressWavFile(const std::string& inputPath, const std::string& outputPath, int channels,
                     int sampleRate, int maxSeconds, int fadeSeconds,
                     const ProgressCallback& progress, RateLimit rateLimit);

}  // namespace tarveny
