/*
 * Generates the content library below a root folder from the catalogs. Templates, accessories,
 * clip art and music are first written as source trees and then run through the authoring tools;
 * faces, textures and the CDTools files are written directly. Source trees normally lie in a work
 * folder beside the root, and Adopt moves the packed accessories, clip art and music from there
 * into the library. A failure is noted in errors_ and turns the step's result false, but the
 * remaining steps of WriteAll still run.
 */
#include "content/library/content_library_writer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "content/library/bundle_resource_content.h"
#include "content/library/clip_art_catalog.h"
#include "content/library/component_catalog.h"
#include "content/library/face_library.h"
#include "content/library/mp3_file.h"
#include "content/library/music_catalog.h"
#include "content/library/parallel_map.h"
#include "content/library/sample_photos.h"
#include "content/library/template_catalog.h"
#include "content/library/template_preview.h"
#include "content/library/textures.h"
#include "content/library/thumbnail.h"
#include "content/movies/component_movie.h"
#include "content/movies/startup_movie.h"
#include "content/sound/music_synth.h"
#include "authoring/packing/artwork_encoding.h"
#include "authoring/packing/batch_report.h"
#include "authoring/packing/clip_source_packing.h"
#include "authoring/packing/music_packing.h"
#include "authoring/packing/packing_files.h"
#include "authoring/packing/template_making.h"
#include "core/files/safe_file_writer.h"
#include "show/template/quintaloe_template.h"

namespace fs = std::filesystem;

namespace tarveny {
namespace {

// The encoders are told this rate while MusicSynth is not, so it has to equal the rate of the
// samples RenderPcm returns, or the songs would play at the wrong speed.
constexpr int kSongRate = 44100;
constexpr int kSongKbps = 112;
constexpr int kTemplateSongKbps = 80;
constexpr int kNoMusicRate = 22050;
constexpr int kNoMusicSeconds = 2;
// The template ids come from a generator seeded per template, so that they are the same
// in every run and differ between templates.
constexpr uint32_t kFirstTemplateIdSeed = 20061;
constexpr int32_t kCustomCard = 4;

// The settings file the packer reads for a clip: its colours as hexadecimal words (the
// first one is colour 1), "flip", and the input texts.
std::string SettingsText(std::optional<ArtColor> color1, std::optional<ArtColor> color2, bool flip,
                         const std::optional<std::pair<std::string, std::string>>& input) {
    // A missing colour leaves no line behind, so color2 may be set only together with color1. With
    // nothing set the text stays empty, which tells WriteClipSource to write no settings file.
    std::string text;
    for (const std::optional<ArtColor>& color : {color1, color2}) {
        if (color) {
            // ColorRefOf puts red in the low byte, so the colour 0xFF8C42 is written as "428cff".
            // Six digits, the line break and the terminating zero need 8 of the 16 characters.
            std::array<char, 16> hex{};
            std::snprintf(hex.data(), hex.size(), "%06x\n", ColorRefOf(*color));
            text += hex.data();
        }
    }
    if (flip) {
        text += "flip\n";
    }
    if (input) {
        text += "input \"" + input->first + "\" \"" + input->second + "\"\n";
    }
    return text;
}

std::string TemplatesSourcePath(const std::string& folder, const TemplateDesign& design) {
    return folder + "/" + design.category + "/" + design.name + ".swf";
}

// Where the library keeps a template the maker made, below its root: the custom base and
// the default theme ("Default\Default") in CDTools, where a new show looks for them, every
// other one below Templates at its own path.
std::string InstalledTemplatePath(const QuintaloeTemplate& made) {
    // The card type is tested before the path, so a custom base goes to custom.afc whatever its
    // path is.
    if (made.GetCardType() == kCustomCard) {
        return "CDTools/custom.afc";
    }
    if (made.GetPath() == "Default/Default.afc") {
        return "CDTools/init.dat";
    }
    return "Templates/" + made.GetPath();
}

// Only templates below Templates get a preview picture beside them; the two kept in CDTools do not
// match the prefix.
bool IsThemeTemplatePath(const std::string& installedPath) { return installedPath.starts_with("Templates/"); }

}  // namespace

ContentLibraryWriter::ContentLibraryWriter(std::string root) : root_(std::move(root)) {}

std::string ContentLibraryWriter::PathOf(const std::string& relative) const { return root_ + "/" + relative; }

// Hands its argument back, so that a call can stand inside a condition and still record the failed
// path.
bool ContentLibraryWriter::Check(bool written, const std::string& path) {
    if (!written) {
        errors_.push_back("cannot write " + path);
    }
    return written;
}

bool ContentLibraryWriter::WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::error_code error;
    // The error code is not looked at: if the folder could not be made, the write below fails and
    // Check records it.
    fs::create_directories(fs::path(path).parent_path(), error);
    SafeFileWriter writer(path);
    return Check(writer.Write(bytes) && writer.Commit(), path);
}

