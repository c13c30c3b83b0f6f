#include "content/library/content_library_writer.h"

#include <algorithm>
#include <filesystem>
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
#include "content/library/textures.h"
#include "content/library/thumbnail.h"
#include "content/movies/component_movie.h"
#include "content/movies/startup_movie.h"
#include "content/sound/music_synth.h"
#include "core/clip_bundle/clip_bundle.h"
#include "core/files/safe_file_writer.h"
#include "core/music_bundle/music_bundle.h"
#include "core/music_bundle/music_descriptor.h"

namespace fs = std::filesystem;

namespace tarveny {
namespace {

constexpr int kSongRate = 44100;
constexpr int kSongKbps = 112;
constexpr int kTemplateSongKbps = 80;
constexpr int kNoMusicRate = 22050;
constexpr int kNoMusicSeconds = 2;

// The song title the music packer makes of a file title: underscores become blanks.
std::string TitleOfFile(std::string fileTitle) {
    std::replace(fileTitle.begin(), fileTitle.end(), '_', ' ');
    return fileTitle;
}

// A bundle header as the automatic packing writes it (it runs without its window, so the
// title is empty).
ClipBundleHeader PackedHeader(const std::string& group, ClipKind clipKind, ComponentKind componentKind) {
    ClipBundleHeader header;
    header.group = group;
    header.clipKind = clipKind;
    header.componentKind = componentKind;
    return header;
}

// A clip entry as the automatic packing makes it from a clip and its settings file: the
// packing's defaults, then the file's words; a plain clip-art clip with a settings file
// becomes entry kind 1.
ClipEntry PackedEntry(const ClipDesign& clip, ClipKind clipKind) {
    ClipEntry entry;
    entry.entryKind = clipKind;
    entry.canFlip = clipKind == ClipKind::ClipArt || clip.flip;
    const bool hasSettings = clip.color1 || clip.color2 || clip.flip || clip.input;
    if (hasSettings && clipKind == ClipKind::ClipArt) {
        entry.entryKind = ClipKind::SpeechBubble;
    }
    if (clip.color1) {
        entry.hasColor1 = true;
        entry.color1 = ColorRefOf(*clip.color1);
    }
    if (clip.color2) {
        entry.hasColor2 = true;
        entry.color2 = ColorRefOf(*clip.color2);
    }
    if (clip.input) {
        entry.hasInput = true;
        entry.inputLabel = clip.input->first;
        entry.inputDefaultText = clip.input->second;
    }
    entry.thumbnail = ThumbnailJpeg(clip.picture);
    entry.movie = clip.buildMovie();
    return entry;
}

std::string TemplatesSourcePath(const std::string& folder, const TemplateDesign& design) {
    return folder + "/" + design.category + "/" + design.name + ".swf";
}

}  // namespace

ContentLibraryWriter::ContentLibraryWriter(std::string root) : root_(std::move(root)) {}

std::string ContentLibraryWriter::PathOf(const std::string& relative) const { return root_ + "/" + relative; }

bool ContentLibraryWriter::Check(bool written, const std::string& path) {
    if (!written) {
        errors_.push_back("cannot write " + path);
    }
    return written;
}

bool ContentLibraryWriter::WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::error_code error;
    fs::create_directories(fs::path(path).parent_path(), error);
    SafeFileWriter writer(path);
    return Check(writer.Write(bytes) && writer.Commit(), path);
}

bool ContentLibraryWriter::WriteAccessories() {
    bool complete = true;
    std::error_code error;
    fs::create_directories(PathOf("Accessories/Transitions"), error);
    for (const ComponentEntry& component : AccessoryComponents()) {
        ClipBundle bundle;
        bundle.header = PackedHeader(component.group, ClipKind::ClipArt, component.kind);
        ClipEntry entry;
        if (component.color) {
            entry.hasColor1 = true;
            entry.color1 = ColorRefOf(*component.color);
        }
        entry.thumbnail = ThumbnailJpeg(component.picture);
        entry.movie = BuildComponentMovie(component.writer);
        bundle.entries.push_back(std::move(entry));
        const std::string path = PathOf("Accessories/" + component.folder + "/" + component.name + ".kvc");
        fs::create_directories(fs::path(path).parent_path(), error);
        complete = Check(bundle.Save(path), path) && complete;
    }
    return complete;
}

bool ContentLibraryWriter::WriteClipArt() {
    bool complete = true;
    std::error_code error;
    for (const std::string& category : ClipArtCategories()) {
        fs::create_directories(PathOf("ClipArt/" + category), error);
    }
    for (const ClipPackage& package : ClipArtPackages()) {
        const ClipKind kind = ClipKindOfCategory(package.category);
        ClipBundle bundle;
        bundle.header = PackedHeader(package.category, kind, ComponentKind::None);
        for (const ClipDesign& clip : package.clips) {
            bundle.entries.push_back(PackedEntry(clip, kind));
        }
        const std::string path = PathOf("ClipArt/" + package.category + "/" + package.name + ".kvc");
        complete = Check(bundle.Save(path), path) && complete;
    }
    return complete;
}

