/*
 * Puts a show's music and its photos' decoration sounds on the sound track as clips. Each sound
 * passes through temporary files in the scratch folder: MP3 data is decoded to WAV first, WAV data
 * goes straight to AddWavClip, which turns video frames into sample positions. The timing table
 * must be filled beforehand. The temporary names are reused for sound after sound, so two passes
 * must not share a folder at the same time.
 */
#include "output/video/show_sound_pass.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>

#include "media/mp3_file_decoder.h"
#include "media/sound_track.h"
#include "media/wav_readers.h"
#include "media/wave_file.h"
#include "output/video/staged_show_source.h"

namespace tarveny {
namespace {

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also shows here, because writing to a stream that did not open leaves it in
    // its failed state.
    return static_cast<bool>(file);
}

}  // namespace

bool ShowSoundPass::Run(const StagedShowSource& source, const PhotoTimingTable& table,
                        SoundTrack& track, const std::function<bool(double done)>& keepGoing) const {
    AddMusic(source, table, track);
    const int32_t photos = std::min(photoCount, PhotoTimingTable::kMaxPhotos);
    for (int32_t photo = 1; photo <= photos; ++photo) {
        for (int32_t slot = 0; slot < PhotoTiming::kSoundSlots; ++slot) {
            // With 4 photos, slot 3 of photo 2 reports (10 + 3) / 40 = 0.325. The value is
            // reported before the slot's work and stays below 1.
            const double done = static_cast<double>((photo - 1) * PhotoTiming::kSoundSlots + slot) /
                                (photos * PhotoTiming::kSoundSlots);
            // Stopping here leaves the clips added so far on the track.
            if (keepGoing && !keepGoing(done)) {
                return false;
            }
            AddDecoration(source, table, track, photo, slot);
        }
    }
    return true;
}

void ShowSoundPass::AddMusic(const StagedShowSource& source, const PhotoTimingTable& table,
                             SoundTrack& track) const {
    const std::string mp3 = scratchFolder + "/temp.mp3";
    // A show whose music cannot be written simply gets no music clip; the pass goes on.
    if (source.WriteMusicFile(mp3)) {
        // Entry 0 spans the whole show. FSCommands do not fill it, since the table ignores photo
        // numbers below 1, so its frames must be set through Entry.
        const PhotoTiming& whole = table.Entry(show, 0);
        AddClip(track, mp3, "music_" + std::to_string(show) + ".wav", whole.StartFrame,
                whole.FinishFrame, true);
    }
    std::remove(mp3.c_str());
}

void ShowSoundPass::AddDecoration(const StagedShowSource& source, const PhotoTimingTable& table,
                                  SoundTrack& track, int32_t photo, int32_t slot) const {
    bool loop = false;
    const std::vector<uint8_t> bytes = source.DecorationSound(photo, slot, loop);
    const PhotoTiming& timing = table.Entry(show, photo);
    // With reduced animation the sound commands are not consulted: each slot that has a sound
    // starts together with its photo.
    const int32_t trigger = reducedAnimation ? timing.StartFrame
                                             : timing.SoundFrames[static_cast<std::size_t>(slot)];
    if (bytes.empty() || trigger == PhotoTiming::kNotStarted) {
        return;
    }
    // Show, photo and slot make the name unique within the job: slot 3 of photo 2 in show 0
    // becomes "0_2_3.wav". The prefix of the music's name keeps it apart from these.
    const std::string name = std::to_string(show) + "_" + std::to_string(photo) + "_" +
                             std::to_string(slot) + ".wav";
    // A photo without a recorded finish has frame 0 there. With a trigger at frame 90 the end
    // becomes 90 as well, giving a length of 0 instead of a negative one.
    const int64_t last = std::max(timing.FinishFrame, trigger);
    if (IsWaveFileBytes(bytes)) {
        const std::string wav = scratchFolder + "/temp.wav";
        if (WriteBytes(wav, bytes)) {
            AddWavClip(track, wav, name, trigger, last, loop);
        }
        std::remove(wav.c_str());
        return;
    }
    const std::string mp3 = scratchFolder + "/temp.mp3";
    if (WriteBytes(mp3, bytes)) {
        AddClip(track, mp3, name, trigger, last, loop);
    }
    std::remove(mp3.c_str());
}

void ShowSoundPass::AddClip(SoundTrack& track, const std::string& mp3Path,
                            const std::string& clipName, int64_t first, int64_t last,
                            bool loop) const {
    const std::string wav = scratchFolder + "/temp.wav";
    if (DecodeMp3ToWav(mp3Path, wav)) {
        AddWavClip(track, wav, clipName, first, last, loop);
    }
    std::remove(wav.c_str());
}

void ShowSoundPass::AddWavClip(SoundTrack& track, const std::string& wav,
                               const std::string& clipName, int64_t first, int64_t last,
                               bool loop) const {
    WavHeader header;
    // A file whose header cannot be read adds no clip, and the caller is not told.
    if (ReadWavHeader(wav, header)) {
        const int64_t rate = track.GetSampleRate();
        const int64_t start = videoRate.SampleAtFrame(first, rate);
        // The length is the difference of two positions on the track, so clips that meet at a
        // frame also meet at a sample. At 25 frames a second and 44,100 Hz, frames 50 to 75 give
        // start 88,200 and length 44,100.
        const int64_t length = videoRate.SampleAtFrame(last, rate) - start;
        // The callers delete the WAV file as soon as this returns, so a clip must have taken what
        // it needs from that file by then.
        track.AddClip(std::make_unique<SoundClip>(
            header.sampleRate, header.channels, header.bytesPerSample, start, length,
            loop ? ClipRepeat::Loop : ClipRepeat::Once, wav, scratchFolder + "/" + clipName,
            header.dataSize));
    }
}

}  // namespace tarveny
