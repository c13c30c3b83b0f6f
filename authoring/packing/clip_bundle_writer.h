#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/clip_bundle/clip_bundle.h"

namespace tarveny {

class BatchReport;
class FileSyncBatch;

// One bundle to pack: its clips' movies, where it goes and what its header says.
struct ClipBundlePlan {
    std::vector<std::string> movies;
    std::string source;  // the clip folder or the movie, named in reports
    std::string path;  // ".qvc" plain, ".kvc" scrambled
    std::string title;
    std::string group;
    ClipKind clipKind = ClipKind::ClipArt;
    ComponentKind componentKind = ComponentKind::None;
    // The picture of clips without a ".jpg" of their own; none: such clips get an empty
    // thumbnail (the sound clips, which have no picture).
    std::optional<std::string> fallbackThumbnail;
    // 7 for the automatic packing; 1 for the manual one, which writes no settings.
    uint32_t version = ClipBundleHeader::kNewestVersion;
};

// Packs the plan's clips into its bundle, in list order: each clip's thumbnail is its
// movie's ".jpg", else the fallback; its settings are its ".txt" (ClipSettings). A movie
// that no longer exists is left out. The bundle is not written, and the reason shown as
// an error and recorded, when a thumbnail is missing ("Missing thumbnail for %s"), a file
// that exists cannot be read ("Cannot read %s") or the bundle cannot be saved ("Failed to
// save %s"); an earlier file of its name then stays whole. No clip at all gives no bundle
// (recorded). True when the bundle was written. With a sync batch the bundle is written
// without waiting for the disc and goes into the batch, which the caller syncs before it
// reports the packing done.
bool WriteClipBundle(const ClipBundlePlan& plan, BatchReport& report, FileSyncBatch* deferredSync = nullptr);

}  // namespace tarveny
