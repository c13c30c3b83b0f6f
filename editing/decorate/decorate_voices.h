#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace tarveny {

class DecorationGalleryPanel;
class DecorationItem;
class DecoratePageContext;
class SoundFilePlayer;

// The decorate page's sounds and voices: recording a new voice onto the selected photo,
// recording the selected voice again, importing a WAV file as a sound, keeping voices and
// sounds in the collection, playing the selected decoration's sound and its "More
// settings" (when it plays, after what delay, at what quality).
//
// A built-in record (373 a voice, 375 a sound) is written plain into the scratch folder
// as a ".qvc" file, inserted at the stage's centre and removed again; the inserted place
// is remembered, so that a recording or file that cannot be used takes out exactly the
// decoration it came with.
class DecorateVoices {
public:
    DecorateVoices(DecoratePageContext& page, DecorationGalleryPanel& gallery);
    ~DecorateVoices();

    // The voice dialog's clock (tests set it by hand); the monotonic clock otherwise.
    void UseRecordingClock(std::function<int64_t()> clock) { recordingClock_ = std::move(clock); }

    void RecordNewVoice();
    // Records the selected voice again; true when a recording was loaded into it.
    bool RecordAgain();
    void ImportSound();
    void PlaySelectedSound();
    void StopSound();
    // The selected decoration's play settings; the movie is hidden meanwhile.
    void ShowMoreSettings(QWidget* movie);

private:
    SoundFilePlayer& Player();
    // Takes out the decoration at the place that was just inserted, keeping the selection
    // that was before the insert.
    void RemoveInsertedDecoration(int32_t photo, int32_t place, const std::string& selection);
    // Saves the decoration into the category with the fixed thumbnail; fills the gallery
    // again, or shows the failure text.
    void SaveToCollection(const DecorationItem& decoration, const std::string& category, const std::string& title,
                          const std::string& failureText);
    std::string ChooseWavFile();

    DecoratePageContext& page_;
    DecorationGalleryPanel& gallery_;
    std::function<int64_t()> recordingClock_;
    std::unique_ptr<SoundFilePlayer> player_;
};

}  // namespace tarveny
