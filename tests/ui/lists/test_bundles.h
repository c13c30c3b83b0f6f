#pragma once

#include <string>

#include "core/clip_bundle/clip_bundle.h"
#include "tests/support/test_jpeg.h"

namespace tarveny::test {

// Saves a bundle of the version and kind with entries whose thumbnails are JPEGs of
// 40 + 10 × i pixels wide; true when saved.
inline bool SaveTestBundle(const std::string& path, uint32_t version, ClipKind kind, int entries) {
    ClipBundle bundle;
    bundle.header.version = version;
    bundle.header.title = "Test";
    bundle.header.clipKind = kind;
    for (int i = 0; i < entries; ++i) {
        ClipEntry entry;
        entry.entryKind = kind;
        entry.thumbnail = MakeTestJpeg(40 + 10 * i, 30);
        entry.movie = {1, 2, 3};
        bundle.entries.push_back(entry);
    }
    return bundle.Save(path);
}

}  // namespace tarveny::test
