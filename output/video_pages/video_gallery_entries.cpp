// The gallery entries of the video output: the CD-type page with each kind of video, the
// codec dialog and the compressor chooser, the output dialog in its three modes (a Video
// CD's with a sample writer), and the capture page while a video is made. Their record lives
// in a profile of the gallery's own, so that the gallery never changes the user's settings.
// Linked as an object library, so that its registration always runs.
#include <memory>

#include "core/picture/picture.h"
#include "output/video/fourcc.h"
#include "output/video_pages/avi_codec_dlg.h"
#include "output/video_pages/capture_swf_dlg.h"
#include "output/video_pages/choose_cd_type_dlg.h"
#include "output/video_pages/codec_chooser_dlg.h"
#include "output/video_pages/video_output_dlg.h"
#include "output/video_pages/video_preview_view.h"
#include "platform/profile.h"
#include "ui/gallery/gallery_entries.h"
#include "ui/gallery/gallery_sheet.h"
#include "ui/gallery/sample_pictures.h"

namespace tarveny {
namespace {

constexpr const char* kSampleVideoFolder = "/home/anna/Documents";

Profile& GalleryVideoProfile() {
    static MemoryProfile profile;
    return profile;
}

AviSettings SampleAviSettings(int32_t videoType) {
    AviSettings settings;
    settings.VideoType = videoType;
    settings.CompCodec = kFourccXvid;
    settings.OutputPath = std::string(kSampleVideoFolder) + "/movie.avi";
    settings.OutputDirPath = kSampleVideoFolder;
    return settings;
}

// A page on a sheet, laid out as the main window would.
template <class Page>
std::unique_ptr<QWidget> VideoPageSheet(Page* page, std::unique_ptr<GallerySheet> sheet) {
    page->Create(sheet.get());
    page->setGeometry(10, 40, 800, 510);
    page->Layout(0, 0, 800, 510);
    page->OnActivate();
    page->UpdateControls();
    return sheet;
}

std::unique_ptr<QWidget> CdTypePageEntry(int32_t videoType) {
    auto sheet = std::make_unique<GallerySheet>("Page", 820, 560);
    auto* capture = new CCaptureSWFDlg(sheet.get(), GalleryVideoProfile());
    capture->hide();
    capture->SetAviSettings(SampleAviSettings(videoType));
    auto* page = new CChooseCDTypeDlg(sheet.get());
    page->SetCapturePage(capture);
    return VideoPageSheet(page, std::move(sheet));
}

std::unique_ptr<QWidget> AviCodecEntry() {
    auto dialog = std::make_unique<CAviCodecDlg>(nullptr);
    dialog->SetValues(AviCodecValues::From(SampleAviSettings(AviSettings::kAvi)));
    return Initialized(std::move(dialog));
}

std::unique_ptr<QWidget> CodecChooserEntry() {
    return Initialized(std::make_unique<CCodecChooserDlg>(nullptr, CompressorChoice{kFourccXvid, 9000, 15, 10}));
}

std::unique_ptr<QWidget> VideoOutputEntry(int32_t videoType, bool videoMode, int64_t freeKilobytes) {
    static AviSettings settings;
    static const ShowOutputSettings owner;
    settings = SampleAviSettings(videoType);
    const std::string extension = videoType == AviSettings::kAvi ? ".avi" : ".mpg";
    const std::string path = videoMode ? std::string(kSampleVideoFolder) + "/movie" + extension
                                       : std::string(kSampleVideoFolder);
    auto dialog = std::make_unique<CVideoOutputDlg>(nullptr, path, videoMode, 2'345'000, &settings, &owner);
    dialog->SetFreeSpaceSource([freeKilobytes](const std::string&) { return freeKilobytes; });
    // A sample writer: the gallery never asks the machine's drives.
    dialog->SetDriveSource([] { return std::vector<CdDrive>{{"/dev/sr0", "VEND", "Writer", true}}; });
    return Initialized(std::move(dialog));
}

// The capture page part way through an AVI: progress, Cancel and the preview of a frame.
std::unique_ptr<QWidget> CapturePageEntry() {
    auto sheet = std::make_unique<GallerySheet>("Page", 820, 560);
    auto* page = new CCaptureSWFDlg(sheet.get(), GalleryVideoProfile());
    page->Create(sheet.get());
    page->setGeometry(10, 40, 800, 510);
    page->Layout(0, 0, 800, 510);
    page->BeginProgress(false);
    page->SetProgress(0.72f, "Compressing movie frame 412... ");
    Picture frame;
    SamplePhoto(366, 274, frame);
    page->GetPreview()->SetFrame(frame.GetUnpackedPixels(), frame.GetWidth(), frame.GetHeight());
    page->UpdateControls();
    return sheet;
}

const bool kVideoGalleryRegistered = AddGalleryEntries({
    {"cd-type-page-vcd", [] { return CdTypePageEntry(AviSettings::kVideoCd); }},
    {"cd-type-page-svcd", [] { return CdTypePageEntry(AviSettings::kSuperVideoCd); }},
    {"cd-type-page-dvd", [] { return CdTypePageEntry(AviSettings::kDvd); }},
    {"cd-type-page-avi", [] { return CdTypePageEntry(AviSettings::kAvi); }},
    {"avi-codec", AviCodecEntry},
    {"codec-chooser", CodecChooserEntry},
    {"video-output-avi", [] { return VideoOutputEntry(AviSettings::kAvi, true, 40'000'000); }},
    {"video-output-vcd", [] { return VideoOutputEntry(AviSettings::kVideoCd, true, 40'000'000); }},
    {"video-output-data-cd", [] { return VideoOutputEntry(AviSettings::kVideoCd, false, 1'200'000); }},
    {"capture-page", CapturePageEntry},
});

}  // namespace
}  // namespace tarveny
