/*
 * Puts sound into the selected photo's decorations, stores it in the collection, plays it and
 * edits its play settings. A new voice and an imported WAV file take the same path: a built-in
 * record goes into the scratch folder, the page inserts it as a decoration, and the audio is then
 * loaded into the decoration at the last used place. If the audio cannot be used, that decoration
 * is removed and the selection text taken before the insert is put back. Dialogs and questions run
 * through RunAsDecoratePopup, and the page's IsWorking check keeps recording, importing and
 * settings from starting while it is busy.
 */
#include "editing/decorate/decorate_voices.h"

#include <QFileDialog>
#include <QWidget>

#include <filesystem>

#include "core/files/bundle_resource_file.h"
#include "core/files/path_names.h"
#include "core/files/program_folders.h"
#include "core/files/safe_file_writer.h"
#include "editing/decorate/decorate_page_context.h"
#include "editing/decorate/decoration_gallery_panel.h"
#include "editing/decorate/movie_exchange.h"
#include "editing/decorate/record_voice_dlg.h"
#include "editing/decorate/voice_collection.h"
#include "editing/sound_options_dlg.h"
#include "media/recording_mixer.h"
#include "media/sound_file_player.h"
#include "platform/bundle_resources.h"
#include "platform/profile.h"
#include "platform/prompt_service.h"
#include "show/document/quintaloe_doc.h"
#include "show/template/decoration_item.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/lists/clipart_thumb_item.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

// The middle of the 732 by 549 decoration stage: 732 / 2 is 366, and 549 / 2 is 274.5, cut to 274.
constexpr double kVoiceStageX = 366;
constexpr double kVoiceStageY = 274;
constexpr int kVoiceRecordBundle = 373;
constexpr int kSoundRecordBundle = 375;

