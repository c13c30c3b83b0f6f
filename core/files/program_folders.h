#pragma once

#include <string>

namespace tarveny {

// The program's folders and default files. Every path is worked out anew on each call from
// the base folders of platform/folders.h; only the run's temporary folder is remembered.
// Folders come without a trailing separator. An operation documented as creating its
// folder creates it when it does not exist (the content folders with their missing
// parents); a folder that cannot be created is returned all the same, and whatever then
// uses it fails.

// The per-user content library (UserContentFolder), which stands in for the program's
// install folder.
std::string GetProgramFolder();
// The user's documents folder, created when missing; empty when none is known.
std::string GetMyDocumentsFolder();
// The desktop and pictures folders; empty when there is none.
std::string GetDesktopFolder();
std::string GetMyPicturesFolder();

// Content folders below the program folder, created when missing.
std::string GetMusicFolder();        // Music
std::string GetFaceLibraryFolder();  // FaceLibrary
std::string GetClipArtFolder();      // ClipArt
std::string GetButtonsFolder();      // Accessories/Buttons
std::string GetBackgroundsFolder();  // Accessories/Backgrounds
std::string GetFramesFolder();       // Accessories/Frames
std::string GetFontsFolder();        // Accessories/Fonts
std::string GetLayoutsFolder();      // Accessories/Layouts
std::string GetTransitionsFolder();  // Accessories/Transitions
std::string GetIntrosFolder();       // Accessories/Intros
std::string GetCreditsFolder();      // Accessories/Credits
std::string GetCDToolsFolder();      // CDTools

// Content folders and files that are only read, never created.
std::string GetTemplatesFolder();              // Templates
std::string GetCoreFolder();                   // Core
std::string GetEffectFolder();                 // Core/Effect
std::string GetTexturesFolder();               // Library/Textures
std::string GetDefaultTextureFile();           // Library/Textures/Default.jpg
std::string GetTextureFillThemesFolder();      // Library/TextureFillThemes
std::string GetDefaultTextureFillThemeFile();  // Library/TextureFillThemes/Default.xpf

// The user's shows folder, "My Tarveny Shows" in the documents folder, created when
// missing. GetShowsFolder is the same folder under the name the pages use.
std::string GetMyShowsFolder();
std::string GetShowsFolder();

// The run's temporary folder, created when missing: a folder of its own, with a name no
// other run can get, in "TarvenyTemp" of the cache folder (CacheBaseFolder). Chosen on the
// first call and the same for the rest of the run.
std::string GetTempFolder();
// Subfolders of the temporary folder, created when missing.
std::string GetScratchFolder();  // Scratch
std::string GetCacheFolder();    // Cache
std::string GetBurnFolder();     // Burn

// A movie path in the scratch folder that no file has: "prev" followed by two
// pseudo-random numbers, ".swf". Creates the scratch folder.
std::string MakePreviewMoviePath();

// The component files (extension "kvc") that a new show starts with.
std::string GetDefaultFrameFile();          // Frames/Bevel.kvc
std::string GetDefaultFontFile();           // Fonts/Arial.kvc
std::string GetDefaultButtonsFile();        // Buttons/Round.kvc
std::string GetDefaultBackgroundFile();     // Backgrounds/Stylish/Clouds.kvc
std::string GetPatternBackgroundFile();     // Backgrounds/Pattern/Circle.kvc
std::string GetGradientBackgroundFile();    // Backgrounds/Gradient/Linear.kvc
std::string GetDefaultIntroFile();          // Intros/Fade.kvc
std::string GetDefaultCreditsFile();        // Credits/Scroll_Left_Up.kvc
std::string GetDefaultLayoutFile();         // Layouts/Photo_Top.kvc

// Empties the run's temporary folder and removes it; "TarvenyTemp" and the folders of
// other runs stay. Nothing happens when the run made no temporary folder. The next
// GetTempFolder makes a new one.
void DeleteTempFolder();
// EmptyFolder of the scratch (resp. burn) folder.
bool ClearScratchFolder();
bool ClearBurnFolder();

// Forgets the run's temporary folder without touching the disc, so that the next
// GetTempFolder makes a new one, as in a new run. For the test environment.
void ForgetTempFolder();

}  // namespace tarveny
