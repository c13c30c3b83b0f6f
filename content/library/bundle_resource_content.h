#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarveny {

// The program's "BUNDLE" resources made by the generator.

// 373 ("RecSound") and 375 ("PlaySound"): plain version-7 clip bundles, group "Record
// Your Voice", kind 3, with one entry of kind 3: the voice movie (a short silent MP3 for
// the show's recording to replace, "type" and "delay") and its thumbnail.
std::vector<uint8_t> VoiceComponentBundle(const std::string& title);
// 748: the video maker's 732 × 549 separator picture, a JPEG file.
std::vector<uint8_t> SeparatorJpeg();

inline constexpr int kRecordVoiceResource = 373;
inline constexpr int kPlaySoundResource = 375;
inline constexpr int kSeparatorResource = 748;

}  // namespace tarveny
