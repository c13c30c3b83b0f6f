/*
 * Keeps the choices for a video export, moves them to and from a Profile, and derives frame size,
 * rate and space estimates. Load brings width, height and rate into range, but only the AVI type
 * uses them; disc types take fixed figures chosen by VideoType and PAL. The estimates turn photos
 * and seconds into units of about a second of video and multiply these by kilobytes per unit.
 */
#include "output/video/avi_settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "core/files/file_operations.h"
#include "core/files/program_folders.h"
#include "output/video/video_codecs.h"
#include "platform/profile.h"

namespace tarveny {
namespace {

constexpr double kNtscFps = 29.9703;
constexpr double kPalFps = 25.0;
// The stored default: 29.970029830932617 written with "%f".
constexpr const char* kDefaultFpsText = "29.970030";

// Writes a point as the decimal sign in every locale, which ParseFps relies on: 25 becomes
// "25.000000".
std::string FormatFps(double fps) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, fps, std::chars_format::fixed, 6);
    return std::string(text, result.ptr);
}

// Text that does not start with a number gives 0, which Load then raises to 0.1. Reading stops at
// the first character that does not fit, so "29,97" gives 29.
double ParseFps(const std::string& text) {
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() ? value : 0;
}

std::string DocumentsPath(const std::string& name) {
    return GetMyDocumentsFolder() + "/" + name;
}

// A path whose folder no longer exists becomes its name in the documents folder.
std::string ExistingFolderOrDocuments(const std::string& path) {
    const std::filesystem::path stored(path);
    if (FolderExists(stored.parent_path().string())) {
        return path;
    }
    // Only the file name is kept: "old/clip.avi" without its folder becomes "clip.avi" in the
    // documents folder.
    return DocumentsPath(stored.filename().string());
}

// Relies on the type values running on from kVideoCd to kDvd, with kAvi after them; the disc types
// also serve as table indexes in the estimates.
bool IsDiscType(int32_t videoType) {
    return videoType >= AviSettings::kVideoCd && videoType <= AviSettings::kDvd;
}

bool IsKnownType(int32_t videoType) {
    return videoType >= AviSettings::kVideoCd && videoType <= AviSettings::kAvi;
}

// Ten photos of 5 seconds make 10 * 7 + 40 = 110 units. Widening before the multiplication keeps
// large shows from overflowing 32 bits.
int64_t VideoUnits(int32_t photos, int32_t seconds) {
    return int64_t{photos} * (int64_t{seconds} + 2) + 40;
}

// The old figure of an AVI's kilobytes a second, kept as the least.
constexpr int64_t kAviLeastKilobytesPerUnit = 433;
// 44,100 samples a second of 16-bit stereo PCM.
constexpr int64_t kAviSoundKilobytesPerSecond = 177;

// A unit is a second of video; an AVI's second holds its frames at the compressor's usual
// ratio (an uncompressed one takes the raw frames) and its PCM sound.
int64_t AviKilobytesPerUnit(const AviSettings& settings) {
    // Three bytes a pixel, in units of 1000 bytes: 640 x 480 at 25 frames gives 23,040 a second. A
    // ratio of 20 leaves 1152, and with the sound 1329; a ratio of 100 would give 407, which is
    // raised to 433.
    const double rawKilobytes = static_cast<double>(settings.GetFrameWidth()) * settings.GetFrameHeight() * 3 *
                                settings.GetFps() / 1000;
    const auto frames = static_cast<int64_t>(rawKilobytes / UsualCompressionRatio(settings.CompCodec));
    return std::max(kAviLeastKilobytesPerUnit, frames + kAviSoundKilobytesPerSecond);
}

}  // namespace

AviSettings::AviSettings()
    : CompCodec(GetDefaultVideoCodec()),
      OutputPath(DocumentsPath("movie.avi")),
      OutputDirPath(GetMyDocumentsFolder()) {}

void AviSettings::Load(const Profile& profile) {
    Fps = ClampFrameRate(ParseFps(profile.GetString(kSection, "Fps", kDefaultFpsText)));
    AnimType = profile.GetInt(kSection, "AnimType", kReducedAnimation);
    // Taken as stored, without a range check; for a type they do not know the size and rate
    // getters answer 0.
    VideoType = profile.GetInt(kSection, "VideoType", 1);
    DeleteTempFile = profile.GetInt(kSection, "DeleteTempFile", 1) == 1;
    PAL = profile.GetInt(kSection, "PAL", 0) == 1;
    // The profile holds signed numbers, so the code is cast on the way in and out; its bits stay
    // the same.
    CompCodec = static_cast<uint32_t>(
        profile.GetInt(kSection, "CompCodec", static_cast<int32_t>(GetDefaultVideoCodec())));
    Width = ClampFrameWidth(profile.GetInt(kSection, "Width", 640));
    Height = ClampFrameHeight(profile.GetInt(kSection, "Height", 480));
    Quality = profile.GetInt(kSection, "Quality", 9000);
    KeyRate = profile.GetInt(kSection, "KeyRate", 15);
    DataRate = profile.GetInt(kSection, "DataRate", 10);
    OutputPath = ExistingFolderOrDocuments(
        profile.GetString(kSection, "OutputPath", DocumentsPath("movie.avi")));
    OutputDirPath = profile.GetString(kSection, "OutputDirPath", GetMyDocumentsFolder());
    // There is no file name to keep here, so a vanished folder is replaced as a whole.
    if (!FolderExists(OutputDirPath)) {
        OutputDirPath = GetMyDocumentsFolder();
    }
}

