/*
 * Checks the record of a music slot and what its copies take over. A stored record opens with the
 * item kind, which Serialize leaves for its caller to read, so the hand-written records for
 * loading start at the version instead. The closing base part depends on the template version and
 * is covered for versions 10 to 12.
 */
#include "show/template/music_slot.h"

#include <gtest/gtest.h>

#include "core/archive/archive.h"
#include "tests/support/record_bytes.h"

namespace tarveny {
namespace {

using test::RecordBytes;

TEST(MusicSlotTest, RecordHoldsKindVersionTagPositionAndName) {
    MusicSlot slot(nullptr);
    slot.SetTagPosition(1234);
    slot.SetName("Song");
    Archive archive = Archive::ForStoring();
    slot.Serialize(archive, true, true, kNewestTemplateVersion);
    // Kind 3, record version 1 and the tag position, then the base part with its own version 2 and
    // the name.
    EXPECT_EQ(archive.TakeStoredBytes(),
              RecordBytes().I32(3).I32(1).I32(1234).I32(2).String("Song").Bytes());
}

// The base part every item's record ends with, read for templates of each version.
TEST(MusicSlotTest, BasePartGivesTheNameInAllButVersion11Templates) {
    struct BaseCase {
        const char* name;
        int32_t templateVersion;
        RecordBytes basePart;
        std::string expectedName;
    };
    // Base version 2 holds a name, while version 1 holds a number that is read and dropped.
    // Version 11 templates have no base part, so trying to read one there would run past the end.
    const BaseCase cases[] = {
        {"version 10, base version 2", 10, RecordBytes().I32(2).String("Music"), "Music"},
        {"version 10, base version 1", 10, RecordBytes().I32(1).I32(77), ""},
        {"version 11", 11, RecordBytes(), ""},
        {"version 12, base version 2", 12, RecordBytes().I32(2).String("Music"), "Music"},
        {"version 12, base version 1", 12, RecordBytes().I32(1).I32(77), ""},
    };
    for (const BaseCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        const RecordBytes record = RecordBytes().I32(1).I32(500).Raw(entry.basePart);
        Archive archive = Archive::ForLoadingView(record);
        MusicSlot slot(nullptr);
        // A name set beforehand shows that reading replaces it with an empty one when the record
        // has none.
        slot.SetName("before");
        slot.Serialize(archive, true, true, entry.templateVersion);
        EXPECT_EQ(slot.GetTagPosition(), 500);
        EXPECT_EQ(slot.GetName(), entry.expectedName);
        EXPECT_TRUE(archive.AtEnd());
    }
}

TEST(MusicSlotTest, CopiesAndAssignmentsTakeThePlace) {
    MusicSlot source(nullptr);
    source.SetTagPosition(77);
    source.SetActive(false);

    const MusicSlot copy(source, nullptr);
    EXPECT_EQ(copy.GetTagPosition(), 77);
    EXPECT_FALSE(copy.IsActive());

    // Definition takes the tag position and keeps the own active flag, whereas Everything and the
    // copy constructor also take the flag.
    MusicSlot definition(nullptr);
    definition.Assign(source, MusicSlot::AssignMode::Definition);
    EXPECT_EQ(definition.GetTagPosition(), 77);
    EXPECT_TRUE(definition.IsActive());

    MusicSlot everything(nullptr);
    everything.Assign(source, MusicSlot::AssignMode::Everything);
    EXPECT_EQ(everything.GetTagPosition(), 77);
    EXPECT_FALSE(everything.IsActive());
}

}  // namespace
}  // namespace tarveny
