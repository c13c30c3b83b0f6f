/*
 * Checks that QuintaloeTemplate reads and writes its records and files, and that its finders,
 * cursors and moves keep the items consistent. Old records are put together field by field for a
 * chosen version, then passed to Serialize through an archive, while current ones are written from
 * a template holding each kind of item and read back. Files go one step further: SaveToFile writes
 * a plain form, ScrambleFile turns it into the form LoadFromFile accepts. Damaged input may be
 * refused by a false result or an ArchiveError, and the Reads helper turns both into false. The
 * templates share a fake document owned by the fixture.
 */
#include "show/template/quintaloe_template.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/archive/archive.h"
#include "core/coders/blowfish_coder.h"
#include "core/coders/byte_coder.h"
#include "core/clip_bundle/clip_bundle.h"
#include "core/coders/file_scrambler.h"
#include "core/files/program_folders.h"
#include "core/swf/swf_compression.h"
#include "show/template/decoration_item.h"
#include "show/template/music_slot.h"
#include "show/template/photo_slot.h"
#include "show/template/picture_list_item.h"
#include "show/template/text_item.h"
#include "tests/show/swf/swf_test_movies.h"
#include "tests/show/template/template_fixtures.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_jpeg.h"

namespace tarveny {
namespace {

using namespace test;

// A template record of an older version, written field by field as that version had it,
// around a movie byte array as stored and the item records.
RecordBytes OldTemplateRecord(int32_t version, std::string_view magic,
                              const std::vector<uint8_t>& storedMovie, int32_t itemCount = 0,
                              const RecordBytes& items = {}) {
    RecordBytes record;
    record.String(magic).I32(version).String("Old");
    // The fields below are guarded by the version that introduced them. The order of writing is
    // the format, so a new field belongs at its exact place behind its own version check.
    if (version >= 4) {
        record.I32(2);
    }
    // Width, height, first flag, the integers 10 and 12, second flag, two floats and the file size
    // in KB, in the order SetSettings takes the middle six. The tests read back 732, 12, 20 and
    // 300 from here.
    record.I32(732).I32(549).I32(1).I32(10).I32(12).I32(0).F32(0.2f).F32(20).I32(300);
    // Written with a backslash on purpose: the template gives the path back as "Seasons/Old.afc".
    record.String("Seasons\\Old.afc");
    if (version >= 10) {
        // Music values, of which 44100 is the sample rate. Records below version 10 go without
        // them.
        record.I32(2).I32(1000).I32(44100).I32(4000);
    }
    if (version >= 9) {
        // The template id. Versions without this field read back as "0".
        record.String("123");
    }
    if (version >= 8) {
        // The photo count that ReadHeader reports. For a version 7 record, which lacks it, the
        // header gives 1.
        record.I32(3);
    }
    record.Array(std::string_view());
    record.Array(storedMovie);
    // The count is written apart from the items and is not checked against them, which lets the
    // damage tests claim more items than follow.
    record.I32(itemCount).Raw(items);
    return record;
}

std::vector<uint8_t> SmallMovie() {
    // The stage is 400 by 300 while the record's header says 732 by 549, so a width of 732 after
    // reading shows that the header's value is the one used.
    return MovieOf({EditTextWith(1, "**kvtext(title)        ")}, {.widthPixels = 400, .heightPixels = 300});
}

// The movie as versions 7 and later store it: compressed, then coded.
std::vector<uint8_t> CodedMovie(std::vector<uint8_t> movie) {
    // CompressSWF works in place, so the movie is taken by value. ASSERT_TRUE cannot stand here,
    // because it returns without a value and this function has to return one.
    EXPECT_TRUE(CompressSWF(movie));
    return EncodeBytes(movie);
}

// Reads a record as a loader would: false for a refused or damaged one.
bool Reads(QuintaloeTemplate& target, std::span<const uint8_t> record, bool templateOnly = true) {
    // The archive reads from the caller's bytes, which must last until Serialize returns. A
    // temporary record in the argument does, as it lives to the end of the full expression.
    Archive archive = Archive::ForLoadingView(record);
    try {
        return target.Serialize(archive, true, templateOnly);
    } catch (const ArchiveError&) {
        return false;
    }
}

// The source is not const because storing can change it: with templateOnly set, a new template id
// is drawn.
std::vector<uint8_t> Written(QuintaloeTemplate& source, bool templateOnly) {
    Archive archive = Archive::ForStoring();
    EXPECT_TRUE(source.Serialize(archive, true, templateOnly));
    return archive.TakeStoredBytes();
}

// A template of every item kind, with a document that keeps two photos.
class QuintaloeTemplateTest : public TempFolderTest {
protected:
    std::unique_ptr<QuintaloeTemplate> FullTemplate() {
        // Gives eight items: two photo slots, two texts, one picture list, one music slot and two
        // decorations. All of them start active, so a save keeps all eight unless a test switches
        // one off.
        auto made = MakeTemplate({.photoSlots = {{120, 90}, {80, 60}},
                                  .texts = {"title", "caption1"},
                                  .variables = {"eyes"},
                                  .music = true,
                                  .decorations = {"bground", "intro"}},
                                 &document_);
        made->SetName("Seasons");
        made->SetPath("Seasons/Spring.afc");
        made->SetSettings(true, 10, 12, false, 0.2f, 20.0f);
        made->SetFileSizeKB(42);
        made->GetPreviewPicture().CopyFrom(*SolidPicture(125, 105, 0x336699), FrameCopy::CurrentOnly);
        // With a fixed seed the id drawn at the next template save is the same in each run, so a
        // test can compare it with a literal.
        made->SetIdSeed(1);
        return made;
    }

