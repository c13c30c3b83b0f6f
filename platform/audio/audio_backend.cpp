/*
 * Picks the sound backend from an environment variable and keeps one shared instance for the
 * process.
 */
#include "platform/audio/audio_backend.h"

#include <cstdlib>
#include <mutex>
#include <string_view>

#include "platform/audio/file_audio_backend.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/audio/pulse_audio_backend.h"

namespace tarveny {
namespace {

std::mutex defaultMutex;
std::shared_ptr<AudioBackend> defaultBackend;

}  // namespace

// Rejects zeros only, and leaves error unchanged when the format passes.
bool CheckStreamFormat(const AudioStreamFormat& format, AudioError& error) {
    if (format.channels == 0 || format.bitsPerSample == 0 || format.sampleRate == 0) {
        error = {2, "Invalid sound format"};
        return false;
    }
    return true;
}

std::shared_ptr<AudioBackend> MakeAudioBackendFromEnvironment() {
    const char* value = std::getenv("TARVENY_AUDIO");
    // An unset variable becomes an empty choice and so ends at PulseAudio.
    const std::string_view choice = value ? value : "";
    constexpr std::string_view kFilePrefix = "file:";
    if (choice == "null") {
        return std::make_shared<NullAudioBackend>();
    }
    if (choice.starts_with(kFilePrefix)) {
        // "file:/tmp/a" gives /tmp/a/playback.raw and /tmp/a/capture.raw.
        const std::string folder(choice.substr(kFilePrefix.size()));
        return std::make_shared<FileAudioBackend>(folder + "/playback.raw", folder + "/capture.raw");
    }
    return std::make_shared<PulseAudioBackend>();
}

std::shared_ptr<AudioBackend> DefaultAudioBackend() {
    // Held while the backend is made, so two threads cannot make two. A backend's constructor must
    // not call back here, as the mutex is not recursive.
    std::lock_guard lock(defaultMutex);
    if (!defaultBackend) {
        defaultBackend = MakeAudioBackendFromEnvironment();
    }
    return defaultBackend;
}

void SetDefaultAudioBackend(std::shared_ptr<AudioBackend> backend) {
    std::lock_guard lock(defaultMutex);
    // Streams or objects holding the old shared_ptr keep that backend alive; only later
    // DefaultAudioBackend calls get the new one.
    defaultBackend = std::move(backend);
}

}  // namespace tarveny