// The folder is a sibling of the root: "out/Lib" and "Music" give "out/Lib.sources/Music".
// Anything left there by an earlier run is deleted; the folder itself is created later, by the
// first WriteBytes into it.
std::string ContentLibraryWriter::WorkFolder(const std::string& name) const {
    const std::string folder = root_ + ".sources/" + name;
    std::error_code error;
    fs::remove_all(folder, error);
    return folder;
}

bool ContentLibraryWriter::WriteClipSource(const std::string& base, const std::vector<uint8_t>& movie,
                                           const std::vector<uint8_t>& thumbnail, const std::string& settings) {
    // A failed movie skips its thumbnail, but the settings file below is still tried because its
    // write stands to the left of `&& complete`.
    bool complete = WriteBytes(base + ".swf", movie) && WriteBytes(base + ".jpg", thumbnail);
    if (!settings.empty()) {
        complete = WriteBytes(base + ".txt", std::vector<uint8_t>(settings.begin(), settings.end())) && complete;
    }
    return complete;
}

bool ContentLibraryWriter::PackClipSource(const std::string& source, const std::string& target) {
    BatchReport report;
    const std::string packed = ClipPackingOutputRoot(source);
    // Encoding works on the output of the packing, so it starts only when the packing is done.
    if (PackClipSourceTree(source, "", {}, report) != BatchOutcome::Done ||
        EncodeArtwork(packed, {}, report) != BatchOutcome::Done) {
        // Added before Adopt is called, because Adopt copies the problems to errors_ and returns
        // false for a report that is not empty.
        report.Add("cannot pack " + source);
    }
    return Adopt(EncodedArtworkFolder(packed), target, report);
}

// Moves a finished folder into the library in place of the old target, then deletes the folder
// that contained it. `folder` must therefore lie inside a work folder whose other content is no
// longer needed. The move is tried even when the report holds problems.
bool ContentLibraryWriter::Adopt(const std::string& folder, const std::string& target, const BatchReport& report) {
    for (const std::string& problem : report.Problems()) {
        errors_.push_back(problem);
    }
    std::error_code error;
    // A rename cannot replace a folder that has content and needs an existing parent, so the old
    // target goes first and the parent is made.
    fs::remove_all(PathOf(target), error);
    fs::create_directories(fs::path(PathOf(target)).parent_path(), error);
    // A separate code, because the clean-up calls after the rename overwrite `error`.
    std::error_code moved;
    fs::rename(folder, PathOf(target), moved);
    fs::remove_all(fs::path(folder).parent_path(), error);
    // Unlike remove_all, this deletes the folder only when it is empty, so work folders of other
    // steps survive.
    fs::remove(root_ + ".sources", error);
    // Check comes first so that a failed move is recorded even when the report already has
    // problems.
    return Check(!moved, PathOf(target)) && report.IsEmpty();
}

bool ContentLibraryWriter::WriteAccessories() {
    // The components go through the authoring tools as their designers' sources would:
    // a source tree of movies, thumbnails and settings files, packed and encoded.
    const std::string source = WorkFolder("Accessories") + "/Accessories_Source-Library";
    bool complete = true;
    for (const ComponentEntry& component : AccessoryComponents()) {
        const std::string base = source + "/" + component.folder + "/" + component.name;
        complete = WriteClipSource(base, BuildComponentMovie(component.writer), ThumbnailJpeg(component.picture),
                                   SettingsText(component.color, std::nullopt, false, std::nullopt)) &&
                   complete;
    }
    // Packs what was written even if some sources failed; `complete` keeps the earlier failure.
    complete = PackClipSource(source, "Accessories") && complete;
    std::error_code error;
    // Must follow the packing, since Adopt replaces the whole Accessories folder.
    fs::create_directories(PathOf("Accessories/Transitions"), error);
    return complete;
}

