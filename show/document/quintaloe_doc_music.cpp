/*
 * Reads music files into the show and gets the current music back out as MP3 bytes. A file is read
 * whole, checked and measured by MeasureMp3, and reaches show_ only through CommitMusic, so a
 * failed load keeps the old music. LoadMusicFile does this in one go and turns down unsuitable
 * sample rates; SetMusicFile goes through PrepareMusicFile and TakePreparedMusic and re-encodes
 * such files first. Scratch files hold the steps of a re-encoding and are deleted whether it works
 * or not.
 */
#include <filesystem>
#include <optional>

#include "core/files/file_bytes.h"
#include "core/files/file_operations.h"
#include "core/files/path_names.h"
#include "core/files/program_folders.h"
#include "core/files/safe_file_writer.h"
#include "core/music_bundle/music_bundle.h"
#include "core/sound/mp3_frames.h"
#include "core/swf/swf_sound_format.h"
#include "media/mp3_file_decoder.h"
#include "media/mp3_input.h"
#include "media/wav_compression.h"
#include "media/wav_to_mp3.h"
#include "show/document/quintaloe_doc.h"
#include "show/document/scratch_files.h"
#include "show/swf/swf_replacer.h"

namespace tarveny {
namespace {

// An hour of the best MP3 is about 60 MB; a larger file is not music a show can carry.
constexpr uint64_t kMaxMusicFileBytes = 256ull * 1024 * 1024;
constexpr std::size_t kProgressPieceBytes = 1000000;
constexpr int32_t kMp3FormatCode = 2;

// What a music file gives: the MP3 bytes and, for a music bundle, its texts.
struct MusicFile {
    std::vector<uint8_t> mp3;
    // Kept for its title and author; its own music bytes have been moved to mp3.
    std::optional<MusicBundle> bundle;
};

std::optional<MusicFile> ReadMusicFile(const std::string& path) {
    const std::string extension = GetExtension(path);
    if (extension == "ac3" || extension == "ap3") {
        auto bundle = MusicBundle::Load(path);
        if (!bundle) {
            return std::nullopt;
        }
        // The music is taken out before the bundle itself is moved into the result.
        std::vector<uint8_t> mp3 = std::move(bundle->music);
        return MusicFile{std::move(mp3), std::move(bundle)};
    }
    auto bytes = ReadFileBytes(path, kMaxMusicFileBytes);
    if (!bytes) {
        return std::nullopt;
    }
    return MusicFile{std::move(*bytes), std::nullopt};
}


}  // namespace

// Checks that the data is an MP3 with a sample rate usable in a SWF, then walks its frames to
// count samples and audio bytes. The music argument is filled in only after every check has
// passed, so on any other result than Loaded it is unchanged.
MusicLoadResult QuintaloeDoc::MeasureMp3(std::span<const uint8_t> file,
                                         const ProgressCallback& progress, UserMusic& music) {
    Mp3StreamInfo info;
    int64_t firstFramePosition = -1;
    if (OpenMp3Input(file, info, &firstFramePosition) != 0) {
        return MusicLoadResult::NotMp3;
    }
    if (!IsSwfMp3SampleRate(info.sampleRate)) {
        return MusicLoadResult::UnusableRate;
    }
    // Held between 0 and the file size, so that subspan below stays within the file even if the
    // position found is negative or past the end.
    const auto start = static_cast<std::size_t>(
        std::clamp<int64_t>(Mp3FirstFrameStart(firstFramePosition), 0,
                            static_cast<int64_t>(file.size())));
    if (progress) {
        // The file is already in memory, so this only reports fractions: 2,500,000 bytes give 0,
        // 0.4 and 0.8. The callback's answer is not looked at, so a load cannot be cancelled here.
        for (std::size_t read = 0; read < file.size(); read += kProgressPieceBytes) {
            progress(static_cast<double>(read) / static_cast<double>(file.size()),
                     "Processing MP3 file...");
        }
    }
    const auto frames = file.subspan(start);
    const Mp3FrameWalk walk = WalkMp3Frames(frames);
    // The sample count is stored as int32_t, so music above 2147483647 samples is refused here
    // too, before the cast could cut the number.
    if (walk.totalSamples < 1 || walk.audioBytes < 1 ||
        walk.totalSamples > std::numeric_limits<int32_t>::max()) {
        return MusicLoadResult::NoFrames;
    }
    music.channels = info.channels;
    music.sampleRate = info.sampleRate;
    music.format = kMp3FormatCode;
    music.sampleCount = static_cast<int32_t>(walk.totalSamples);
    // Only the walked audio is kept; whatever stands before the first frame or after the counted
    // bytes is dropped.
    const auto bytes = frames.first(static_cast<std::size_t>(walk.audioBytes));
    music.bytes.assign(bytes.begin(), bytes.end());
    return MusicLoadResult::Loaded;
}

// A bundle's title and author are used even when updateTexts is false. For a plain file
// updateTexts decides: "Summer.mp3" then gives the title "Summer" and an empty author. The file
// name is recorded only with updateTexts.
void QuintaloeDoc::CommitMusic(UserMusic music, const std::string& path,
                               const std::optional<MusicBundle>& bundle, bool updateTexts) {
    show_.music = std::move(music);
    if (bundle) {
        show_.musicTitle = bundle->title;
        show_.musicAuthor = bundle->author;
    } else if (updateTexts) {
        show_.musicAuthor.clear();
        show_.musicTitle = RemoveExtension(GetFileName(path));
    }
    if (updateTexts) {
        show_.musicFileName = path;
    }
    SetModified();
}

MusicLoadResult QuintaloeDoc::LoadMusicFile(const std::string& path,
                                            const ProgressCallback& progress, bool updateTexts) {
    const auto file = ReadMusicFile(path);
    if (!file) {
        return MusicLoadResult::CannotOpen;
    }
    UserMusic music;
    const MusicLoadResult result = MeasureMp3(file->mp3, progress, music);
    if (result == MusicLoadResult::Loaded) {
        CommitMusic(std::move(music), path, file->bundle, updateTexts);
    }
    return result;
}

struct QuintaloeDoc::PreparedMusic {
    // Stays at CannotOpen when the file cannot be read, which is how PrepareMusicFile reports
    // that.
    MusicLoadResult result = MusicLoadResult::CannotOpen;
    UserMusic music;
    std::optional<MusicBundle> bundle;
};

// Does the slow part of a music change without touching show_ or template_; TakePreparedMusic
// later puts the outcome into the document.
std::shared_ptr<QuintaloeDoc::PreparedMusic> QuintaloeDoc::PrepareMusicFile(
    const std::string& path, const ProgressCallback& progress) {
    auto prepared = std::make_shared<PreparedMusic>();
    auto file = ReadMusicFile(path);
    if (!file) {
        return prepared;
    }
    prepared->result = MeasureMp3(file->mp3, progress, prepared->music);
    if (prepared->result == MusicLoadResult::UnusableRate) {
        // The MP3 itself is re-encoded, also the one inside a (scrambled) bundle.
        const std::string source = MakeScratchFile("music.mp3");
        const std::string target = MakeScratchFile("music44100.mp3");
        // If writing or re-encoding fails, the result remains UnusableRate and the caller learns
        // why the music was refused. Otherwise the new file is measured like any other, without a
        // second run of progress reports.
        if (WriteFileSafely(source, file->mp3) && ReencodeMp3(source, target, progress)) {
            const auto reencoded = ReadFileBytes(target, kMaxMusicFileBytes);
            prepared->result = reencoded ? MeasureMp3(*reencoded, nullptr, prepared->music)
                                         : MusicLoadResult::CannotOpen;
        }
        DeleteScratchFiles({source, target});
    }
    prepared->bundle = std::move(file->bundle);
    return prepared;
}

// Moves the music out of the prepared object, so each object is good for one call. A null pointer
// counts as a file that could not be opened.
MusicLoadResult QuintaloeDoc::TakePreparedMusic(const std::shared_ptr<PreparedMusic>& prepared,
                                                const std::string& path, bool updateTexts) {
    if (!prepared) {
        return MusicLoadResult::CannotOpen;
    }
    if (prepared->result == MusicLoadResult::Loaded) {
        CommitMusic(std::move(prepared->music), path, prepared->bundle, updateTexts);
    }
    return prepared->result;
}

MusicLoadResult QuintaloeDoc::SetMusicFile(const std::string& path,
                                           const ProgressCallback& progress, bool updateTexts) {
    return TakePreparedMusic(PrepareMusicFile(path, progress), path, updateTexts);
}

// Goes from MP3 to WAV, to a stereo WAV at 44100 Hz and back to MP3, stopping at the first step
// that fails. Unlike the export's re-encoding it allows a rate above that of the source, since the
// aim is a usable rate and not a smaller file.
bool ReencodeMp3(const std::string& sourcePath, const std::string& targetPath,
                 const ProgressCallback& progress) {
    const std::string wav = MakeScratchFile("reencode.wav");
    const std::string out = MakeScratchFile("reencodeout.wav");
    const bool encoded =
        DecodeMp3ToWav(sourcePath, wav) &&
        CompressWavFile(wav, out, 2, 44100, -1, -1, progress, RateLimit::AllowHigher) &&
        EncodeWavToMp3(out, targetPath);
    DeleteScratchFiles({wav, out});
    return encoded;
}

// Source 1 gives the show's own music; any other source gives the first sound in the template's
// movie. An empty result means there is no music, and WriteMusicFile then fails without writing a
// file.
std::vector<uint8_t> QuintaloeDoc::CurrentMusicBytes() const {
    if (show_.musicSource == 1) {
        return show_.music.bytes;
    }
    std::vector<uint8_t> movie(template_.GetMovieBytes().begin(), template_.GetMovieBytes().end());
    SwfReplacer replacer;
    std::vector<SwfTagRecord> records;
    SwfScanOptions options;
    options.sounds = true;
    options.firstSoundOnly = true;
    if (!replacer.AttachMovie(movie) || !replacer.ScanTags(records, options) || records.empty() ||
        records.front().type != SwfRecordType::Sound) {
        return {};
    }
    // The records are local to this call, so the sound can be moved out instead of copied.
    return std::move(records.front().soundData);
}

bool QuintaloeDoc::WriteMusicFile(const std::string& path) const {
    const std::vector<uint8_t> music = CurrentMusicBytes();
    return !music.empty() && WriteFileSafely(path, music);
}

}  // namespace tarveny
