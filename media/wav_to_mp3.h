#pragma once

#include <string>

namespace tarveny {

// Encodes a 16-bit mono or stereo PCM WAV file into an MP3 file at the same rate, chunk
// by chunk. False when the WAV has no such data, the encoder refuses its rate, or the MP3
// cannot be created or written; no partly written MP3 remains then, and an MP3 that was at
// the path stays as it was (the MP3 is written through a temporary file).
bool EncodeWavToMp3(const std::string& wavPath, const std::string& mp3Path);

// The one-piece form: reads the whole WAV and encodes all its samples at once. Same
// results and failures.
bool ResampleWavToMp3(const std::string& wavPath, const std::string& mp3Path);

}  // namespace tarveny