bool AviSettings::Save(Profile& profile) const {
    bool saved = profile.SetString(kSection, "Fps", FormatFps(Fps));
    // The call stands before "&& saved", so the remaining values are still written after one has
    // failed, and the result is true only if all were stored.
    saved = profile.SetInt(kSection, "AnimType", AnimType) && saved;
    saved = profile.SetInt(kSection, "VideoType", VideoType) && saved;
    saved = profile.SetInt(kSection, "DeleteTempFile", DeleteTempFile ? 1 : 0) && saved;
    saved = profile.SetInt(kSection, "PAL", PAL ? 1 : 0) && saved;
    saved = profile.SetInt(kSection, "CompCodec", static_cast<int32_t>(CompCodec)) && saved;
    saved = profile.SetInt(kSection, "Width", Width) && saved;
    saved = profile.SetInt(kSection, "Height", Height) && saved;
    saved = profile.SetInt(kSection, "Quality", Quality) && saved;
    saved = profile.SetInt(kSection, "KeyRate", KeyRate) && saved;
    saved = profile.SetInt(kSection, "DataRate", DataRate) && saved;
    saved = profile.SetString(kSection, "OutputPath", OutputPath) && saved;
    return profile.SetString(kSection, "OutputDirPath", OutputDirPath) && saved;
}

int32_t AviSettings::GetFrameWidth() const {
    switch (VideoType) {
        case kVideoCd:
            return 352;
        case kSuperVideoCd:
            // The Super Video CD standard's width; 720 makes vcdimager doubt the stream.
            return 480;
        case kDvd:
            return 720;
        case kAvi:
            return Width;
        default:
            return 0;
    }
}

// PAL changes a disc's height and rate but not its width.
int32_t AviSettings::GetFrameHeight() const {
    switch (VideoType) {
        case kVideoCd:
            return PAL ? 288 : 240;
        case kSuperVideoCd:
        case kDvd:
            return PAL ? 576 : 480;
        case kAvi:
            return Height;
        default:
            return 0;
    }
}

double AviSettings::GetFps() const {
    if (IsDiscType(VideoType)) {
        return PAL ? kPalFps : kNtscFps;
    }
    return VideoType == kAvi ? Fps : 0;
}

// A rate of 0 means the settings' own, with the fraction cut off; the + 1 makes up for that,
// 29.9703 counting as 30. Ten photos of 5 seconds in PAL give (10 * 10 + 25) * 26 = 3250 frames.
int64_t AviSettings::EstimateFrameCount(int32_t photos, int32_t seconds, int32_t rate) const {
    const int64_t framesPerSecond = rate != 0 ? rate : static_cast<int64_t>(GetFps());
    return (int64_t{photos} * (int64_t{seconds} + 5) + 25) * (framesPerSecond + 1);
}

int64_t AviSettings::EstimateVideoSize(int32_t photos, int32_t seconds) const {
    static constexpr int64_t kKilobytesPerUnit[] = {239, 433, 1145};
    // Must come before the table is read, since an unknown type would index outside it.
    if (!IsKnownType(VideoType)) {
        return 0;
    }
    const int64_t perUnit = VideoType == kAvi ? AviKilobytesPerUnit(*this) : kKilobytesPerUnit[VideoType];
    return VideoUnits(photos, seconds) * perUnit;
}

int64_t AviSettings::EstimateWorkSpace(int32_t photos, int64_t musicFileBytes,
                                       int32_t musicSeconds, int32_t seconds) const {
    // Each disc figure is three times the one in EstimateVideoSize, 717 against 239, whereas an
    // AVI is counted once.
    static constexpr int64_t kKilobytesPerUnit[] = {717, 1299, 3435};
    const int64_t units = VideoUnits(photos, seconds);
    int64_t kilobytes = 0;
    if (IsKnownType(VideoType)) {
        kilobytes = units * (VideoType == kAvi ? AviKilobytesPerUnit(*this) : kKilobytesPerUnit[VideoType]);
    }
    // For 110 units, full animation at 25 frames adds 2180 * 110 + 100,000 = 339,800 kilobytes;
    // reduced animation with 60 seconds of music adds 7700 + 21,600 + 10,070 = 39,370. Other
    // values of AnimType add nothing.
    if (AnimType == kFullAnimation) {
        kilobytes += (static_cast<int64_t>(GetFps()) * 70 + 430) * units + 100000;
    } else if (AnimType == kReducedAnimation) {
        kilobytes += units * 70 + int64_t{musicSeconds} * 360 + 10070;
    }
    return kilobytes + (musicFileBytes / 1000) * 2;
}

// Rounds down to a multiple of 4, so 643 becomes 640. Both limits are multiples of 4 themselves,
// so rounding cannot leave the range.
int32_t ClampFrameWidth(int32_t width) {
    return std::clamp(width, 16, 800) / 4 * 4;
}

int32_t ClampFrameHeight(int32_t height) {
    return std::clamp(height, 16, 600);
}

double ClampFrameRate(double fps) {
    // NaN compares false with both limits and would pass through std::clamp unchanged, so it is
    // caught first; a stored "nan" can get this far because from_chars accepts it.
    return std::isnan(fps) ? 0.1 : std::clamp(fps, 0.1, 100.0);
}

}  // namespace tarveny
