/*
 * Loads and stores the compression choices of one export kind in a profile section, with a table
 * supplying what the profile lacks.
 */
#include "core/package/compression_settings.h"

#include <array>

#include "platform/profile.h"

namespace tarveny {
namespace {

struct CompressionSectionDefaults {
    std::string_view section;
    CompressionSettings defaults;
};

// The values follow the member order of CompressionSettings: {4, 3, 120, false, true} means photo
// quality 4, music quality 3, 120 seconds, no trimming, music re-encoded.
constexpr std::array<CompressionSectionDefaults, 4> kCompressionSections = {{
    {"CompressShowMakeEXE", {4, 3, 120, false, true}},
    {"CompressShowMakeSCR", {4, 3, 120, false, true}},
    {"CompressShowMakeHTML", {2, 3, 45, true, true}},
    {"CompressShow", {2, 0, 45, true, true}},
}};

CompressionSettings CompressionDefaultsOf(std::string_view section) {
    for (const CompressionSectionDefaults& entry : kCompressionSections) {
        // The whole name must match, letter case included, so "CompressShow" does not catch the
        // longer names that start with it.
        if (entry.section == section) {
            return entry.defaults;
        }
    }
    return {};
}

}  // namespace

CompressionSettings LoadCompressionSettings(const Profile& profile, std::string_view section) {
    const CompressionSettings defaults = CompressionDefaultsOf(section);
    CompressionSettings settings;
    // The flag's default passes through GetInt as 0 or 1, and any stored number but 0 turns it on.
    settings.compressMusic = profile.GetInt(section, "CompressMusic", defaults.compressMusic) != 0;
    settings.musicQuality = profile.GetInt(section, "MusicQuality", defaults.musicQuality);
    settings.trimMusic = profile.GetInt(section, "TrimMusic", defaults.trimMusic) != 0;
    settings.trimSeconds = profile.GetInt(section, "TrimSec", defaults.trimSeconds);
    settings.photoQuality = profile.GetInt(section, "PhotoQuality", defaults.photoQuality);
    return settings;
}

void SaveCompressionSettings(Profile& profile, std::string_view section,
                             const CompressionSettings& settings) {
    // The keys and the 0 or 1 form must stay in step with LoadCompressionSettings.
    profile.SetInt(section, "CompressMusic", settings.compressMusic ? 1 : 0);
    profile.SetInt(section, "MusicQuality", settings.musicQuality);
    profile.SetInt(section, "TrimMusic", settings.trimMusic ? 1 : 0);
    profile.SetInt(section, "TrimSec", settings.trimSeconds);
    profile.SetInt(section, "PhotoQuality", settings.photoQuality);
}

}  // namespace tarveny
