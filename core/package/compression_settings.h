#pragma once

#include <cstdint>
#include <string_view>

namespace tarveny {

class Profile;

// How an export compresses a show: the JPEG quality index of its photos (0 low to 4 high),
// whether the music is re-encoded at a quality index (0 = 11025 Hz mono ... 5 = 44100 Hz
// stereo) and shortened to a number of seconds. The defaults are the compression dialog's.
struct CompressionSettings {
    int32_t photoQuality = 2;
    int32_t musicQuality = 3;
    int32_t trimSeconds = 45;
    bool trimMusic = false;
    bool compressMusic = false;

    bool operator==(const CompressionSettings&) const = default;
};

// The values of one kind of export ("CompressShowMakeEXE", "CompressShowMakeSCR",
// "CompressShowMakeHTML", "CompressShow"), each section with its own defaults; an unknown
// section takes the dialog's.
CompressionSettings LoadCompressionSettings(const Profile& profile, std::string_view section);
void SaveCompressionSettings(Profile& profile, std::string_view section,
                             const CompressionSettings& settings);

}  // namespace tarveny
