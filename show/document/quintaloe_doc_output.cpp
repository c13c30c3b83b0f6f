/*
 * Writes the show out as a SWF, with an optional web page and picture beside it, and as an
 * exported animation. ExportMovie is the main path: it re-encodes the music if a lower quality or
 * a shorter length is wanted, builds the movie or takes the one kept in show_.movie, compresses
 * it, and then writes the movie, the page and the picture in that order. Music made for one export
 * lives in exportMusic_ and is cleared when ExportMovie returns. The remaining exports build a
 * movie in memory and write it in one step.
 */
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>

#include "core/files/file_bytes.h"
#include "core/files/file_operations.h"
#include "core/files/path_names.h"
#include "core/files/program_folders.h"
#include "core/files/safe_file_writer.h"
#include "core/package/exported_animation.h"
#include "core/swf/swf_compression.h"
#include "media/mp3_file_decoder.h"
#include "media/picture/canvas.h"
#include "media/picture/fills_and_blends.h"
#include "media/picture/placing.h"
#include "media/picture/resampling.h"
#include "media/wav_compression.h"
#include "media/wav_to_mp3.h"
#include "platform/maker_addresses.h"
#include "show/document/quintaloe_doc.h"
#include "show/document/scratch_files.h"
#include "show/swf/swf_movie_header.h"
#include "show/template/photo_slot.h"

namespace tarveny {
namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr uint64_t kMaxExportedSwfBytes = 256ull * 1024 * 1024;

struct MusicFormat {
    int channels;
    int sampleRate;
};

// Music quality 0..5: mono or stereo at 11025, 22050 or 44100 Hz.
MusicFormat MusicFormatOfQuality(int32_t quality) {
    constexpr int kRates[] = {11025, 22050, 44100};
    const int32_t held = std::clamp(quality, 0, 5);
    // Odd qualities are stereo and each pair shares a rate: 3 gives 2 channels at 22050 Hz, 4
    // gives 1 channel at 44100 Hz. Values outside the range are held to its ends, so 7 counts as
    // 5.
    return MusicFormat{held % 2 + 1, kRates[held / 2]};
}


// Only a view of the text, so the string must live for as long as the span is used.
std::span<const uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// A movie name as it stands in the page's addresses: the names the web export makes (letters,
// digits, "_", ".") stay as they are; any other byte is percent-encoded, so no name can end
// an attribute or change the page.
std::string WebPageMovieAddress(const std::string& movieName) {
    constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string address;
    for (const char character : movieName) {
        // Made unsigned first: a negative char is not allowed in isalnum and would give a wrong
        // index into the hex digits. A space, byte 0x20, becomes "%20".
        const auto byte = static_cast<unsigned char>(character);
        if (std::isalnum(byte) != 0 || character == '_' || character == '.' || character == '-') {
            address += character;
        } else {
            address += '%';
            address += kHexDigits[byte >> 4];
            address += kHexDigits[byte & 0x0F];
        }
    }
    return address;
}

// The page plays the movie through the Flash plugin's OBJECT and EMBED, which no current
// browser runs any more; the web player Ruffle, copied beside the page as ruffle/, finds
// that pair and plays the movie in their place.
std::string WebPage(const std::string& movieName, const std::string& cacheBreaker) {
    // The changing query after the name makes the address new for each export, so that a browser
    // does not show an older movie from its cache. OBJECT and EMBED must both carry this same
    // address.
    const std::string source = WebPageMovieAddress(movieName) + "?" + cacheBreaker;
    std::string page;
    for (const std::string& line : {
             std::string("<HTML>"),
             "<!-- Created by Tarveny. " + WebSiteAddress() + " -->",
             std::string("<BODY BGCOLOR=\"#000000\">"),
             std::string("<TABLE WIDTH=\"100%\" HEIGHT=\"100%\">"),
             std::string("<TR><TD>"),
             std::string("<CENTER>"),
             std::string("<OBJECT CLASSID=\"CLSID:D27CDB6E-AE6D-11cf-96B8-444553540000\""),
             "CODEBASE=\"" + FlashPlayerCodebaseAddress() +
                 "\" ID=\"Tarveny\" Width=\"732\" Height=\"549\">",
             "<PARAM NAME=\"movie\" VALUE=\"" + source + "\">",
             std::string("<PARAM NAME=\"bgcolor\" VALUE=\"#000000\">"),
             "<EMBED NAME=\"Tarveny\" SRC=\"" + source + "\" BGCOLOR=\"#000000\"",
             "WIDTH=\"732\" HEIGHT=\"549\" TYPE=\"application/x-shockwave-flash\" pluginspage=\"" +
                 FlashPlayerPageAddress() + "\">",
             std::string("</EMBED>"), std::string("</OBJECT>"), std::string("</CENTER>"),
             std::string("</TD></TR>"), std::string("</TABLE>"),
             std::string("<SCRIPT SRC=\"ruffle/ruffle.js\"></SCRIPT>"), std::string("</BODY>"),
             std::string("</HTML>")}) {
        page += line + "\n";
    }
    return page;
}

// Keeps music meant for one export in the document only while the export runs.
class ExportMusicScope {
public:
    explicit ExportMusicScope(std::function<void()> clear) : clear_(std::move(clear)) {}
    // Runs on every way out of the export, early returns included. Copying is deleted so that the
    // clearing happens once, at the end of the one scope.
    ~ExportMusicScope() { clear_(); }
    ExportMusicScope(const ExportMusicScope&) = delete;
    ExportMusicScope& operator=(const ExportMusicScope&) = delete;

private:
    std::function<void()> clear_;
};

}  // namespace