    // The templates hold a pointer to this object. As a fixture member it outlives those made
    // inside a test body.
    FakeTemplateOwner document_;
};

// Records --------------------------------------------------------------------------------------

TEST_F(QuintaloeTemplateTest, MagicsMustFitTheirVersions) {
    struct MagicCase {
        int32_t version;
        std::string_view magic;
        bool reads;
    };
    const std::vector<uint8_t> movie = SmallMovie();
    // The long magic belongs to version 4 and the short one to version 5 and later, so swapping
    // them at that border is refused. Versions 13 and 0 are refused although their magic fits the
    // side they lie on.
    const MagicCase cases[] = {{4, "QVT", false},
                               {5, "QUINTALOE_TEMPLATE", false},
                               {4, "QUINTALOE_TEMPLATE", true},
                               {13, "QVT", false},
                               {0, "QUINTALOE_TEMPLATE", false}};
    for (const MagicCase& entry : cases) {
        SCOPED_TRACE(std::to_string(entry.version) + " " + std::string(entry.magic));
        QuintaloeTemplate read(&document_);
        // Stale bytes that must not survive: a good read replaces them with the record's movie,
        // and a refused one leaves the movie empty.
        read.SetMovieBytes({1, 2, 3});
        EXPECT_EQ(Reads(read, OldTemplateRecord(entry.version, entry.magic, movie)), entry.reads);
        EXPECT_EQ(read.GetMovieBytes().empty(), !entry.reads);
    }
}

TEST_F(QuintaloeTemplateTest, OldRecordsReadTheirFields) {
    const std::vector<uint8_t> movie = SmallMovie();
    std::vector<uint8_t> compressed = movie;
    ASSERT_TRUE(CompressSWF(compressed));
    struct OldCase {
        int32_t version;
        std::vector<uint8_t> stored;
    };
    // Version 4 stores the movie as it is, version 6 compressed and then encrypted in blocks,
    // versions 8 and 10 compressed and then byte-coded. Each has to come back as the same
    // uncompressed movie.
    const OldCase cases[] = {{4, movie}, {6, EncryptBytes(compressed)}, {8, CodedMovie(movie)},
                             {10, CodedMovie(movie)}};
    for (const OldCase& entry : cases) {
        SCOPED_TRACE(entry.version);
        const std::string_view magic = entry.version >= 5 ? "QVT" : "QUINTALOE_TEMPLATE";
        QuintaloeTemplate read(&document_);
        ASSERT_TRUE(Reads(read, OldTemplateRecord(entry.version, magic, entry.stored)));
        EXPECT_EQ(std::vector<uint8_t>(read.GetMovieBytes().begin(), read.GetMovieBytes().end()),
                  movie);
        EXPECT_EQ(read.GetName(), "Old");
        EXPECT_EQ(read.GetCardType(), 2);
        EXPECT_EQ(read.GetWidth(), 732);
        EXPECT_TRUE(read.GetFlagSetting1());
        EXPECT_EQ(read.GetIntSetting2(), 12);
        EXPECT_FLOAT_EQ(read.GetFloatSetting2(), 20);
        EXPECT_EQ(read.GetFileSizeKB(), 300);
        EXPECT_EQ(read.GetPath(), "Seasons/Old.afc");
        EXPECT_EQ(read.GetMusicSampleRate(), entry.version >= 10 ? 44100 : 0);
        EXPECT_EQ(read.GetTemplateId(), entry.version >= 9 ? "123" : "0");
    }
}

TEST_F(QuintaloeTemplateTest, ItemsOfVersion10TemplatesTakeTheirNamesFromTheBasePart) {
    // Each item starts with its kind, 1 for the text and 3 for the music. In this version more
    // fields follow the item's own, and the text's end with "Headline", which becomes its name.
    // Miscounting them would make the reader take the 3 of the next item from the wrong place.
    const RecordBytes items = RecordBytes()
                                  .I32(1).I32(1).String("").I32(40).I32(20).String("title")
                                  .String("").String("").I32(2).String("Headline")
                                  .I32(3).I32(1).I32(77).I32(1).I32(0);
    QuintaloeTemplate read(&document_);
    ASSERT_TRUE(Reads(read, OldTemplateRecord(10, "QVT", CodedMovie(SmallMovie()), 2, items),
                      false));
    ASSERT_EQ(read.GetItemCount(), 2);
    EXPECT_EQ(read.GetItem(0)->GetName(), "Headline");
    EXPECT_EQ(read.GetItem(1)->GetName(), "");
    EXPECT_EQ(read.GetMusicSlot(0)->GetTagPosition(), 77);
}

TEST_F(QuintaloeTemplateTest, RecordsRoundTripWithActiveItemsOnly) {
    auto source = FullTemplate();
    // An inactive item is left out of the record, so seven of the eight items come back and one of
    // the two texts.
    source->GetTextItem(1)->SetActive(false);
    source->GetPhotoSlot(0)->SetBackgroundColor(0x00FF00);
    const std::vector<uint8_t> templateRecord = Written(*source, true);
    // Read after the save above, because it is the save that draws the id.
    const std::string idAsFile = source->GetTemplateId();
    // Split into its draws, the string is 26500, 6334, 18467 and 41, so the generator gave 41
    // first.
    EXPECT_EQ(idAsFile, "2650063341846741");  // the first four draws after seed 1, last first

    QuintaloeTemplate read(&document_);
    ASSERT_TRUE(Reads(read, templateRecord));
    EXPECT_EQ(read.GetName(), "Seasons");
    EXPECT_EQ(read.GetPath(), "Seasons/Spring.afc");
    EXPECT_EQ(read.GetIntSetting1(), 10);
    EXPECT_EQ(read.GetFileSizeKB(), 42);
    EXPECT_EQ(read.GetTemplateId(), idAsFile);
    EXPECT_EQ(read.GetPreviewPicture().GetWidth(), 125);
    EXPECT_EQ(std::vector<uint8_t>(read.GetMovieBytes().begin(), read.GetMovieBytes().end()),
              std::vector<uint8_t>(source->GetMovieBytes().begin(), source->GetMovieBytes().end()));
    EXPECT_EQ(read.GetItemCount(), source->GetItemCount() - 1);
    EXPECT_EQ(read.CountTextItems(), 1);
    EXPECT_EQ(read.GetPhotoSlot(0)->GetBackgroundColor(), 0x00FF00u);
    // The slot's picture comes back as the very JPEG the movie was built with, not as a new
    // encoding.
    EXPECT_EQ(read.GetPhotoSlot(0)->GetTemplatePictureBytes(), MakeTestJpeg(120, 90));
    EXPECT_TRUE(ItemsPointAtTheirPlaces(read));

    // Inside a show file the id stays as it is.
    source->SetIdSeed(2);
    Written(*source, false);
    EXPECT_EQ(source->GetTemplateId(), idAsFile);
    Written(*source, true);
    EXPECT_NE(source->GetTemplateId(), idAsFile);
}

TEST_F(QuintaloeTemplateTest, DamagedRecordsAreRefused) {
    auto source = FullTemplate();
    const std::vector<uint8_t> record = Written(*source, false);
    // Cuts the record at each length from 0 up to one byte short. Whichever field the cut falls
    // in, the read has to fail.
    for (std::size_t length = 0; length < record.size(); ++length) {
        SCOPED_TRACE(length);
        QuintaloeTemplate read(&document_);
        EXPECT_FALSE(Reads(read, std::span(record).first(length), false));
    }

    const std::vector<uint8_t> movie = CodedMovie(SmallMovie());
    struct DamageCase {
        const char* name;
        RecordBytes record;
    };
    // The first case claims 0x7FFFFFFF items with data for one, so the reader must run out of data
    // and give up. Blowfish works on blocks of 8 bytes, which 13 bytes cannot fill evenly. The
    // last movie has a compressed signature and a stated length of 500, but no zlib data after
    // them.
    const DamageCase cases[] = {
        {"huge item count", OldTemplateRecord(11, "QVT", movie, 0x7FFFFFFF, RecordBytes().I32(3).I32(1).I32(5))},
        {"negative item count", OldTemplateRecord(11, "QVT", movie, -1)},
        {"item kind 7", OldTemplateRecord(11, "QVT", movie, 1, RecordBytes().I32(7).I32(1).I32(5))},
        {"a block-cipher movie of 13 bytes", OldTemplateRecord(6, "QVT", std::vector<uint8_t>(13, 1))},
        {"a movie that does not inflate",
         OldTemplateRecord(11, "QVT", EncodeBytes(Joined({Bytes("CWS\x06"), LittleEndian(500, 4),
                                                          Bytes("not zlib")})))},
    };
    for (const DamageCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        QuintaloeTemplate read(&document_);
        EXPECT_FALSE(Reads(read, entry.record));
    }
}

// Files -----------------------------------------------------------------------------------------

TEST_F(QuintaloeTemplateTest, TemplateFilesRoundTripThroughTheScrambledForm) {
    auto source = FullTemplate();
    // Only the movie is exchanged for a large one. The items stay as they were made, so their
    // positions no longer fit it, and the test compares just their number.
    source->SetMovieBytes(MovieWithPayload(900'000));
    const std::string plain = temp_.File("Spring.aft");
    const std::string scrambled = temp_.File("Spring.afc");
    ASSERT_TRUE(source->SaveToFile(plain));
    ASSERT_TRUE(ScrambleFile(plain, scrambled));

    QuintaloeTemplate loaded(&document_);
    ASSERT_TRUE(loaded.LoadFromFile(scrambled));
    EXPECT_EQ(loaded.GetMovieBytes().size(), source->GetMovieBytes().size());
    EXPECT_EQ(loaded.GetItemCount(), source->GetItemCount());
    EXPECT_EQ(loaded.GetTemplateId(), source->GetTemplateId());
    // A plain file is not accepted, even though its contents are good once scrambled.
    EXPECT_FALSE(loaded.LoadFromFile(plain));
}

// The creator's frame labels are the items' names; they and the prompts must outlive a save.
TEST_F(QuintaloeTemplateTest, TemplateFilesKeepItemNamesAndPrompts) {
    auto source = FullTemplate();
    for (int32_t index = 0; index < source->GetItemCount(); ++index) {
        // FullTemplate has items of each kind, so the labels 0 to 7 test the name in each kind's
        // record.
        source->GetItem(index)->SetName("Label " + std::to_string(index));
    }
    source->GetTextItem(0)->SetPrompt("Type the title");
    source->GetPictureList(0)->SetPrompt("Pick the eyes");
    const std::string plain = temp_.File("Named.aft");
    const std::string scrambled = temp_.File("Named.afc");
    ASSERT_TRUE(source->SaveToFile(plain));
    ASSERT_TRUE(ScrambleFile(plain, scrambled));

    QuintaloeTemplate loaded(&document_);
    ASSERT_TRUE(loaded.LoadFromFile(scrambled));
    ASSERT_EQ(loaded.GetItemCount(), source->GetItemCount());
    for (int32_t index = 0; index < loaded.GetItemCount(); ++index) {
        EXPECT_EQ(loaded.GetItem(index)->GetName(), "Label " + std::to_string(index));
    }
    EXPECT_EQ(loaded.GetTextItem(0)->GetPrompt(), "Type the title");
    EXPECT_EQ(loaded.GetPictureList(0)->GetPrompt(), "Pick the eyes");
}

// Version 11 wrote no base part after the items; its files still read, without names.
TEST_F(QuintaloeTemplateTest, ItemsOfVersion11TemplatesReadWithoutNames) {
    // The text ends with its prompt and the music with its position 77. A reader that expected a
    // name here would take the next item's kind for part of it.
    const RecordBytes items = RecordBytes()
                                  .I32(1).I32(1).String("").I32(40).I32(20).String("title")
                                  .String("Type text here")
                                  .I32(3).I32(1).I32(77);
    QuintaloeTemplate read(&document_);
    ASSERT_TRUE(Reads(read, OldTemplateRecord(11, "QVT", CodedMovie(SmallMovie()), 2, items)));
    ASSERT_EQ(read.GetItemCount(), 2);
    EXPECT_EQ(read.GetItem(0)->GetName(), "");
    EXPECT_EQ(read.GetTextItem(0)->GetPrompt(), "Type text here");
    EXPECT_EQ(read.GetMusicSlot(0)->GetTagPosition(), 77);
}

TEST_F(QuintaloeTemplateTest, ADamagedFileLoadsNothingAndLeavesNoScratchFile) {
    auto source = FullTemplate();
    const std::string plain = temp_.File("Spring.aft");
    ASSERT_TRUE(source->SaveToFile(plain));
    std::vector<uint8_t> cut = ReadTestFile(plain);
    // The cut is made in the plain bytes and the half is scrambled afterwards. The file therefore
    // unscrambles properly and the damage shows up only while the record is being read.
    cut.resize(cut.size() / 2);
    const std::string damaged = temp_.File("Damaged.afc");
    WriteTestFile(damaged, ScrambleBytes(cut));

    QuintaloeTemplate loaded(&document_);
    // A name from before the load, to show that a failed load clears the template instead of
    // leaving old values in it.
    loaded.SetName("before");
    EXPECT_FALSE(loaded.LoadFromFile(damaged));
    EXPECT_EQ(loaded.GetItemCount(), 0);
    EXPECT_EQ(loaded.GetName(), "");
    // is_empty throws when the folder does not exist, so this also needs the scratch folder itself
    // to be there.
    EXPECT_TRUE(std::filesystem::is_empty(GetScratchFolder()));
    EXPECT_FALSE(loaded.LoadFromFile(temp_.File("missing.afc")));
}

TEST_F(QuintaloeTemplateTest, ReadHeaderTakesTheHeaderOnly) {
    struct HeaderCase {
        int32_t version;
        int32_t photoCount;
        const char* id;
    };
    for (const HeaderCase& entry : {HeaderCase{10, 3, "123"}, HeaderCase{8, 3, "0"},
                                    HeaderCase{7, 1, "0"}}) {
        SCOPED_TRACE(entry.version);
        QuintaloeTemplate header(&document_);
        const std::vector<uint8_t> movie = SmallMovie();
        header.SetMovieBytes(movie);
        // The movie and this one item are there to be left alone: after the header is read, the
        // item count is still 1 and the movie has its old size.
        header.AddItem(std::make_unique<MusicSlot>(nullptr));
        // Music values that a header without them leaves as they are.
        ASSERT_TRUE(header.ReadHeader(OldTemplateRecord(10, "QVT", {}).Bytes()));
        const std::string path = temp_.File("header.afc");
        WriteTestFile(path, ScrambleBytes(OldTemplateRecord(entry.version, "QVT", {}).Bytes()));
        ASSERT_TRUE(header.ReadHeaderFromFile(path));
        EXPECT_EQ(header.GetHeaderPhotoCount(), entry.photoCount);
        EXPECT_EQ(header.GetMusicSampleRate(), 44100);
        EXPECT_EQ(header.GetTemplateId(), entry.id);
        EXPECT_EQ(header.GetName(), "Old");
        EXPECT_EQ(header.GetItemCount(), 1);
        EXPECT_EQ(header.GetMovieBytes().size(), movie.size());
    }
    QuintaloeTemplate refused(&document_);
    EXPECT_FALSE(refused.ReadHeader(OldTemplateRecord(5, "QUINTALOE_TEMPLATE", {}).Bytes()));
    // The nine number fields after the name take 36 bytes by themselves, so 30 bytes end well
    // inside the header.
    EXPECT_FALSE(refused.ReadHeader(std::span(OldTemplateRecord(9, "QVT", {}).Bytes()).first(30)));
    EXPECT_FALSE(refused.ReadHeaderFromFile(temp_.File("missing.aft")));
}

// Items and header --------------------------------------------------------------------------------

TEST_F(QuintaloeTemplateTest, FindersIgnoreCase) {
    auto made = FullTemplate();
    ASSERT_NE(made->FindTextItem("TITLE"), nullptr);
    EXPECT_EQ(made->FindTextItem("TITLE")->GetVariableName(), "title");
    // "subtitle" contains "title", but finders compare whole names.
    EXPECT_EQ(made->FindTextItem("subtitle"), nullptr);
    ASSERT_NE(made->FindDecorationByName("KvBground"), nullptr);
    EXPECT_EQ(made->FindDecorationByName("KvBground")->GetItemName(), "kvbground");
    made->GetPhotoSlot(1)->SetPhotoFile("/Photos/Sea.JPG");
    EXPECT_EQ(made->FindPhotoSlotByPhotoFile("/photos/sea.jpg"), made->GetPhotoSlot(1));
}

TEST_F(QuintaloeTemplateTest, CursorsWalkTheItemsOfTheirKind) {
    auto made = FullTemplate();
    int slots = 0;
    for (PhotoSlot* slot = made->FirstPhotoSlot(); slot != nullptr; slot = made->NextPhotoSlot()) {
        // Raises the count after comparing, so the first slot must have index 0 and the second
        // index 1.
        EXPECT_EQ(made->IndexOfPhotoSlot(slot), slots++);
    }
    EXPECT_EQ(slots, 2);
    // Once a walk has ended, a further step still gives null and does not start again from the
    // first slot.
    EXPECT_EQ(made->NextPhotoSlot(), nullptr);
    int items = 0;
    for (TemplateItem* item = made->FirstItem(); item != nullptr; item = made->NextItem()) {
        ++items;
    }
    EXPECT_EQ(items, made->GetItemCount());
    EXPECT_EQ(made->FirstPictureList()->GetVariableName(), "eyes");
    EXPECT_EQ(made->NextPictureList(), nullptr);
    // The decorations come in the order of their positions in the movie, which is the order the
    // spec lists them in.
    EXPECT_EQ(made->FirstDecoration()->GetItemName(), "kvbground");
    EXPECT_EQ(made->NextDecoration()->GetItemName(), "kvintro");
    EXPECT_EQ(made->FirstTextItem()->GetVariableName(), "title");
    EXPECT_EQ(made->IndexOfPhotoSlot(nullptr), -1);
    made->GetPhotoSlot(0)->SetActive(false);
    EXPECT_EQ(made->CountActivePhotoSlots(), 1);
    EXPECT_EQ(made->CountActiveItems(), made->GetItemCount() - 1);
}

TEST_F(QuintaloeTemplateTest, MovieFrameRateIsTheIntegerByteOfItsField) {
    // The rate is an 8.8 fixed-point field, so 12.5 is stored as the bytes 80 0C and only the 0C
    // counts. It follows a stage rectangle of variable length: 732 pixels are 14640 twips and need
    // 15 bits a side, 9 bytes in all, while 400 pixels are 8000 twips, 14 bits and 8 bytes. The
    // two stages thus put the field at different offsets.
    for (const SwfMovieSettings& settings :
         {SwfMovieSettings{.widthPixels = 732, .heightPixels = 549, .framesPerSecond = 12.5},
          SwfMovieSettings{.widthPixels = 400, .heightPixels = 300, .framesPerSecond = 12}}) {
        SCOPED_TRACE(settings.widthPixels);
        QuintaloeTemplate made;
        made.SetMovieBytes(MovieOf({}, settings));
        EXPECT_EQ(made.GetMovieFrameRate(), 12);
    }
    QuintaloeTemplate empty;
    EXPECT_EQ(empty.GetMovieFrameRate(), 0);
    // A signature and version with nothing behind them. The rate lies beyond the end, so the
    // answer is 0 as for no movie.
    empty.SetMovieBytes({'F', 'W', 'S', 6});
    EXPECT_EQ(empty.GetMovieFrameRate(), 0);
}

TEST_F(QuintaloeTemplateTest, ComponentsAreTheCustomShowsDecorations) {
    auto made = FullTemplate();
    DecorationItem* background = made->FindDecorationByName("kvbground");
    EXPECT_TRUE(QuintaloeTemplate::IsComponentItem(*background));
    DecorationItem other(nullptr);
    other.SetItemName("1 3");
    EXPECT_FALSE(QuintaloeTemplate::IsComponentItem(other));

    // The document has a background kind set but the decoration has no component loaded yet, which
    // is not enough.
    document_.backgroundKind = 2;
    EXPECT_FALSE(made->HasBackgroundComponent());
    // A clip-art bundle of one coloured entry loaded into the background.
    ClipBundle bundle;
    ClipEntry entry;
    entry.hasColor1 = true;
    entry.movie = MakeComponentMovie({}, false);
    bundle.entries.push_back(entry);
    const std::string path = temp_.File("Clouds.kvc");
    ASSERT_TRUE(bundle.Save(path));
    // Index 0 picks the bundle's only entry.
    ASSERT_TRUE(background->LoadComponent(path, 0));
    EXPECT_TRUE(made->HasBackgroundComponent());
    // The component is still loaded, but with kind 0 in the document it no longer counts. Both
    // conditions have to hold.
    document_.backgroundKind = 0;
    EXPECT_FALSE(made->HasBackgroundComponent());
    EXPECT_FALSE(made->HasPhotoFrameComponent());
}

TEST_F(QuintaloeTemplateTest, AMovedTemplateTakesItsItems) {
    auto made = FullTemplate();
    // Taken before the move, while the source still has its movie.
    const std::size_t movieSize = made->GetMovieBytes().size();
    QuintaloeTemplate moved(std::move(*made));
    EXPECT_EQ(made->GetItemCount(), 0);
    ASSERT_GT(moved.GetItemCount(), 0);
    for (int32_t index = 0; index < moved.GetItemCount(); ++index) {
        // Items keep a pointer to their template. If the move did not set it anew, they would go
        // on using the emptied source.
        EXPECT_EQ(moved.GetItem(index)->GetOwner(), &moved);
        EXPECT_EQ(moved.GetItem(index)->GetMovieBytes().size(), movieSize);
    }
    FakeTemplateOwner otherDocument;
    QuintaloeTemplate target(&otherDocument);
    target = std::move(moved);
    // Move assignment takes over the items and the movie but not the source's document, so the
    // target goes on reporting to its own.
    EXPECT_EQ(target.GetDocument(), &otherDocument);
    // The change travels from the item through its new owner to the target's document, which
    // counts exactly one modification.
    target.GetTextItem(0)->SetText("Moved", true);
    EXPECT_EQ(otherDocument.modifiedCount, 1);
}

}  // namespace
}  // namespace tarveny