bool ContentLibraryWriter::WriteClipArt() {
    const std::string source = WorkFolder("ClipArt") + "/Clipart_Source-Library";
    bool complete = true;
    for (const ClipPackage& package : ClipArtPackages()) {
        for (std::size_t index = 0; index < package.clips.size(); ++index) {
            const ClipDesign& clip = package.clips[index];
            // Numbers start at 1 and have at least two digits: index 8 gives "09", index 9 gives
            // "10".
            const std::string number = (index < 9 ? "0" : "") + std::to_string(index + 1);
            const std::string base = source + "/" + package.category + "/" + package.name + "/Clip" + number;
            complete = WriteClipSource(base, clip.buildMovie(), ThumbnailJpeg(clip.picture),
                                       SettingsText(clip.color1, clip.color2, clip.flip, clip.input)) &&
                       complete;
        }
    }
    complete = PackClipSource(source, "ClipArt") && complete;
    std::error_code error;
    // Categories without a package get their folder here, after Adopt has replaced ClipArt.
    for (const std::string& category : ClipArtCategories()) {
        fs::create_directories(PathOf("ClipArt/" + category), error);
    }
    return complete;
}

bool ContentLibraryWriter::WriteMusic() {
    const std::string source = WorkFolder("Music") + "/Music_Source";
    const std::vector<SongEntry> songs = LibrarySongs();
    // Rendering and encoding run in parallel, and the loop below relies on the results being in
    // the order of `songs`. The lambda shares no state: each call has its own synth.
    const std::vector<std::vector<uint8_t>> files = MapInParallel<std::vector<uint8_t>, SongEntry>(
        songs, [](const SongEntry& song) {
            const std::vector<int16_t> pcm = MusicSynth(song.style).RenderPcm();
            return EncodeMp3File(pcm, kSongRate, Mp3ChannelMode::JointStereo, kSongKbps);
        });
    bool complete = true;
    for (std::size_t i = 0; i < songs.size(); ++i) {
        const std::string base = source + "/" + songs[i].category + "/" + songs[i].fileTitle;
        const std::string author = songs[i].author + "\n";
        complete = WriteBytes(base + ".mp3", files[i]) &&
                   WriteBytes(base + ".txt", std::vector<uint8_t>(author.begin(), author.end())) && complete;
    }
    BatchReport report;
    // Problems of the packing reach the result through the report, which Adopt checks.
    PackMusicSourceTree(source, {}, report);
    complete = Adopt(MusicPackingOutputFolder(source), "Music", report) && complete;
    return complete;
}

bool ContentLibraryWriter::WriteFaceLibrary() {
    bool complete = true;
    const std::vector<std::vector<uint8_t>> faces = FaceLibraryJpegs();
    for (std::size_t i = 0; i < faces.size(); ++i) {
        // Counts from 1 with two digits: the first picture is Face01, the tenth Face10.
        const std::string number = (i + 1 < 10 ? "0" : "") + std::to_string(i + 1);
        complete = WriteBytes(PathOf("FaceLibrary/Face" + number + ".jpg"), faces[i]) && complete;
    }
    return complete;
}

bool ContentLibraryWriter::WriteTextures() {
    bool complete = true;
    for (const Texture& texture : LibraryTextures()) {
        // The write stands before `&& complete`, so one failed texture does not keep the others
        // from being written.
        complete = WriteBytes(PathOf("Library/Textures/" + texture.name + ".jpg"), texture.jpeg) && complete;
    }
    return complete;
}

bool ContentLibraryWriter::WriteCdTools() {
    // One channel, so 22050 * 2 = 44100 zero samples make two seconds.
    const std::vector<int16_t> silence(static_cast<std::size_t>(kNoMusicRate * kNoMusicSeconds), 0);
    const bool music = WriteBytes(PathOf("CDTools/no music.dat"),
                                  EncodeMp3File(silence, kNoMusicRate, Mp3ChannelMode::Mono, 32));
    // Both results are stored before they are combined, so the startup movie is written even if
    // the silent song failed.
    const bool welcome = WriteBytes(PathOf("CDTools/startup.swf"), BuildStartupMovie(SamplePhotoJpegs()));
    return music && welcome;
}

bool ContentLibraryWriter::WriteTemplates(const std::string& movieFolder) {
    // The automatic template maker over the movies, each template saved where the library
    // keeps it.
    BatchReport report;
    QuintaloeTemplate workTemplate;
    uint32_t idSeed = kFirstTemplateIdSeed;
    bool complete = true;
    // Runs for each movie the maker has turned into a template: chooses the installed path, saves
    // the template there and, for a theme, copies the picture lying beside the movie.
    const AfterEachMovie install = [&](QuintaloeTemplate& made, const std::string& moviePath) {
        if (!MaySaveTemplate(made, report)) {
            return;
        }
        // A template turned away above uses up no seed: the first one saved gets 20061, the next
        // 20062. The ids therefore depend on the order in which the movies are visited.
        made.SetIdSeed(idSeed++);
        const std::string installed = InstalledTemplatePath(made);
        std::error_code error;
        fs::create_directories(fs::path(PathOf(installed)).parent_path(), error);
        complete = Check(SaveInstalledTemplate(made, PathOf(installed)), PathOf(installed)) && complete;
        if (IsThemeTemplatePath(installed)) {
            const std::string preview = WithExtension(PathOf(installed), "jpg");
            // The copy sets or clears `error` anew, so the check below sees this step alone and
            // not the folder creation above.
            fs::copy_file(WithExtension(moviePath, "jpg"), preview, fs::copy_options::overwrite_existing, error);
            complete = Check(!error, preview) && complete;
        }
    };
    const BatchOutcome outcome = MakeTemplatesFromTree(movieFolder, workTemplate, install, {}, report);
    for (const std::string& problem : report.Problems()) {
        errors_.push_back(problem);
    }
    // All three count: the maker's outcome, the problems it reported, and the saves and copies
    // noted by the callback.
    return outcome == BatchOutcome::Done && report.IsEmpty() && complete;
}

