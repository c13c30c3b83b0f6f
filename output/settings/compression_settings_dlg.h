#pragma once

#include <cstdint>
#include <string>

#include "core/package/compression_settings.h"
#include "ui/dialogs/app_dialog.h"

namespace tarveny {

class CPictureCheck;
class CSkinSlider;
class QuintaloeDoc;

// The music a show plays, as the compression dialog sees it.
struct ShowMusicFacts {
    // 0..5, as CompressionSettings::musicQuality.
    int32_t quality = 5;
    // Whole seconds.
    int32_t seconds = 0;
    // The template's own music, or a user's file other than "no music.dat".
    bool present = false;
};
ShowMusicFacts MusicFactsOf(const QuintaloeDoc& show);

// The settings shown for the source music: the quality lowered to the music's, the length
// held to at least 1 second and, for music of 1 second or more, to its length.
CompressionSettings ShownCompression(const CompressionSettings& settings, const ShowMusicFacts& music);

// The size a test export reports: (movie bytes + extra bytes) / 1024, grouped in thousands
// with ",".
std::string CompressedKilobytesText(int64_t movieBytes, int64_t extraBytes);

// Tunes an export's compression and makes a test export of the open show: its size, and on
// request a preview in the program's player. The opener sets the values, runs the dialog
// and on IDOK takes them back, then reloads the show from its file (the test export works
// on the document). Values the user did not change come back as they went in, even when
// the source music made the dialog show them lowered.
class CCompressionSettingsDlg final : public CAppDialog {
public:
    static constexpr int32_t kTemplateId = 391;
    static constexpr int32_t kHelpContext = 14;

    // basePath names the test files (".swf", ".html", ".jpg" are added); extraBytes is
    // added to the measured movie size.
    CCompressionSettingsDlg(QWidget* parent, std::string basePath, int64_t extraBytes);

    void SetValues(const CompressionSettings& values) { values_ = values; }
    const CompressionSettings& GetValues() const { return values_; }
    // What the controls show and a test export uses.
    CompressionSettings GetShownValues() const { return ShownCompression(values_, music_); }
    const ShowMusicFacts& GetMusicFacts() const { return music_; }
    // Set until a test export succeeds, and again by each change and by Cancel: the files at
    // the base path then do not match the values.
    bool AreFilesStale() const { return filesStale_; }

    void OnCommand(int32_t id, int32_t code) override;
    void Apply() override;
    void UpdateControls() override;
    void OnSliderChanged(int32_t position, CSkinSlider* slider, int32_t final) override;

protected:
    bool OnInitDialog() override;
    // The Preview button: a test export and its size.
    void OnOK() override;
    void OnCancel() override;
    void OnEraseBkgnd(CDC& dc) override;
    void DoDataExchange(DataExchange& exchange) override;

private:
    void AttachControls();
    void ToggleCompressMusic();
    void ToggleTrimMusic();
    void ValuesChanged();
    void StartTestExport();
    void OfferPreview();

    std::string basePath_;
    int64_t extraBytes_;
    CompressionSettings values_;
    ShowMusicFacts music_;
    int32_t shownTrimSeconds_ = 0;
    bool filesStale_ = true;
    CSkinSlider* photoSlider_ = nullptr;
    CSkinSlider* musicSlider_ = nullptr;
    CPictureCheck* compressCheck_ = nullptr;
    CPictureCheck* trimCheck_ = nullptr;
};

}  // namespace tarveny