bool ContentLibraryWriter::WriteMusic() {
    bool complete = true;
    std::error_code error;
    const std::vector<SongEntry> songs = LibrarySongs();
    const std::vector<std::vector<uint8_t>> files = MapInParallel<std::vector<uint8_t>, SongEntry>(
        songs, [](const SongEntry& song) {
            const std::vector<int16_t> pcm = MusicSynth(song.style).RenderPcm();
            return EncodeMp3File(pcm, kSongRate, Mp3ChannelMode::JointStereo, kSongKbps);
        });
    for (std::size_t i = 0; i < songs.size(); ++i) {
        const SongEntry& song = songs[i];
        MusicBundle bundle;
        bundle.title = TitleOfFile(song.fileTitle);
        bundle.author = song.author;
        bundle.group = song.category;
        bundle.music = files[i];
        const std::string base = PathOf("Music/" + song.category + "/" + song.fileTitle);
        fs::create_directories(fs::path(base).parent_path(), error);
        MusicDescriptor descriptor{bundle.title, song.fileTitle, bundle.author, bundle.group,
                                   static_cast<int32_t>(bundle.music.size())};
        complete = Check(bundle.Save(base + ".ac3"), base + ".ac3") && complete;
        complete = Check(descriptor.Save(base + ".tp3"), base + ".tp3") && complete;
    }
    return complete;
}

bool ContentLibraryWriter::WriteFaceLibrary() {
    bool complete = true;
    const std::vector<std::vector<uint8_t>> faces = FaceLibraryJpegs();
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const std::string number = (i + 1 < 10 ? "0" : "") + std::to_string(i + 1);
        complete = WriteBytes(PathOf("FaceLibrary/Face" + number + ".jpg"), faces[i]) && complete;
    }
    return complete;
}

bool ContentLibraryWriter::WriteTextures() {
    bool complete = true;
    for (const Texture& texture : LibraryTextures()) {
        complete = WriteBytes(PathOf("Library/Textures/" + texture.name + ".jpg"), texture.jpeg) && complete;
    }
    return complete;
}

bool ContentLibraryWriter::WriteCdTools() {
    const std::vector<int16_t> silence(static_cast<std::size_t>(kNoMusicRate * kNoMusicSeconds), 0);
    const bool music = WriteBytes(PathOf("CDTools/no music.dat"),
                                  EncodeMp3File(silence, kNoMusicRate, Mp3ChannelMode::Mono, 32));
    const bool welcome = WriteBytes(PathOf("CDTools/startup.swf"), BuildStartupMovie(SamplePhotoJpegs()));
    return music && welcome;
}

bool ContentLibraryWriter::WriteAll() {
    // The folders the generator owns start empty, so that nothing of an earlier content
    // stays; CDTools also holds files of other build steps, which are left alone.
    std::error_code error;
    for (const char* owned : {"Accessories", "ClipArt", "Music", "FaceLibrary", "Library/Textures"}) {
        fs::remove_all(PathOf(owned), error);
    }
    const bool results[] = {WriteAccessories(), WriteClipArt(), WriteMusic(), WriteFaceLibrary(), WriteTextures(),
                            WriteCdTools()};
    return std::all_of(std::begin(results), std::end(results), [](bool written) { return written; });
}

bool ContentLibraryWriter::WriteTemplateMovies(const std::string& folder) {
    std::error_code error;
    fs::remove_all(folder, error);
    const std::vector<std::vector<uint8_t>> slotPictures = SamplePhotoJpegs();
    std::vector<TemplateEntry> templates = ThemeTemplates();
    templates.push_back(DefaultTemplate());
    templates.push_back(CustomBaseTemplate());
    const std::vector<Mp3Audio> songs =
        MapInParallel<Mp3Audio, TemplateEntry>(templates, [](const TemplateEntry& entry) {
            const std::vector<int16_t> pcm = MusicSynth(entry.music).RenderPcm();
            return SwfMp3Encoder({kSongRate, Mp3Channels::Stereo, kTemplateSongKbps}).Encode(pcm);
        });
    bool complete = true;
    for (std::size_t i = 0; i < templates.size(); ++i) {
        const TemplateDesign& design = templates[i].design;
        complete = WriteBytes(TemplatesSourcePath(folder, design), BuildTemplateMovie(design, slotPictures, songs[i])) && complete;
    }
    return complete;
}

bool ContentLibraryWriter::WriteBundleResources(const std::string& folder) {
    const bool record = WriteBytes(folder + "/" + std::to_string(kRecordVoiceResource), VoiceComponentBundle("RecSound"));
    const bool play = WriteBytes(folder + "/" + std::to_string(kPlaySoundResource), VoiceComponentBundle("PlaySound"));
    const bool separator = WriteBytes(folder + "/" + std::to_string(kSeparatorResource), SeparatorJpeg());
    return record && play && separator;
}

}  // namespace tarveny
