// The decorate page's voices: recording a new voice onto the photo, recording a voice
// again, importing a WAV file as a voice, and keeping voices in the collection.
//
// A built-in record (373 a voice, 375 a sound) is written plain into the scratch folder
// as a ".qvc" file, inserted at the stage's centre and removed again; the inserted place
// is remembered, so that a recording or file that cannot be used takes out exactly the
// decoration it came with.
#include <QFileDialog>

#include <filesystem>

#include "core/files/bundle_resource_file.h"
#include "core/files/path_names.h"
#include "core/files/program_folders.h"
#include "editing/decorate/movie_exchange.h"
#include "editing/decorate/record_voice_dlg.h"
#include "editing/decorate/voice_collection.h"
#include "editing/decorate_album_tab_dlg.h"
#include "media/recording_mixer.h"
#include "media/sound_file_player.h"
#include "platform/bundle_resources.h"
#include "platform/profile.h"
#include "platform/prompt_service.h"
#include "show/document/quintaloe_doc.h"
#include "show/template/decoration_item.h"
#include "ui/lists/clipart_thumb_item.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr double kVoiceStageX = 366;
constexpr double kVoiceStageY = 274;
constexpr int kVoiceRecordBundle = 373;
constexpr int kSoundRecordBundle = 375;

// A scratch file that is removed when the operation that made it ends, on failure too.
class VoiceScratchFile {
public:
    explicit VoiceScratchFile(std::string path) : path_(std::move(path)) {}
    // The error_code overload reports a failed removal instead of throwing, so a file that is
    // already gone does not disturb the method that is ending.
    ~VoiceScratchFile() {
        std::error_code error;
        std::filesystem::remove(path_, error);
    }
    // A copy would remove the file while the first object still counts on it.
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
    // A folder that cannot be reached makes is_directory return false instead of throwing, so a
    // stale setting falls back to the documents folder.
    return !last.empty() && std::filesystem::is_directory(last, error) ? last : GetMyDocumentsFolder();
}

bool AskVoiceQuestion(const std::string& text) {
    return Prompt({PromptKind::Question, text, PromptButtons::YesNo}) == PromptAnswer::Yes;
}

}  // namespace

// The built-in record goes in first because OnRecordVoice creates no decoration: it loads the
// recording into the one the selection names. The inserted decoration must therefore be the
// selected one when OnRecordVoice starts.
void CDecorateAlbumTab::OnRecordNewVoice() {
    if (IsWorking()) {
        return;
    }
    if (player_ != nullptr) {
        player_->Stop();
    }
    // A microphone plugged in since start-up is found now.
    OpenRecordingMixer();
    if (!HasMicrophoneSource()) {
        ShowError("I am sorry, we cannot find a microphone support in your sound card.");
        return;
    }
    // Both are read before the insert can change the selection; RemoveInsertedDecoration puts this
    // text back if the recording comes to nothing.
    const int32_t photo = GetSelectedPhotoIndex();
    const std::string selection = SelectionText();
    bool inserted = false;
    {
        // The inner block ends the scratch file's life as soon as the insert returns, so the file
        // is gone before the recording dialog opens.
        const VoiceScratchFile record(GetScratchFolder() + "/voice.qvc");
        ExtractBundleResource(kVoiceRecordBundle, record.Path());
        inserted = AddDecorationToPhoto(record.Path(), 0, kVoiceStageX, kVoiceStageY, true);
    }
    if (!inserted) {
        return;
    }
    // The new decoration is taken to be in the last used place, counted from zero: with three
    // places used after the insert, it is place 2.
    const int32_t place = UsedPlaces(photo) - 1;
    if (!OnRecordVoice()) {
        RemoveInsertedDecoration(photo, place, selection);
    }
}

// Returns true only if the recording was loaded into the selected decoration. OnRecordNewVoice
// takes false, which also covers a cancelled dialog, as the signal to remove what it inserted.
bool CDecorateAlbumTab::OnRecordVoice() {
    if (IsWorking()) {
        return false;
    }
    if (player_ != nullptr) {
        player_->Stop();
    }
    OpenRecordingMixer();
    CRecordVoiceDlg dialog(this, DefaultAudioBackend(),
                           recordingClock_ ? recordingClock_ : CRecordVoiceDlg::SteadyClock());
    const int32_t result = RunAsPopup([&dialog] { return dialog.DoModal(); });
    const std::string voicePath = ScratchVoicePath();
    bool loaded = false;
    if (result == IDOK) {
        const int32_t photo = GetSelectedPhotoIndex();
        const std::string selection = SelectionText();
        // Null when the selection names no decoration on the photo; then nothing is loaded and the
        // method returns false without an error message.
        DecorationItem* decoration = DecorationAt(photo, ParseSelectionText(selection));
        bool failed = false;
        if (decoration != nullptr) {
            loaded = decoration->LoadVoiceFile(voicePath);
            failed = !loaded;
            if (failed) {
                ShowError("Cannot read recorded sound. Please try again");
            } else if (dialog.GetSaveForLater()) {
                decoration->SetComponentFile(SavedVoicePath(dialog.GetName()));
            }
        }
        if (PhotoSlot* slot = SelectedSlot()) {
            LoadPhotoMovie(slot, true);
            SetSelectionText(selection);
        }
        // The failed flag stays false when no decoration was found, so the pointer is tested as
        // well before it is dereferenced.
        if (!failed && dialog.GetSaveForLater() && decoration != nullptr) {
            SaveToCollection(*decoration, VoiceCollectionName(), dialog.GetName(),
                             "Unable to insert the recorded sound into collection");
        }
    }
    std::error_code error;
    // The recording is removed after a cancel or a failed load too, and only here, once
    // LoadVoiceFile has read it. A file that was never written is no error.
    std::filesystem::remove(voicePath, error);
    UpdateControls();
    return loaded;
}

