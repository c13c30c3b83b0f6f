/*
 * Swaps the sound inside a Flash movie for a chosen music file. The movie is scanned for its sound
 * records, a temporary document reads the music and supplies its format and bytes, and the
 * rewriter joins both in a new file. Each failing step returns the input path, so a caller must
 * compare paths before deleting the result.
 */
#include "show/document/movie_with_music.h"

#include <optional>
#include <vector>

#include "core/files/file_operations.h"
#include "core/files/program_folders.h"
#include "show/document/quintaloe_doc.h"
#include "show/swf/swf_replacer.h"

namespace tarveny {

std::string BuildMovieWithMusic(const std::string& moviePath, const std::string& musicPath,
                                std::string& title, std::string& author) {
    if (!FileExists(musicPath)) {
        return moviePath;
    }
    SwfReplacer replacer;
    std::vector<SwfTagRecord> records;
    SwfScanOptions scan;
    scan.sounds = true;
    if (!replacer.LoadFile(moviePath) || !replacer.ScanTags(records, scan)) {
        return moviePath;
    }
    std::optional<int32_t> soundPosition;
    // Each match overwrites the one before, so the last sound wins.
    for (const SwfTagRecord& record : records) {
        if (record.type == SwfRecordType::Sound) {
            soundPosition = record.tagPosition;
        }
    }
    QuintaloeDoc music;
    if (!soundPosition ||
        music.SetMusicFile(musicPath, nullptr, true) != MusicLoadResult::Loaded) {
        return moviePath;
    }
    // Source 1 makes the getters below answer for the music just taken instead of the template's.
    music.SetMusicSource(1);
    const SwfSoundFormat format{.sampleRate = music.GetMusicSampleRate(),
                                .stereo = music.GetMusicChannels() == 2,
                                .sixteenBit = true};
    const std::vector<SwfReplaceRecord> sound = {SwfReplaceRecord::Sound(
        *soundPosition, format, static_cast<uint32_t>(music.GetMusicSampleCount()),
        music.GetOwnMusicBytes())};
    const std::string output = MakePreviewMoviePath();
    SwfRewriteOptions options;
    options.keepFrameRate = true;
    if (!replacer.ReplaceJpeg(sound, output, nullptr, options)) {
        return moviePath;
    }
    // Earlier returns leave both texts untouched.
    title = music.GetMusicTitleText();
    author = music.GetMusicAuthor();
    return output;
}

}  // namespace tarveny
