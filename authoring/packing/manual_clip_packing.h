#pragma once

#include <string>

#include "core/clip_bundle/clip_bundle.h"

namespace tarveny {

class BatchReport;

// The clip packer's packing by hand: version-1 bundles, scrambled (".kvc"), written into
// the output base of the source root. The source root is the folder above the clip's
// folder; a root named (without letter case) "Accessories_Source-Bundled",
// "Accessories_Source-Download", "Clipart_Source-Bundled" or "Clipart_Source-Download"
// packs into "Accessories-Bundled", "Accessories-Download", "ClipArt-Bundled" or
// "ClipArt-Download" beside it (an existing folder found without letter case), any other
// root into the folder beside it. The bundle lies in the base's folder named like the
// clip's folder. Failures are shown as errors and recorded; each returns true when its
// bundles were written.

// What the author entered.
struct ManualClip {
    std::string name;   // the bundle's title; made file-safe, the bundle's file name
    std::string group;  // the header's group
    ClipKind clipKind = ClipKind::ClipArt;
};

// One clip: its movie and the chosen thumbnail (empty in the bundle when it does not
// exist). Refused without a movie or a file-safe name.
bool PackSingleClip(const std::string& movie, const std::string& thumbnail, const ManualClip& clip,
                    BatchReport& report);

// A folder of movies: one bundle named after the folder; for the groups "Credits" and
// "Intros" a bundle per movie in a folder named after the folder. Thumbnails are each
// movie's ".jpg", else the source root's "blank.jpg"; the one bundle needs one of them
// ("Missing thumbnail for %s"), the per-movie bundles take an empty one.
bool PackClipFolder(const std::string& folder, const ManualClip& clip, BatchReport& report);

// Rewrites the unversioned single clip of the oldest packer, in place, as a version-1
// bundle of one clip.
bool ConvertOldClip(const std::string& path, BatchReport& report);

// Writes the first clip's thumbnail of a bundle beside it, as the bundle's name with
// ".jpg". A bundle without clips writes nothing (and is no failure).
bool SaveFirstThumbnail(const std::string& bundlePath, BatchReport& report);

}  // namespace tarveny