bool ContentLibraryWriter::WriteAll(const std::string& templateMovieFolder) {
    // The folders the generator owns start empty, so that nothing of an earlier content
    // stays; CDTools also holds files of other build steps, which are left alone.
    std::error_code error;
    for (const char* owned : {"Templates", "Accessories", "ClipArt", "Music", "FaceLibrary", "Library/Textures"}) {
        fs::remove_all(PathOf(owned), error);
    }
    // A folder given by the caller keeps the movies after the run, but WriteTemplateMovies deletes
    // its previous content first, so it must hold nothing else of value.
    const std::string movies = templateMovieFolder.empty() ? WorkFolder("Templates") : templateMovieFolder;
    // Templates are made only if all movies and previews were written.
    const bool templates = WriteTemplateMovies(movies) && WriteTemplates(movies);
    if (templateMovieFolder.empty()) {
        // These movies do not pass through Adopt, which clears the work folders of the other
        // steps, so they are removed here.
        fs::remove_all(root_ + ".sources", error);
    }
    // The array makes each step run, in the order listed, before the results are judged; a chain
    // of && would stop at the first failure.
    const bool results[] = {templates,          WriteAccessories(), WriteClipArt(), WriteMusic(),
                            WriteFaceLibrary(), WriteTextures(),    WriteCdTools()};
    return std::all_of(std::begin(results), std::end(results), [](bool written) { return written; });
}

bool ContentLibraryWriter::WriteTemplateMovies(const std::string& folder) {
    std::error_code error;
    fs::remove_all(folder, error);
    const std::vector<std::vector<uint8_t>> slotPictures = SamplePhotoJpegs();
    std::vector<TemplateEntry> templates = ThemeTemplates();
    templates.push_back(DefaultTemplate());
    templates.push_back(CustomBaseTemplate());
    // Each song belongs to the template at the same index, so `templates` must be complete before
    // this and keep its order afterwards.
    const std::vector<Mp3Audio> songs =
        MapInParallel<Mp3Audio, TemplateEntry>(templates, [](const TemplateEntry& entry) {
            const std::vector<int16_t> pcm = MusicSynth(entry.music).RenderPcm();
            return SwfMp3Encoder({kSongRate, Mp3Channels::Stereo, kTemplateSongKbps}).Encode(pcm);
        });
    bool complete = true;
    for (std::size_t i = 0; i < templates.size(); ++i) {
        const TemplateDesign& design = templates[i].design;
        const std::string path = TemplatesSourcePath(folder, design);
        const std::vector<uint8_t> movie = BuildTemplateMovie(design, slotPictures, songs[i]);
        // Rendered from the finished movie, so the preview shows what the template contains. An
        // empty result counts as a failure: Check records the .jpg path and the write is skipped.
        const std::vector<uint8_t> preview = TemplatePreviewJpeg(movie, design.stageColor);
        complete = WriteBytes(path, movie) && Check(!preview.empty(), WithExtension(path, "jpg")) &&
                   WriteBytes(WithExtension(path, "jpg"), preview) && complete;
    }
    return complete;
}

// Not part of WriteAll, and `folder` is used as given, not taken below the root. Each file is
// named by its resource number alone, without an extension.
bool ContentLibraryWriter::WriteBundleResources(const std::string& folder) {
    const bool record = WriteBytes(folder + "/" + std::to_string(kRecordVoiceResource), VoiceComponentBundle("RecSound"));
    const bool play = WriteBytes(folder + "/" + std::to_string(kPlaySoundResource), VoiceComponentBundle("PlaySound"));
    const bool separator = WriteBytes(folder + "/" + std::to_string(kSeparatorResource), SeparatorJpeg());
    return record && play && separator;
}

}  // namespace tarveny