// A scratch file that is removed when the operation that made it ends, on failure too.
class VoiceScratchFile {
public:
    explicit VoiceScratchFile(std::string path) : path_(std::move(path)) {}
    ~VoiceScratchFile() {
        // The overload with an error code reports a failure instead of throwing, which matters in
        // a destructor. A file that is already gone is ignored.
        std::error_code error;
        std::filesystem::remove(path_, error);
    }
    // A copy would hold the same path, and the first of the two to be destroyed would remove the
    // file under the other.
    VoiceScratchFile(const VoiceScratchFile&) = delete;
    VoiceScratchFile& operator=(const VoiceScratchFile&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// The folder the import dialog opens in: the last one used while it still exists, else
// the documents folder.
std::string VoiceImportStartFolder() {
    const std::string last = AppProfile().GetString("WAVMusic", "Path", "");
    std::error_code error;
    // A folder that is missing or cannot be queried makes is_directory give false, so the dialog
    // then opens in the documents folder.
    return !last.empty() && std::filesystem::is_directory(last, error) ? last : GetMyDocumentsFolder();
}

// An answer other than Yes counts as no.
bool AskVoiceQuestion(const std::string& text) {
    return Prompt({PromptKind::Question, text, PromptButtons::YesNo}) == PromptAnswer::Yes;
}

struct VoiceOptionTexts {
    const char* playAfter;
    const char* playOnClick;
};

// The texts are string literals, so the returned pointers stay valid after the call. Kinds other
// than bubble and voice get the sound wording.
VoiceOptionTexts VoiceOptionTextsOf(DecorationSubKind kind) {
    switch (kind) {
        case DecorationSubKind::Bubble:
            return {"Show speech bubble after photo show up", "Show speech bubble when button is clicked"};
        case DecorationSubKind::Voice:
            return {"Play voice after photo show up", "Play voice when voice button is clicked"};
        default:
            return {"Play sound after photo show up", "Play the sound when sound button is clicked"};
    }
}

}  // namespace

DecorateVoices::DecorateVoices(DecoratePageContext& page, DecorationGalleryPanel& gallery)
    : page_(page), gallery_(gallery) {}

// Defined here, where SoundFilePlayer is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete the player.
DecorateVoices::~DecorateVoices() = default;

// Inserts an empty carrier first and then lets RecordAgain fill it, so both commands share one
// recording path. The microphone check comes before the insert, so that without a source the photo
// is left unchanged.
void DecorateVoices::RecordNewVoice() {
    if (page_.IsWorking()) {
        return;
    }
    StopSound();
    // A microphone plugged in since start-up is found now.
    OpenRecordingMixer();
    if (!HasMicrophoneSource()) {
        page_.ShowError("I am sorry, we cannot find a microphone support in your sound card.");
        return;
    }
    // Both are read before the insert, since RemoveInsertedDecoration needs the photo and the
    // selection as they were.
    const int32_t photo = page_.GetSelectedPhotoIndex();
    const std::string selection = page_.SelectionText();
    bool inserted = false;
    {
        // The inner block ends the record's life right after the insert, so the scratch file is
        // gone before the recording dialog opens.
        const VoiceScratchFile record(GetScratchFolder() + "/voice.qvc");
        ExtractBundleResource(kVoiceRecordBundle, record.Path());
        inserted = page_.AddDecorationToPhoto(record.Path(), 0, kVoiceStageX, kVoiceStageY, true);
    }
    if (!inserted) {
        return;
    }
    // Places count from zero and the new decoration holds the last used one: with three used
    // before the insert there are now four, and its place is 3.
    const int32_t place = page_.UsedPlaces(photo) - 1;
    // RecordAgain finds its target through the page's selection, so the insert must have left the
    // new decoration selected. It also gives false when the dialog is cancelled, and then the new
    // decoration is taken out too.
    if (!RecordAgain()) {
        RemoveInsertedDecoration(photo, place, selection);
    }
}

// Runs the dialog, loads the scratch recording into the selected decoration and reloads the movie.
// A cancelled dialog leaves the decoration as it was.
bool DecorateVoices::RecordAgain() {
    if (page_.IsWorking()) {
        return false;
    }
    StopSound();
    OpenRecordingMixer();
    CRecordVoiceDlg dialog(&page_.PageDialog(), DefaultAudioBackend(),
                           recordingClock_ ? recordingClock_ : CRecordVoiceDlg::SteadyClock());
    const int32_t result = RunAsDecoratePopup(page_, [&dialog] { return dialog.DoModal(); });
    const std::string voicePath = ScratchVoicePath();
    bool loaded = false;
    if (result == IDOK) {
        const int32_t photo = page_.GetSelectedPhotoIndex();
        const std::string selection = page_.SelectionText();
        // Looked up only after the dialog has closed, from the selection text of that moment; the
        // same text is put back once the movie is reloaded.
        DecorationItem* decoration = page_.DecorationAt(photo, ParseSelectionText(selection));
        bool failed = false;
        if (decoration != nullptr) {
            loaded = decoration->LoadVoiceFile(voicePath);
            failed = !loaded;
            if (failed) {
                page_.ShowError("Cannot read recorded sound. Please try again");
            } else if (dialog.GetSaveForLater()) {
                // The decoration is pointed at its collection file before the movie reload and
                // before SaveToCollection below writes the component under the same name.
                decoration->SetComponentFile(SavedVoicePath(dialog.GetName()));
            }
        }
        if (PhotoSlot* slot = page_.SelectedSlot()) {
            page_.LoadPhotoMovie(slot, true);
            page_.SetSelectionText(selection);
        }
        if (!failed && dialog.GetSaveForLater() && decoration != nullptr) {
            SaveToCollection(*decoration, VoiceCollectionName(), dialog.GetName(),
                             "Unable to insert the recorded sound into collection");
        }
    }
    std::error_code error;
    // The recording is removed after a cancel or a failed load as well, so it must be loaded
    // before this line.
    std::filesystem::remove(voicePath, error);
    page_.RefreshControls();
    return loaded;
}

void DecorateVoices::ImportSound() {
    const int32_t photo = page_.GetSelectedPhotoIndex();
    if (page_.IsWorking() || photo < 0) {
        return;
    }
    // Checked before the file dialog opens, so the user does not choose a file for a photo that is
    // full.
    if (page_.UsedPlaces(photo) >= kDecorationPlaces) {
        page_.ShowError("Cannot insert more than 10 cliparts per photo!");
        return;
    }
    const std::string wav = RunAsDecoratePopup(page_, [this] { return ChooseWavFile(); });
    if (wav.empty()) {
        return;
    }
    // The bare file name serves as title: "bell.wav" gives "bell", the scratch record "bell.qvc"
    // and, if kept, "bell.kvc" in the collection.
    const std::string title = RemoveExtension(GetFileName(wav));
    const std::string selection = page_.SelectionText();
    const VoiceScratchFile record(GetScratchFolder() + "/" + title + ".qvc");
    ExtractBundleResource(kSoundRecordBundle, record.Path());
    // The folder is remembered as soon as a file is chosen, even if the insert or the load then
    // fails.
    AppProfile().SetString("WAVMusic", "Path", GetFolderPath(wav));
    if (page_.AddDecorationToPhoto(record.Path(), 0, kVoiceStageX, kVoiceStageY, true)) {
        const int32_t place = page_.UsedPlaces(photo) - 1;
        DecorationItem* decoration = page_.DecorationAt(photo, place);
        // A file that cannot be read takes its decoration out again, and the question about the
        // collection is not asked.
        if (decoration != nullptr && !decoration->LoadVoiceFile(wav)) {
            page_.ShowError("Cannot read WAV file.");
            RemoveInsertedDecoration(photo, place, selection);
        } else if (RunAsDecoratePopup(page_, [] {
                       return AskVoiceQuestion("Do you want to save this sound as part of the collection?");
                   }) &&
                   decoration != nullptr) {
            // The user's kept voice of the same name is not replaced unasked.
            const std::string category = CollectionFolderName(gallery_.Category());
            std::error_code error;
            // If the check itself fails, exists gives false and the sound is saved without the
            // second question.
            const bool exists =
                std::filesystem::exists(GetClipArtFolder() + "/" + category + "/" + title + ".kvc", error);
            if (!exists || RunAsDecoratePopup(page_, [] {
                    return AskVoiceQuestion("A recorded voice with the same name already exist. Overwrite?");
                })) {
                SaveToCollection(*decoration, category, title, "Unable to insert the WAV file into collection");
            }
        }
    }
    page_.RefreshControls();
}

// Gives an empty string when the dialog is cancelled or nothing is selected, which ImportSound
// takes as the end of the command.
std::string DecorateVoices::ChooseWavFile() {
    QFileDialog dialog(&page_.PageDialog(), QStringLiteral("Choose a wav file to be inserted"),
                       QString::fromStdString(VoiceImportStartFolder()), QStringLiteral("WAV sound file (*.wav)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().front().toStdString();
}

void DecorateVoices::RemoveInsertedDecoration(int32_t photo, int32_t place, const std::string& selection) {
    QuintaloeDoc* document = page_.Document();
    if (document == nullptr || page_.DecorationAt(photo, place) == nullptr) {
        return;
    }
    // The order matters: the document loses the decoration first, so that the reloaded movie is
    // built without it, and the old selection is set on the reloaded movie.
    page_.WithOneRepaint([&] {
        document->RemoveDecoration(photo, place);
        page_.LoadPhotoMovie(page_.SelectedSlot(), false);
        page_.SetSelectionText(selection);
        page_.RefreshControls();
    });
}

void DecorateVoices::SaveToCollection(const DecorationItem& decoration, const std::string& category,
                                      const std::string& title, const std::string& failureText) {
    std::vector<uint8_t> thumbnail;
    // The component is saved only if the thumbnail could be read, and either failure shows the
    // same text. Fill lists the gallery's current category, so a voice saved into another folder
    // appears once that category is shown.
    if (ReadBundleResource(kRecordedVoicePictureId, thumbnail) &&
        decoration.SaveAsComponent(thumbnail, category, title)) {
        gallery_.Fill();
    } else {
        page_.ShowError(failureText);
    }
}

// Playing and play settings ------------------------------------------------------------------

SoundFilePlayer& DecorateVoices::Player() {
    // Made on first use, so a page that plays nothing has no player; StopSound does not create one
    // either.
    if (player_ == nullptr) {
        player_ = std::make_unique<SoundFilePlayer>();
    }
    return *player_;
}

void DecorateVoices::StopSound() {
    if (player_ != nullptr) {
        player_->Stop();
    }
}

// The player is stopped before the scratch file is written: it may still be reading it.
void DecorateVoices::PlaySelectedSound() {
    const DecorationItem* decoration = page_.GetSelectedDecoration();
    if (decoration == nullptr) {
        return;
    }
    SoundFilePlayer& player = Player();
    player.Stop();
    const std::string path = GetScratchFolder() + "/temp.mp3";
    // If the file cannot be written nothing plays, and the earlier sound stays stopped.
    if (WriteFileSafely(path, decoration->GetSoundBytes())) {
        player.Play(path);
    }
}

void DecorateVoices::ShowMoreSettings(QWidget* movie) {
    DecorationItem* decoration = page_.GetSelectedDecoration();
    if (decoration == nullptr || page_.IsWorking()) {
        return;
    }
    // Polling and the movie are both restored at the end, after OK and cancel alike, so a new
    // early return below this line would have to restore them too.
    page_.PausePolling();
    movie->hide();
    const DecorationSubKind kind = decoration->GetSubKind();
    const VoiceOptionTexts texts = VoiceOptionTextsOf(kind);
    const bool voice = kind == DecorationSubKind::Voice;
    CSoundOptionsDlg dialog(&page_.PageDialog(), voice, texts.playAfter, texts.playOnClick);
    // Trigger mode 0 plays after the photo shows up and 1 plays on a click; the same mapping is
    // used in reverse after OK.
    dialog.SetPlayAfterShowUp(decoration->GetTriggerMode() == 0);
    dialog.SetDelay(decoration->GetDelaySeconds());
    dialog.SetSoundQuality(decoration->GetSoundQuality());
    const int32_t result = RunAsDecoratePopup(page_, [&dialog] { return dialog.DoModal(); });
    if (result == IDOK) {
        decoration->SetTriggerMode(dialog.GetPlayAfterShowUp() ? 0 : 1);
        decoration->SetDelaySeconds(dialog.GetDelay());
        // The dialog is given the quality for every kind, but it is written back for voices only.
        if (voice) {
            decoration->SetSoundQuality(dialog.GetSoundQuality());
        }
        page_.RefreshControls();
    }
    page_.ResumePolling();
    movie->show();
}

}  // namespace tarveny