// Builds the movie afresh and leaves show_.movie and needsExport alone. Music goes in only if it
// is wanted and the show has its own, not empty.
bool QuintaloeDoc::ExportSwfFile(const std::string& path, float frameRate,
                                 const ProgressCallback& progress, bool wantMusic) {
    MovieBuildOptions options;
    options.withMusic = wantMusic && show_.musicSource == 1 && !show_.music.bytes.empty();
    options.frameRate = frameRate;
    options.label = "Exporting";
    std::vector<uint8_t> movie;
    return template_.ExportSWFToMem(movie, options, progress) && WriteFileSafely(path, movie);
}

bool QuintaloeDoc::ExportPreviewSwfFile(const std::string& path, int32_t photo,
                                        bool captionPlaceholder) {
    std::vector<uint8_t> movie;
    return template_.ExportPreviewSWFToMem(movie, photo, captionPlaceholder) &&
           WriteFileSafely(path, movie);
}

bool QuintaloeDoc::ExportSnapshotSwfFile(const std::string& path, int32_t photo) {
    std::vector<uint8_t> movie;
    return template_.ExportPhotoSWFToMem(movie, photo) && WriteFileSafely(path, movie);
}

// Returns no value when the user cancelled, false when the re-encoding failed, and true when
// exportMusic_ holds the new music. The caller relies on the difference between the first two.
std::optional<bool> QuintaloeDoc::ReencodeMusicForExport(const MovieExportOptions& options,
                                                        const ProgressCallback& progress) {
    const std::string mp3 = MakeScratchFile("export.mp3");
    // The WAV names are built from the MP3's scratch name: x.mp3 gives x.wav and x_cut.wav.
    const std::string wav = RemoveExtension(mp3) + ".wav";
    const std::string cut = RemoveExtension(mp3) + "_cut.wav";
    const std::string encoded = MakeScratchFile("exportout.mp3");
    bool cancelled = false;
    // Once cancelled it keeps answering false, even if the callback later says to go on. It is
    // also handed to CompressWavFile, so a cancel during that step stops the chain at the next
    // report at the latest.
    const auto report = [&](double fraction, const std::string& text) {
        if (progress && !progress(fraction, text)) {
            cancelled = true;
        }
        return !cancelled;
    };
    const MusicFormat format = MusicFormatOfQuality(options.musicQuality);
    // A limit equal to the whole duration is passed as -1, the value for no limit, so nothing is
    // cut.
    const int32_t maxSeconds =
        options.maxSeconds == GetMusicDuration() ? -1 : options.maxSeconds;
    const bool reencoded =
        WriteMusicFile(mp3) && report(0.2, "Decoding music file") && DecodeMp3ToWav(mp3, wav) &&
        report(0.4, "Compressing music file") &&
        CompressWavFile(wav, cut, format.channels, format.sampleRate, maxSeconds, 3, report,
                        RateLimit::AtMostSourceRate) &&
        report(0.8, "Encoding music file") && EncodeWavToMp3(cut, encoded);
    if (reencoded) {
        UserMusic music;
        const auto bytes = ReadFileBytes(encoded);
        if (bytes && MeasureMp3(*bytes, nullptr, music) == MusicLoadResult::Loaded) {
            exportMusic_ = std::move(music);
        }
    }
    // Comes before the check for a cancel, so the scratch files go away in that case too.
    DeleteScratchFiles({mp3, wav, cut, encoded});
    if (cancelled) {
        return std::nullopt;
    }
    return exportMusic_.has_value();
}

