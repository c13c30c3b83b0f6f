/*
 * Gathers the movies of a plan, each with its thumbnail and settings, into one bundle in memory
 * and saves it at the end. A failure while gathering therefore returns before the bundle file is
 * touched. Problems go to the report, and the result tells whether the bundle was saved.
 */
#include "authoring/packing/clip_bundle_writer.h"

#include "authoring/packing/batch_report.h"
#include "authoring/packing/clip_settings.h"
#include "authoring/packing/packing_files.h"
#include "core/files/file_bytes.h"
#include "core/files/file_operations.h"
#include "core/files/file_sync_batch.h"

namespace tarveny {
namespace {

// The thumbnail bytes of a clip; nothing (reported) when the bundle must not be written.
std::optional<std::vector<uint8_t>> ThumbnailOf(const std::string& movie, const ClipBundlePlan& plan,
                                                BatchReport& report) {
    const std::string own = WithExtension(movie, "jpg");
    if (FileExists(own)) {
        return ReadFileForPacking(own, report);
    }
    // A plan without a fallback accepts clips without a thumbnail, as empty bytes. A fallback that
    // is named but missing stops the bundle instead.
    if (!plan.fallbackThumbnail) {
        return std::vector<uint8_t>();
    }
    if (FileExists(*plan.fallbackThumbnail)) {
        return ReadFileForPacking(*plan.fallbackThumbnail, report);
    }
    report.Error("Missing thumbnail for " + own);
    return std::nullopt;
}

// The clip's settings: the defaults, or its settings file when one can be read. One that
// cannot be read counts as absent, as it always did.
ClipEntry SettingsOf(const std::string& movie, const ClipBundlePlan& plan) {
    const std::optional<std::vector<uint8_t>> text = ReadFileBytes(WithExtension(movie, "txt"), kMaxPackedFileBytes);
    if (!text) {
        return ClipSettings::Defaults(plan.clipKind);
    }
    // The view points into text, which has to outlive the Read call.
    const std::string_view words(reinterpret_cast<const char*>(text->data()), text->size());
    return ClipSettings::Read(words, plan.clipKind, plan.componentKind);
}

}  // namespace

bool WriteClipBundle(const ClipBundlePlan& plan, BatchReport& report, FileSyncBatch* deferredSync) {
    ClipBundle bundle;
    bundle.header.version = plan.version;
    bundle.header.title = plan.title;
    bundle.header.group = plan.group;
    bundle.header.clipKind = plan.clipKind;
    bundle.header.componentKind = plan.componentKind;
    for (const std::string& movie : plan.movies) {
        // A movie that does not exist is skipped, while one that exists but cannot be read fails
        // the whole bundle.
        if (!FileExists(movie)) {
            continue;
        }
        std::optional<std::vector<uint8_t>> thumbnail = ThumbnailOf(movie, plan, report);
        if (!thumbnail) {
            return false;
        }
        std::optional<std::vector<uint8_t>> movieBytes = ReadFileForPacking(movie, report);
        if (!movieBytes) {
            return false;
        }
        ClipEntry entry = SettingsOf(movie, plan);
        entry.thumbnail = std::move(*thumbnail);
        entry.movie = std::move(*movieBytes);
        bundle.entries.push_back(std::move(entry));
    }
    if (bundle.entries.empty()) {
        report.Add("No movies in " + plan.source + ": no bundle " + plan.path);
        return false;
    }
    // With a deferred batch the save does not sync by itself; the path is added to the batch after
    // a successful save, and the batch's owner has to complete the sync.
    if (!bundle.Save(plan.path, deferredSync != nullptr ? FileDurability::CacheOnly : FileDurability::Synced)) {
        report.Error("Failed to save " + plan.path);
        return false;
    }
    if (deferredSync != nullptr) {
        deferredSync->Add(plan.path);
    }
    return true;
}

}  // namespace tarveny
