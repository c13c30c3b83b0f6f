#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tarveny {

// The base folders of the program on a Linux desktop. Paths are '/'-separated, without a
// trailing separator. Environment variables are read on every call, so that tests can
// point each folder at a temporary one.

// Makes the folder with every missing parent and gives its path back. Folder operations
// never fail visibly: a folder that cannot be made is given back all the same, and
// whatever then uses it fails. An empty path stays empty.
std::string CreatedFolder(const std::string& folder);

// The per-user content library (templates, components, clip-art, music): the environment
// variable TARVENY_PROGRAM_DIR when set, else $XDG_DATA_HOME/tarveny. Created with its
// parents when missing, since the code above relies on it existing as a program folder does.
std::string UserContentFolder();

// The user's documents folder: TARVENY_DOCUMENTS_DIR when set, else the XDG documents
// folder; created with its parents when missing. Empty when no home folder is known.
std::string DocumentsFolder();

// The XDG desktop and pictures folders; empty when the folder does not exist.
std::string DesktopFolder();
std::string PicturesFolder();

// The program's cache folder, $XDG_CACHE_HOME/tarveny, created when missing.
std::string CacheBaseFolder();

// The folder of the program's settings files, $XDG_CONFIG_HOME/Ostrevane (not created).
std::string ConfigFolder();

// The shipped content library: ../share/tarveny/content beside the executable, else the
// build tree's content output; empty when neither exists.
std::string ShippedContentFolder();

// Copies every file and folder of the source into the target that the target does not have
// yet; a file the target already has is never touched. Each file appears whole or not at
// all (it is copied under a temporary name first). Only plain files and folders are
// copied. False when the source is not a folder or some entry could not be copied; the
// others are copied all the same. Entries of the source named in `skipped` (paths relative
// to it) are left out, a folder with all it holds.
bool CopyMissingContent(const std::string& source, const std::string& target,
                        std::span<const std::string_view> skipped = {});

// The shipped content's folder of files that are used from there, never from a user's copy
// (the web player that exports copy beside their pages).
inline constexpr std::string_view kShippedOnlyContentFolder = "Web";
// The self-running viewer: packed from the shipped content only, so that an update never
// packs a user's older copy, and too large to copy for each user.
inline constexpr std::string_view kShippedViewerProgram = "CDTools/tarveny-viewer.run";

// Seeds the user's content folder from the shipped content (CopyMissingContent), all but
// the shipped-only folder and the viewer program; false when there is no shipped content or a copy failed.
bool SeedProgramFolder();

}  // namespace tarveny
