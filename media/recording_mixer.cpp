/*
 * Holds one process-wide choice of recording source as a list of 0 and 1 values that runs parallel
 * to the list of sources. Opening finds the microphone and wave-out items, selects the first
 * source and replaces whatever state was there; the other calls then read or change the values.
 * All the shared state sits behind one mutex, which the public functions take and the helpers
 * InRange and SetState expect to be held already.
 */
#include "media/recording_mixer.h"

#include <algorithm>
#include <mutex>

#include "platform/trace.h"

namespace tarveny {
namespace {

// A default-constructed state is the closed one, so opening and closing both reset by assigning a
// new one. While open, items and values have the same length, and found holds indexes into them.
struct MixerState {
    bool open = false;
    std::vector<AudioSourceItem> items;
    std::vector<int> values;
    RecordingSources found;
};

std::mutex mixerMutex;
MixerState mixer;

void TraceItem(const char* prefix, size_t index, const AudioSourceItem& item) {
    Trace(std::string(prefix) + "Item " + std::to_string(index) + " name: " + item.description +
          " flag: " + std::to_string(static_cast<int>(item.kind)) + "\n");
}

// Also turns away the −1 that stands for a source not found, so callers can pass such an index
// without testing it.
bool InRange(int item) {
    return mixer.open && item >= 0 && static_cast<size_t>(item) < mixer.values.size();
}

bool SetState(int value, int item) {
    if (!InRange(item)) {
        return false;
    }
    // Clearing before writing keeps at most one item selected: {1, 0, 0} with item 2 set becomes
    // {0, 0, 1}. Writing 0 clears just that item and may leave none selected.
    if (value != 0) {
        std::fill(mixer.values.begin(), mixer.values.end(), 0);
    }
    mixer.values[static_cast<size_t>(item)] = value != 0 ? 1 : 0;
    return true;
}

enum class Source { Microphone = 1, WaveOutMix };

bool Select(Source source) {
    std::lock_guard lock(mixerMutex);
    const int microphone = mixer.found.microphoneItem;
    const int waveOutMix = mixer.found.waveOutMixItem;
    const bool toMicrophone = source == Source::Microphone;
    SetState(1, toMicrophone ? microphone : waveOutMix);
    return SetState(0, toMicrophone ? waveOutMix : microphone);
}

}  // namespace

// Touches no shared state, so it needs no lock. The second pass fills just the gaps of the first,
// since each index is tested for being negative before it is set; names must match exactly,
// including case.
RecordingSources FindRecordingSources(const std::vector<AudioSourceItem>& items) {
    RecordingSources found;
    for (size_t i = 0; i < items.size(); ++i) {
        TraceItem("", i, items[i]);
        if (items[i].kind == AudioSourceKind::Input && found.microphoneItem < 0) {
            found.microphoneItem = static_cast<int>(i);
            Trace("Found MIC\n");
        } else if (items[i].kind == AudioSourceKind::SinkMonitor && found.waveOutMixItem < 0) {
            found.waveOutMixItem = static_cast<int>(i);
            Trace("Found WAVE OUT\n");
        }
    }
    if (found.microphoneItem >= 0 && found.waveOutMixItem >= 0) {
        return found;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        TraceItem("Method 2: ", i, items[i]);
        const std::string& name = items[i].description;
        if (found.microphoneItem < 0 && name == "Microphone") {
            found.microphoneItem = static_cast<int>(i);
            Trace("Found MIC\n");
        } else if (found.waveOutMixItem < 0 && (name == "Wave Out Mix" || name == "Stereo Mix")) {
            found.waveOutMixItem = static_cast<int>(i);
            Trace("Found Wave Out\n");
        }
    }
    return found;
}

bool OpenRecordingMixer() {
    return OpenRecordingMixer(*DefaultAudioBackend());
}

bool OpenRecordingMixer(AudioBackend& backend) {
    // The sources are listed before the overload below takes the lock, so a slow backend does not
    // hold up other callers.
    return OpenRecordingMixer(backend.ListSources());
}

bool OpenRecordingMixer(std::vector<AudioSourceItem> items) {
    std::lock_guard lock(mixerMutex);
    // Reset before the empty check, so a failed opening leaves the mixer closed with no old
    // indexes behind.
    mixer = MixerState{};
    if (items.empty()) {
        return false;
    }
    mixer.found = FindRecordingSources(items);
    mixer.values.assign(items.size(), 0);
    mixer.values.front() = 1;
    // The list is moved last because the search and the sizing above still read it.
    mixer.items = std::move(items);
    mixer.open = true;
    // False does not mean closed: a non-empty list without a microphone leaves the mixer open.
    return mixer.found.microphoneItem >= 0;
}

bool CloseRecordingMixer() {
    std::lock_guard lock(mixerMutex);
    const bool wasOpen = mixer.open;
    mixer = MixerState{};
    return wasOpen;
}

bool HasMicrophoneSource() {
    std::lock_guard lock(mixerMutex);
    return mixer.found.microphoneItem >= 0;
}

bool HasWaveOutMixSource() {
    std::lock_guard lock(mixerMutex);
    return mixer.found.waveOutMixItem >= 0;
}

bool SelectMicrophoneSource() {
    return Select(Source::Microphone);
}

bool SelectWaveOutMixSource() {
    return Select(Source::WaveOutMix);
}

bool GetRecordingSourceState(int& value, int item) {
    std::lock_guard lock(mixerMutex);
    if (!InRange(item)) {
        return false;
    }
    value = mixer.values[static_cast<size_t>(item)];
    return true;
}

bool SetRecordingSourceState(int value, int item) {
    std::lock_guard lock(mixerMutex);
    return SetState(value, item);
}

bool GetRecordingControlValue(int& value) {
    // Takes no lock here, because the called function does and a std::mutex cannot be locked twice
    // by one thread.
    return GetRecordingSourceState(value, 0);
}

std::string SelectedRecordingSource() {
    std::lock_guard lock(mixerMutex);
    for (size_t i = 0; i < mixer.values.size(); ++i) {
        if (mixer.values[i] != 0) {
            // Returns the name, not the description that the search by name compares. The string
            // is copied while the lock is still held.
            return mixer.items[i].name;
        }
    }
    return {};
}

}  // namespace tarveny