void CDecorateAlbumTab::OnImportSound() {
    const int32_t photo = GetSelectedPhotoIndex();
    if (IsWorking() || photo < 0) {
        return;
    }
    // The limit is tested before the file dialog opens, so the user is not asked to choose a sound
    // that has no place to go.
    if (UsedPlaces(photo) >= kDecorationPlaces) {
        ShowError("Cannot insert more than 10 cliparts per photo!");
        return;
    }
    const std::string wav = RunAsPopup([this] { return ChooseWavFile(); });
    if (wav.empty()) {
        return;
    }
    // The title names both files: for rain.wav it is "rain", the scratch record is rain.qvc and
    // the collection is searched for rain.kvc.
    const std::string title = RemoveExtension(GetFileName(wav));
    const std::string selection = SelectionText();
    const VoiceScratchFile record(GetScratchFolder() + "/" + title + ".qvc");
    ExtractBundleResource(kSoundRecordBundle, record.Path());
    // Stored before the file is tried, so VoiceImportStartFolder finds this folder next time even
    // if the sound turns out to be unreadable.
    AppProfile().SetString("WAVMusic", "Path", GetFolderPath(wav));
    if (AddDecorationToPhoto(record.Path(), 0, kVoiceStageX, kVoiceStageY, true)) {
        const int32_t place = UsedPlaces(photo) - 1;
        DecorationItem* decoration = DecorationAt(photo, place);
        // The inserted record is only a carrier; its sound is replaced by the chosen file here,
        // and a failure takes the carrier out again.
        if (decoration != nullptr && !decoration->LoadVoiceFile(wav)) {
            ShowError("Cannot read WAV file.");
            RemoveInsertedDecoration(photo, place, selection);
        } else if (RunAsPopup([] { return AskVoiceQuestion("Do you want to save this sound as part of the collection?"); }) &&
                   decoration != nullptr) {
            // The user's kept voice of the same name is not replaced unasked.
            const std::string category = CollectionFolderName(category_);
            std::error_code error;
            const bool exists =
                std::filesystem::exists(GetClipArtFolder() + "/" + category + "/" + title + ".kvc", error);
            if (!exists || RunAsPopup([] {
                    return AskVoiceQuestion("A recorded voice with the same name already exist. Overwrite?");
                })) {
                SaveToCollection(*decoration, category, title, "Unable to insert the WAV file into collection");
            }
        }
    }
    UpdateControls();
}

std::string CDecorateAlbumTab::ChooseWavFile() {
    QFileDialog dialog(this, QStringLiteral("Choose a wav file to be inserted"),
                       QString::fromStdString(VoiceImportStartFolder()), QStringLiteral("WAV sound file (*.wav)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Limits the choice to one file that is already on disk, so the first entry is the whole
    // selection.
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().front().toStdString();
}

// Undoes an insert. The place must be the one noted right after that insert; if it holds no
// decoration, nothing happens. The selection text is set last, after the movie has been loaded
// without the decoration.
void CDecorateAlbumTab::RemoveInsertedDecoration(int32_t photo, int32_t place, const std::string& selection) {
    QuintaloeDoc* document = Document();
    if (document == nullptr || DecorationAt(photo, place) == nullptr) {
        return;
    }
    const RepaintGuard guard(*this);
    document->RemoveDecoration(photo, place);
    LoadPhotoMovie(SelectedSlot(), false);
    SetSelectionText(selection);
    UpdateControls();
}

void CDecorateAlbumTab::SaveToCollection(const DecorationItem& decoration, const std::string& category,
                                         const std::string& title, const std::string& failureText) {
    std::vector<uint8_t> thumbnail;
    // Without the picture nothing is written, and either failure shows the caller's text. The
    // gallery is filled again only after a save, as only then has the folder gained a file.
    if (ReadBundleResource(kRecordedVoicePictureId, thumbnail) &&
        decoration.SaveAsComponent(thumbnail, category, title)) {
        FillGallery();
    } else {
        ShowError(failureText);
    }
}

}  // namespace tarveny
