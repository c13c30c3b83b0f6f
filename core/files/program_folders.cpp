/*
 * Works out where content, shows and temporary files live by joining fixed names to a few base
 * folders. Default files pass through ContentFile, which settles their letter case against the
 * disc. The temporary side hangs on one RunFolder shared by all threads: GetTempFolder fills it,
 * the scratch, cache and burn folders are built below it, and DeleteTempFolder or ForgetTempFolder
 * clears it.
 */
#include "core/files/program_folders.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <random>
#include <system_error>

#include "core/files/file_operations.h"
#include "core/files/folder_listing.h"
#include "core/files/path_names.h"
#include "platform/folders.h"
#include "platform/msvc_random.h"

namespace tarveny {
namespace {

constexpr const char* kComponentExtension = ".kvc";

std::string ProgramSubfolder(std::string_view name) { return JoinPath(GetProgramFolder(), name); }

// With its parents: a content library without "Accessories" must not lose a component the
// user saves into one of its folders.
std::string CreatedProgramSubfolder(std::string_view name) {
    return CreatedFolder(ProgramSubfolder(name));
}

// Content names are looked up without case, as the Windows file system did.
std::string ContentFile(const std::string& folder, std::string_view name) {
    // When no entry matches, the path comes back as written, so a result does not prove that the
    // file exists.
    return ResolvePathNoCase(JoinPath(folder, name));
}

std::string ComponentFile(const std::string& folder, std::string_view name) {
    // The extension is added before the lookup, so it is matched without case too: "Fade" can find
    // "FADE.KVC". The name may hold folders, as in "Stylish/Clouds".
    return ContentFile(folder, std::string(name) + kComponentExtension);
}

std::string TempBaseFolder() {
    return CreatedFolder(JoinPath(CacheBaseFolder(), "TarvenyTemp"));
}

// The path is unset until GetTempFolder has made a folder, and again once that folder is deleted
// or forgotten. It is read and written with the mutex held.
struct RunFolder {
    std::mutex mutex;
    std::optional<std::string> path;
};

RunFolder& Run() {
    // Built on first use, which C++ guards against racing threads, so it is ready even for a call
    // made while other static objects are being set up.
    static RunFolder run;
    return run;
}

// The run time's pseudo-random generator, for names that only need to differ.
int NextRandom() {
    static std::mutex mutex;
    // Seeded once per run; the draws of all threads then come from this one sequence, one at a
    // time under the lock.
    static MsvcRandom random(std::random_device{}());
    std::lock_guard lock(mutex);
    return random.Next();
}

}  // namespace

std::string GetProgramFolder() { return UserContentFolder(); }
std::string GetMyDocumentsFolder() { return DocumentsFolder(); }
std::string GetDesktopFolder() { return DesktopFolder(); }
std::string GetMyPicturesFolder() { return PicturesFolder(); }

std::string GetMusicFolder() { return CreatedProgramSubfolder("Music"); }
std::string GetFaceLibraryFolder() { return CreatedProgramSubfolder("FaceLibrary"); }
std::string GetClipArtFolder() { return CreatedProgramSubfolder("ClipArt"); }
std::string GetButtonsFolder() { return CreatedProgramSubfolder("Accessories/Buttons"); }
std::string GetBackgroundsFolder() { return CreatedProgramSubfolder("Accessories/Backgrounds"); }
std::string GetFramesFolder() { return CreatedProgramSubfolder("Accessories/Frames"); }
std::string GetFontsFolder() { return CreatedProgramSubfolder("Accessories/Fonts"); }
std::string GetLayoutsFolder() { return CreatedProgramSubfolder("Accessories/Layouts"); }
std::string GetTransitionsFolder() { return CreatedProgramSubfolder("Accessories/Transitions"); }
std::string GetIntrosFolder() { return CreatedProgramSubfolder("Accessories/Intros"); }
std::string GetCreditsFolder() { return CreatedProgramSubfolder("Accessories/Credits"); }
std::string GetCDToolsFolder() { return CreatedProgramSubfolder("CDTools"); }

std::string GetTemplatesFolder() { return ProgramSubfolder("Templates"); }
std::string GetCoreFolder() { return ProgramSubfolder("Core"); }
std::string GetEffectFolder() { return JoinPath(GetCoreFolder(), "Effect"); }
std::string GetTexturesFolder() { return ProgramSubfolder("Library/Textures"); }
std::string GetDefaultTextureFile() { return ContentFile(GetTexturesFolder(), "Default.jpg"); }
std::string GetTextureFillThemesFolder() { return ProgramSubfolder("Library/TextureFillThemes"); }
std::string GetDefaultTextureFillThemeFile() { return ContentFile(GetTextureFillThemesFolder(), "Default.xpf"); }

std::string GetMyShowsFolder() {
    return CreatedFolder(JoinPath(GetMyDocumentsFolder(), "My Tarveny Shows"));
}
std::string GetShowsFolder() { return GetMyShowsFolder(); }

std::string GetTempFolder() {
    // Must exist before mkdtemp runs, which makes just the last part of the path and fails without
    // its parent.
    const std::string base = TempBaseFolder();
    RunFolder& run = Run();
    // Held to the end, so two threads making the first call cannot each create a folder and work
    // in different ones.
    std::lock_guard lock(run.mutex);
    // The disc is asked on each call because the folder can vanish while its path is still
    // remembered. Paths handed out earlier keep pointing into the old folder.
    if (run.path && FolderExists(*run.path)) {
        return *run.path;
    }
    // mkdtemp makes the folder under a name no other run can get at the same time; a run
    // folder removed during the run is replaced by a new one for the same reason.
    std::string pattern = JoinPath(base, "Run-XXXXXX");
    // mkdtemp writes the chosen letters over the six X in place, so after success the pattern
    // itself is the folder's path.
    if (::mkdtemp(pattern.data()) == nullptr) {
        // Nothing remembered: the next call tries again. No file can be made in this
        // folder, so nothing can be lost in it either.
        return JoinPath(base, "unavailable");
    }
    run.path = pattern;
    return pattern;
}

std::string GetScratchFolder() {
    // GetTempFolder locks the run's mutex, which is not recursive, so code that already holds it
    // must not ask for this folder, nor for the cache or burn folder.
    return CreatedFolder(JoinPath(GetTempFolder(), "Scratch"));
}
std::string GetCacheFolder() {
    return CreatedFolder(JoinPath(GetTempFolder(), "Cache"));
}
std::string GetBurnFolder() {
    return CreatedFolder(JoinPath(GetTempFolder(), "Burn"));
}

std::string MakePreviewMoviePath() {
    const std::string scratch = GetScratchFolder();
    std::string path;
    do {
        // Draws of 12 and 345 give "prev12345.swf"; a name in use costs another round with fresh
        // numbers. The file itself is not created here.
        path = JoinPath(scratch, "prev" + std::to_string(NextRandom()) + std::to_string(NextRandom()) + ".swf");
    } while (FileExists(path));
    return path;
}

std::string GetDefaultFrameFile() { return ComponentFile(GetFramesFolder(), "Bevel"); }
std::string GetDefaultFontFile() { return ComponentFile(GetFontsFolder(), "Arial"); }
std::string GetDefaultButtonsFile() { return ComponentFile(GetButtonsFolder(), "Round"); }
std::string GetDefaultBackgroundFile() { return ComponentFile(GetBackgroundsFolder(), "Stylish/Clouds"); }
std::string GetPatternBackgroundFile() { return ComponentFile(GetBackgroundsFolder(), "Pattern/Circle"); }
std::string GetGradientBackgroundFile() { return ComponentFile(GetBackgroundsFolder(), "Gradient/Linear"); }
std::string GetDefaultIntroFile() { return ComponentFile(GetIntrosFolder(), "Fade"); }
std::string GetDefaultCreditsFile() { return ComponentFile(GetCreditsFolder(), "Scroll_Left_Up"); }
std::string GetDefaultLayoutFile() { return ComponentFile(GetLayoutsFolder(), "Photo_Top"); }

void DeleteTempFolder() {
    RunFolder& run = Run();
    // Kept during the deletion, so a GetTempFolder call in another thread waits and then makes a
    // new folder instead of returning one that is about to go.
    std::lock_guard lock(run.mutex);
    if (!run.path) {
        return;
    }
    // Emptied first, since the remove below takes away a folder only when nothing is left in it.
    EmptyFolder(*run.path);
    std::error_code ignored;
    std::filesystem::remove(*run.path, ignored);
    // Done even when the removal failed: what is left stays on disc, and the next GetTempFolder
    // starts afresh.
    run.path.reset();
}

// Asking for the folder creates it when missing, and the run's folder with it, so clearing before
// the first use leaves an empty folder.
bool ClearScratchFolder() { return EmptyFolder(GetScratchFolder()); }
bool ClearBurnFolder() { return EmptyFolder(GetBurnFolder()); }

void ForgetTempFolder() {
    RunFolder& run = Run();
    std::lock_guard lock(run.mutex);
    // The folder stays on disc, and a later DeleteTempFolder no longer reaches it.
    run.path.reset();
}

}  // namespace tarveny
