#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace tarveny {

// The recording mixer: one process-wide selector over the recording sources, which
// behaves as a MUX (exactly one source selected). Selecting a source picks what recording
// opens; the desktop's own default source is never changed.

// The items found for the microphone and the wave-out mix; -1 when not found.
struct RecordingSources {
    int microphoneItem = -1;
    int waveOutMixItem = -1;
};

// By kind first: the first input is the microphone, the first sink monitor the wave-out
// mix. What is still missing is then looked for by name: "Microphone"; "Wave Out Mix" or
// "Stereo Mix".
RecordingSources FindRecordingSources(const std::vector<AudioSourceItem>& items);

// Opens the mixer over the default backend's sources, a backend's, or a given list; the
// first item starts selected. True when a microphone was found.
bool OpenRecordingMixer();
bool OpenRecordingMixer(AudioBackend& backend);
bool OpenRecordingMixer(std::vector<AudioSourceItem> items);
// True when the mixer was open.
bool CloseRecordingMixer();

bool HasMicrophoneSource();
bool HasWaveOutMixSource();
// Sets the microphone to 1, then the wave-out mix to 0; the result is the second step's.
bool SelectMicrophoneSource();
// Sets the wave-out mix to 1, then the microphone to 0.
bool SelectWaveOutMixSource();

// An item's value (1 selected, 0 not); false when closed or the item is out of range.
bool GetRecordingSourceState(int& value, int item);
// Sets an item's value; a non-zero value clears every other item first. False when closed
// or the item is out of range.
bool SetRecordingSourceState(int value, int item);
// The control's value read as one value: the first item's.
bool GetRecordingControlValue(int& value);

// The name of the selected source, which recording opens; empty (the default source)
// when the mixer is closed or nothing is selected.
std::string SelectedRecordingSource();

}  // namespace tarveny
