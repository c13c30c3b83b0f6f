// The content's bundles come from the authoring tools (source trees packed, encoded). Each
// must be, byte for byte, the bundle its catalog entry describes: what the generator wrote
// directly before the tools existed.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>

#include "content/library/clip_art_catalog.h"
#include "content/library/component_catalog.h"
#include "content/library/music_catalog.h"
#include "content/library/thumbnail.h"
#include "content/movies/component_movie.h"
#include "core/clip_bundle/clip_bundle.h"
#include "core/music_bundle/music_bundle.h"
#include "core/music_bundle/music_descriptor.h"
#include "tests/content/content_check_support.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

using test::kContentDir;

// The bundle as the catalog describes it: packed without a title, version 7.
ClipBundle CatalogBundle(const std::string& group, ClipKind kind, ComponentKind componentKind) {
    ClipBundle bundle;
    // Only these three fields are set here. The title and version keep the defaults of ClipBundle,
    // so changing a default there changes the expected bytes of every bundle compared below.
    bundle.header.group = group;
    bundle.header.clipKind = kind;
    bundle.header.componentKind = componentKind;
    return bundle;
}

ClipEntry CatalogEntry(const ClipDesign& clip, ClipKind kind) {
    ClipEntry entry;
    entry.entryKind = kind;
    // Plain clip art can be flipped whatever its design says; for the other kinds the design
    // decides. This tests the kind passed in, so an entry that becomes a SpeechBubble below still
    // flips.
    entry.canFlip = kind == ClipKind::ClipArt || clip.flip;
    // A clip-art design with a colour, a flip or an input is stored as a SpeechBubble entry, while
    // the bundle's header keeps ClipArt. For example, kind ClipArt with only color1 set gives
    // entryKind SpeechBubble, canFlip true and hasColor1 true.
    if ((clip.color1 || clip.color2 || clip.flip || clip.input) && kind == ClipKind::ClipArt) {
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
        // The design's input is a pair in this order: the label, then the default text.
        std::tie(entry.inputLabel, entry.inputDefaultText) = *clip.input;
    }
    entry.thumbnail = ThumbnailJpeg(clip.picture);
    entry.movie = clip.buildMovie();
    return entry;
}

class ContentPackingTest : public test::TempFolderTest {
protected:
    // The file holds the bytes the bundle saves to under its name.
    void ExpectSameBytes(const ClipBundle& expected, const std::string& relative) const {
        // The expected bundle goes through Save, so the file layout is compared as well as the
        // fields. The scratch file is reused by each call. A failed ASSERT_TRUE leaves only this
        // helper, and the caller's loop goes on to the next bundle.
        const std::string scratch = temp_.File("expected.kvc");
        ASSERT_TRUE(expected.Save(scratch));
        EXPECT_TRUE(test::ReadTestFile(scratch) == test::ReadTestFile(kContentDir + "/" + relative)) << relative;
    }
};

TEST_F(ContentPackingTest, AccessoriesAreTheirCatalogEntries) {
    for (const ComponentEntry& component : AccessoryComponents()) {
        ClipBundle bundle = CatalogBundle(component.group, ClipKind::ClipArt, component.kind);
        // An accessory bundle has exactly one entry. Its entryKind and canFlip keep their
        // defaults, even with a colour, so CatalogEntry and its SpeechBubble rule must not be used
        // here.
        ClipEntry entry;
        if (component.color) {
            entry.hasColor1 = true;
            entry.color1 = ColorRefOf(*component.color);
        }
        entry.thumbnail = ThumbnailJpeg(component.picture);
        entry.movie = BuildComponentMovie(component.writer);
        bundle.entries.push_back(std::move(entry));
        ExpectSameBytes(bundle, "Accessories/" + component.folder + "/" + component.name + ".kvc");
    }
}

TEST_F(ContentPackingTest, ClipArtIsItsCatalogPackages) {
    for (const ClipPackage& package : ClipArtPackages()) {
        const ClipKind kind = ClipKindOfCategory(package.category);
        ClipBundle bundle = CatalogBundle(package.category, kind, ComponentKind::None);
        // Entries are saved in the order of the package's clips, so reordering clips in the
        // catalog changes the expected bytes.
        for (const ClipDesign& clip : package.clips) {
            bundle.entries.push_back(CatalogEntry(clip, kind));
        }
        ExpectSameBytes(bundle, "ClipArt/" + package.category + "/" + package.name + ".kvc");
    }
}

TEST_F(ContentPackingTest, SongsAreTheirCatalogEntries) {
    for (const SongEntry& song : LibrarySongs()) {
        const std::string base = kContentDir + "/Music/" + song.category + "/" + song.fileTitle;
        // The music itself is read from the library's file, so the byte comparison below is about
        // the texts and the layout around it.
        std::optional<MusicBundle> loaded = MusicBundle::Load(base + ".ac3");
        ASSERT_TRUE(loaded) << base;
        MusicBundle expected;
        expected.title = song.fileTitle;
        // The title shown has spaces where the file title has underscores: "Blue_Sky" becomes
        // "Blue Sky". The file title stays as it is for the paths and for the descriptor's second
        // field.
        std::replace(expected.title.begin(), expected.title.end(), '_', ' ');
        expected.author = song.author;
        expected.group = song.category;
        expected.music = loaded->music;
        ASSERT_TRUE(expected.Save(temp_.File("expected.ac3")));
        EXPECT_TRUE(test::ReadTestFile(temp_.File("expected.ac3")) == test::ReadTestFile(base + ".ac3")) << base;
        // The descriptor beside the bundle repeats its texts and gives the size of its music, so
        // replacing the music means writing the .tp3 file again too.
        const MusicDescriptor descriptor{expected.title, song.fileTitle, song.author, song.category,
                                         static_cast<int32_t>(expected.music.size())};
        EXPECT_EQ(MusicDescriptor::Load(base + ".tp3"), descriptor) << base;
    }
}

}  // namespace
}  // namespace tarveny
