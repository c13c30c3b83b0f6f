/*
 * Feeds the output thread from one open source, either the sample data of a WAV or a decoded MP3.
 * Play opens the source and the device on the caller's thread; from then on the device thread
 * pulls sound through FillBuffer until a buffer comes back empty. sourceMutex_ keeps the two
 * threads from touching the source at once.
 */
#include "media/sound_file_player.h"

#include <algorithm>
#include <cstring>

#include "media/wav_readers.h"

namespace tarveny {

SoundFilePlayer::SoundFilePlayer(std::shared_ptr<AudioBackend> backend) : output_(std::move(backend)) {
    output_.SetBufferCallback([this](WaveBuffer& buffer) { FillBuffer(buffer); });
}

SoundFilePlayer::~SoundFilePlayer() {
    output_.Stop();
}

bool SoundFilePlayer::Play(const std::string& path) {
    Stop();
    WaveFormat format;
    {
        std::lock_guard lock(sourceMutex_);
        if (!OpenWav(path, format) && !OpenMp3(path, format)) {
            return false;
        }
    }
    if (output_.Start(&format)) {
        return true;
    }
    Stop();
    return false;
}

void SoundFilePlayer::Stop() {
    // The output stops before sourceMutex_ is taken: a fill in progress needs that mutex, and
    // holding it here would keep the fill from ending while Stop waits.
    output_.Stop();
    std::lock_guard lock(sourceMutex_);
    wav_.reset();
    wavBytesLeft_ = 0;
    mp3_.reset();
}

bool SoundFilePlayer::OpenWav(const std::string& path, WaveFormat& format) {
    StdioFile file = OpenFileForReading(path);
    WavLayout layout;
    if (!file || !SeekWavData(file.get(), &layout)) {
        return false;
    }
    format.SetFormat(layout.format);
    wav_ = std::move(file);
    wavBytesLeft_ = layout.dataSize;
    return true;
}

bool SoundFilePlayer::OpenMp3(const std::string& path, WaveFormat& format) {
    auto decoder = std::make_unique<Mp3FileDecoder>();
    if (!decoder->Open(path)) {
        return false;
    }
    format.SetChannels(decoder->GetChannels());
    format.SetSampleRate(decoder->GetSampleRate());
    format.SetBitsPerSample(16);
    mp3_ = std::move(decoder);
    return true;
}

void SoundFilePlayer::FillBuffer(WaveBuffer& buffer) {
    std::lock_guard lock(sourceMutex_);
    size_t filled = 0;
    if (wav_) {
        // The cap ends the sound with the data chunk, so chunks behind it are not played: with
        // 1000 bytes left, a 4096-byte buffer gets 1000 and the next one 0.
        const auto wanted = static_cast<size_t>(std::min<uint64_t>(buffer.Bytes().size(), wavBytesLeft_));
        filled = std::fread(buffer.GetData(), 1, wanted, wav_.get());
        wavBytesLeft_ -= filled;
    } else if (mp3_) {
        const int64_t frameSamples = mp3_->GetChannels();
        decoded_.clear();
        // A 4096-byte stereo buffer asks for 4096 / 2 / 2 = 1024 frames.
        mp3_->Read(decoded_, buffer.GetSize() / static_cast<int64_t>(sizeof(int16_t)) / frameSamples);
        filled = decoded_.size() * sizeof(int16_t);
        std::memcpy(buffer.GetData(), decoded_.data(), filled);
    }
    buffer.SetSize(static_cast<int32_t>(filled));
}

}  // namespace tarveny
