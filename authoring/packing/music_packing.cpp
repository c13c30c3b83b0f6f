/*
 * Packs MP3 songs into music bundles, either a whole source tree or one song chosen by hand. For a
 * tree, the folders are checked and the output emptied first, then the songs are collected, and
 * each is packed with its author text into a bundle and a descriptor. Files written along the way
 * gather in one FileSyncBatch, which is flushed once at the end or on cancel. Problems with a
 * single song go into the BatchReport and the walk carries on; only the checks before the walk
 * refuse the whole run.
 */
#include "authoring/packing/music_packing.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "authoring/packing/batch_progress.h"
#include "authoring/packing/batch_report.h"
#include "authoring/packing/packing_files.h"
#include "core/files/file_operations.h"
#include "core/files/file_sync_batch.h"
#include "core/files/folder_listing.h"
#include "core/files/path_names.h"
#include "core/music_bundle/music_bundle.h"
#include "core/music_bundle/music_descriptor.h"
#include "show/swf/swf_text.h"

namespace tarveny {
namespace {

// A song found in the source tree.
struct SourceSong {
    std::string mp3;
    std::string category;  // the category folder's name
};

// Looks exactly one level down: MP3 files directly in the source folder, or deeper than a category
// folder, are not picked up.
std::vector<SourceSong> FindSongs(const std::string& sourceFolder) {
    std::vector<SourceSong> songs;
    for (const std::string& category : ReadFolderContent(sourceFolder).subfolders) {
        std::vector<std::string> files;
        ListFolderEntries(category, "*.mp3", SubfolderHandling::Skip, files);
        for (std::string& file : files) {
            // The category is taken from the folder path, not from `file`, which has just been
            // moved from.
            songs.push_back({std::move(file), GetFileName(category)});
        }
    }
    return songs;
}

std::string TitleOfFileTitle(std::string fileTitle) {
    std::replace(fileTitle.begin(), fileTitle.end(), '_', ' ');
    return fileTitle;
}

bool SaveOrReport(bool saved, const std::string& path, BatchReport& report) {
    if (!saved) {
        report.Error("Failed to save " + path);
    }
    return saved;
}

// A file saved into the batch, which reaches the disc with the others at the end.
bool SavedInto(FileSyncBatch& written, bool saved, const std::string& path) {
    if (saved) {
        written.Add(path);
    }
    return saved;
}

// Works through the song in order of cost: a missing text file is found before anything is read,
// and the MP3 is read only once its text was. Each early return leaves the song out and lets the
// caller go on with the next.
void PackSong(const SourceSong& song, const std::string& outputFolder, FileSyncBatch& written, BatchReport& report) {
    const std::string textPath = WithExtension(song.mp3, "txt");
    if (!FileExists(textPath)) {
        report.Add("Skipped " + song.mp3 + ": it has no " + GetFileName(textPath));
        return;
    }
    const std::optional<std::vector<uint8_t>> text = ReadFileForPacking(textPath, report);
    // ReadFileForPacking reports its own failures, so the check below returns without a message of
    // its own, whichever of the two reads failed.
    std::optional<std::vector<uint8_t>> music = text ? ReadFileForPacking(song.mp3, report) : std::nullopt;
    if (!music) {
        return;
    }
    // The descriptor stores the music size as an int32_t, so anything above 2147483647 bytes has
    // to stop here; the cast below relies on it.
    if (music->size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
        report.Add("Skipped " + song.mp3 + ": too large for a music bundle");
        return;
    }
    const std::string fileTitle = RemoveExtension(GetFileName(song.mp3));
    MusicBundle bundle;
    // Only the title shown to users loses its underscores: "Blue_Sky.mp3" gets the title "Blue
    // Sky", while its files stay "Blue_Sky.ac3" and "Blue_Sky.tp3".
    bundle.title = TitleOfFileTitle(fileTitle);
    bundle.author = AuthorLine(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
    bundle.group = song.category;
    bundle.music = std::move(*music);
    // Built after the music has moved into the bundle, because the size is taken from there;
    // `music` no longer holds the bytes.
    const MusicDescriptor descriptor{bundle.title, fileTitle, bundle.author, bundle.group,
                                     static_cast<int32_t>(bundle.music.size())};
    const std::string folder = ResolvePathNoCase(JoinPath(outputFolder, song.category));
    if (!CreateFolderForPacking(folder, report)) {
        return;
    }
    const std::string base = JoinPath(folder, fileTitle);
    report.NoteWritten(base + ".ac3", song.mp3);
    const std::string bundlePath = base + ".ac3";
    const std::string descriptorPath = base + ".tp3";
    // The descriptor is tried only after its bundle was saved, so a failed bundle does not gain a
    // descriptor. CacheOnly leaves the flush to the batch, which is why each saved path must be
    // added to it.
    if (SaveOrReport(SavedInto(written, bundle.Save(bundlePath, FileDurability::CacheOnly), bundlePath), bundlePath,
                     report)) {
        SaveOrReport(SavedInto(written, descriptor.Save(descriptorPath, FileDurability::CacheOnly), descriptorPath),
                     descriptorPath, report);
    }
}

}  // namespace

std::string AuthorLine(std::string_view text) {
    // Without a line break, find gives npos and the minimum picks the whole text. For "Abc\r\nx"
    // the break is at 4, which leaves "Abc\r", and the step below drops the '\r'.
    std::string_view line = text.substr(0, std::min(text.find('\n'), text.size()));
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return Utf8Limited(line, kMaxAuthorBytes);
}

// The trailing separator has to go first, so that GetFolderPath gives the parent: "data/Songs/"
// leads to "data/Music-Bundled".
std::string MusicPackingOutputFolder(const std::string& sourceFolder) {
    return ResolvePathNoCase(JoinPath(GetFolderPath(WithoutTrailingSeparator(sourceFolder)), "Music-Bundled"));
}

BatchOutcome PackMusicSourceTree(const std::string& sourceFolder, const ProgressCallback& progress,
                                 BatchReport& report) {
    const std::string folder = WithoutTrailingSeparator(sourceFolder);
    if (!FolderExists(folder)) {
        report.Error("The folder " + folder + " does not exist");
        return BatchOutcome::Refused;
    }
    const std::string output = MusicPackingOutputFolder(folder);
    // Must come before the emptying below, which would otherwise delete the songs about to be
    // packed. An output that does not exist yet passes, since FolderHolds is then false.
    if (FolderHolds(output, folder)) {
        report.Error("Refused: the output folder " + output + " holds the chosen folder " + folder);
        return BatchOutcome::Refused;
    }
    // EmptyFolder runs only on an existing output; the creation runs when there was none or when
    // the emptying succeeded.
    if ((FolderExists(output) && !EmptyFolder(output)) || !CreateFolderForPacking(output, report)) {
        report.Error("Refused: cannot empty " + output);
        return BatchOutcome::Refused;
    }
    const std::vector<SourceSong> songs = FindSongs(folder);
    // The output was emptied: no earlier bundle needs keeping whole, so the files reach the
    // disc together at the end.
    FileSyncBatch written;
    BatchProgress steps(progress, songs.size());
    for (const SourceSong& song : songs) {
        if (!steps.Step("Packing " + GetFileName(song.mp3))) {
            // Songs packed before the cancel stay in the output, so they are flushed as well.
            SyncPackedFiles(written, report);
            return BatchOutcome::Cancelled;
        }
        PackSong(song, output, written, report);
    }
    SyncPackedFiles(written, report);
    steps.Finish("Done");
    report.ShowDone();
    return BatchOutcome::Done;
}

// Saves with the default durability of Save and without a batch, as there is only one file to
// write. The fields are taken as given, with no cut at kMaxAuthorBytes here.
bool PackOneSong(const std::string& mp3Path, const SongFields& song, BatchReport& report) {
    if (mp3Path.empty()) {
        report.Error("Please choose an mp3 file");
        return false;
    }
    std::optional<std::vector<uint8_t>> music = ReadFileForPacking(mp3Path, report);
    if (!music) {
        return false;
    }
    MusicBundle bundle;
    bundle.title = song.title;
    bundle.author = song.author;
    bundle.group = song.group;
    bundle.layout = MusicLayout::Plain;
    bundle.coded = 0;
    bundle.music = std::move(*music);
    const std::string target = WithExtension(mp3Path, "ac3");
    return SaveOrReport(bundle.Save(target), target, report);
}

}  // namespace tarveny