bool QuintaloeDoc::ExportMovie(const std::string& path, const MovieExportOptions& options,
                               const ProgressCallback& progress) {
    const ExportMusicScope scope([this] { exportMusic_.reset(); });
    // A quality of -1 turns re-encoding off, whatever the length. Otherwise it takes a lower
    // quality or a real cut: from quality 5 to 3, or 60 seconds out of 180. Asking for more than
    // the music has does not re-encode it.
    const bool reencode =
        options.musicQuality != -1 &&
        (options.musicQuality < GetMusicQuality() ||
         (options.maxSeconds != -1 && options.maxSeconds < GetMusicDuration()));
    // Only a cancel ends the export here. A failed re-encoding returns false, which is still a
    // value, and the export goes on with the show's own music.
    if (reencode && !ReencodeMusicForExport(options, progress).has_value()) {
        return false;
    }

    MovieBuildOptions build;
    build.withPhotos = options.withPhotos;
    // Has to be worked out after the re-encoding, which is what fills exportMusic_.
    build.withMusic = options.wantMusic && (exportMusic_.has_value() ||
                                            (show_.musicSource == 1 && !show_.music.bytes.empty()));
    build.qualityIndex = options.photoQuality;
    build.useDefaultQuality = options.useDocumentMovie;
    build.label = "Exporting";
    std::vector<uint8_t> movie;
    // The kept movie must not receive music made for a single export, so with exportMusic_ set the
    // movie is built separately. If building the kept movie fails, needsExport stays set and the
    // next export tries again.
    if (options.useDocumentMovie && !exportMusic_) {
        if (show_.needsExport) {
            if (!template_.ExportSWFToMem(show_.movie, build, progress)) {
                return false;
            }
            show_.needsExport = false;
        }
        // A copy, so the compression below does not change the movie kept in the document.
        movie = show_.movie;
    } else if (!template_.ExportSWFToMem(movie, build, progress)) {
        return false;
    }

    if (options.compress) {
        CompressSWF(movie);  // a movie that does not compress is written plain
    }
    if (!WriteFileSafely(path, movie)) {
        return false;
    }
    // A page or picture that could not be written fails the export: the set is incomplete.
    if (options.makePage) {
        // Two random numbers are joined as text, not added: 41 and 7 give "417".
        const std::string cacheBreaker =
            std::to_string(random_.Next()) + std::to_string(random_.Next());
        // The page names the movie without its folder, so the two files have to stay together:
        // show.swf gets show.html beside it. The page text is a temporary that lives until the
        // write has finished, as BytesOf needs.
        if (!WriteFileSafely(RemoveExtension(path) + ".html",
                             BytesOf(WebPage(GetFileName(path), cacheBreaker)))) {
            return false;
        }
    }
    if (options.makePicture) {
        Picture picture;
        MakeThumbnail(picture, 150, 127);
        if (!WriteFileSafely(RemoveExtension(path) + ".jpg", picture.EncodeJpeg(75))) {
            return false;
        }
    }
    return true;
}

// Writes show_.movie as it stands, without looking at needsExport, so the movie has to be brought
// up to date beforehand, as ExportMovie does with useDocumentMovie.
bool QuintaloeDoc::WriteExportedAnim(const std::string& path) {
    return WriteExportedAnimMovie(path, show_.movie);
}

bool QuintaloeDoc::WriteExportedAnimFromSwf(const std::string& swfPath, const std::string& path) {
    const auto movie = ReadFileBytes(swfPath, kMaxExportedSwfBytes);
    return movie && WriteExportedAnimMovie(path, *movie);
}

bool QuintaloeDoc::WriteExportedAnimMovie(const std::string& path,
                                          std::span<const uint8_t> movie) {
    // Title and thumbnail come from the open show, also when the movie was read from another SWF
    // file.
    return WriteExportedAnimation(path, show_.title, show_.thumbnail->EncodeJpeg(100), movie);
}

// Draws the first photo over the show's background picture. Missing parts are no error: without a
// background the picture is plain white, without a photo slot or a readable photo only the
// background is left, and the result is true in each case.
bool QuintaloeDoc::MakeThumbnail(Picture& picture, int32_t width, int32_t height) {
    const bool custom = show_.cardType == 4;
    const Picture& background = custom ? *show_.customPreview : template_.GetPreviewPicture();
    if (background.GetWidth() > 0 && background.HasPixels()) {
        picture.CopyFrom(background, FrameCopy::CurrentOnly);
        // Only a custom show's preview may be enlarged. A template preview that is too small keeps
        // its size and gets white around it from the centering below.
        FitInto(picture, width, height, custom ? Enlarging::Allowed : Enlarging::Refused);
        CenterOnCanvas(picture, width, height, kWhite);
    } else {
        picture.CreateBlank(width, height);
        picture.SetFillColor(0xFFFFFF);
        FillWithFillColor(picture, FrameCopy::CurrentOnly);
    }

    PhotoSlot* slot = template_.GetPhotoSlot(0);
    if (slot == nullptr) {
        return true;
    }
    // Rendered afresh with white bars, at a modest quality: it is decoded at once.
    slot->LoadPhotoIfNeeded();
    Picture photo;
    constexpr int32_t kThumbnailQualityIndex = 4;
    if (!photo.LoadJpegFromMemory(slot->RenderToArray(RenderArea::Crop, RenderEnlarge::No,
                                                      0xFFFFFF, kThumbnailQualityIndex))) {
        return true;
    }
    // The photo gets at most three quarters of each side, in whole pixels: 112 by 95 for a
    // thumbnail of 150 by 127.
    FitInto(photo, 3 * width / 4, 3 * height / 4, Enlarging::Refused);
    // One pixel is trimmed from each side and then added back in the frame color, so the frame
    // replaces the photo's edge and the size stays the same.
    AddMargins(photo, -1, -1, -1, -1, Rgb{});
    AddMargins(photo, 1, 1, 1, 1, Rgb{});
    // Each half is rounded down before subtracting: a photo of 112 by 95 on 150 by 127 lands at 75
    // - 56 = 19 and 63 - 47 = 16.
    Paste(picture, photo, width / 2 - photo.GetWidth() / 2, height / 2 - photo.GetHeight() / 2);
    return true;
}

}  // namespace tarveny
