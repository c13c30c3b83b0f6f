/*
 * Checks the descriptor record, a version number, four strings and a final 32-bit number, by
 * reading fixed bytes and writing them back. Records with another version or a missing end must
 * throw.
 */
#include "core/music_bundle/music_descriptor.h"

#include <gtest/gtest.h>

#include "core/archive/archive.h"
#include "tests/support/record_bytes.h"

namespace tarveny {
namespace {

using test::RecordBytes;

// The static is built on the first call and then shared, so the returned reference stays valid for
// the whole run.
const RecordBytes& Golden() {
    static const RecordBytes bytes = RecordBytes().I32(1).String("Sunny Day").String("Sunny_Day")
                                         .String("The Band").String("Pop").I32(123456);
    return bytes;
}

TEST(MusicDescriptorTest, GoldenBytesReadAndWrite) {
    Archive loading = Archive::ForLoadingView(Golden());
    const MusicDescriptor descriptor = MusicDescriptor::Read(loading);
    EXPECT_EQ(descriptor, (MusicDescriptor{"Sunny Day", "Sunny_Day", "The Band", "Pop", 123456}));
    Archive storing = Archive::ForStoring();
    descriptor.Write(storing);
    EXPECT_EQ(storing.TakeStoredBytes(), Golden().Bytes());
}

TEST(MusicDescriptorTest, OtherVersionsAndCutRecordsThrow) {
    // The rest of the record is complete, so the version number alone must cause the refusal.
    const RecordBytes version2 = RecordBytes().I32(2).String("a").String("b").String("c")
                                     .String("d").I32(1);
    Archive other = Archive::ForLoadingView(version2);
    EXPECT_THROW(MusicDescriptor::Read(other), ArchiveError);
    // Dropping one byte leaves the strings whole and cuts into the last number.
    const std::vector<uint8_t> cut(Golden().Bytes().begin(), Golden().Bytes().end() - 1);
    Archive truncated = Archive::ForLoadingView(cut);
    EXPECT_THROW(MusicDescriptor::Read(truncated), ArchiveError);
}

}  // namespace
}  // namespace tarveny
