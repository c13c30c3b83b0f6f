/*
 * Exercises a template decoration through its whole life: loading a component from a bundle file,
 * rewriting the placeholders in its movie, building a sprite body, encoding a voice, and reading
 * or writing archive records. Most tests build a small bundle in memory, save it in the temporary
 * folder and load it back through LoadComponent, so the bundle format is exercised along the way.
 * The record tests instead write the fields by hand, in the order that the given version stored
 * them. Change notifications are counted by the fake document behind the shared owner template.
 */
#include "show/template/decoration_item.h"

#include <gtest/gtest.h>

#include "core/archive/archive.h"
#include "core/clip_bundle/clip_bundle.h"
#include "core/files/file_operations.h"
#include "core/files/program_folders.h"
#include "media/mp3_file_decoder.h"
#include "show/swf/swf_replacer.h"
#include "tests/show/swf/swf_test_movies.h"
#include "tests/show/template/template_fixtures.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_sound_files.h"
#include "tests/support/test_tone.h"

namespace tarveny {
namespace {

using namespace test;

// The text of a rewritten placeholder: the bytes up to its zero byte, blanks trimmed.
std::string TextAt(const std::vector<uint8_t>& movie, int32_t position) {
    std::string text;
    // The size check ends the scan at the end of the movie when no zero byte follows.
    for (std::size_t at = static_cast<std::size_t>(position); at < movie.size() && movie[at] != 0;
         ++at) {
        text.push_back(static_cast<char>(movie[at]));
    }
    // For a text of blanks alone find_last_not_of returns npos, and npos + 1 wraps to 0, so the
    // result is empty.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The thumbnail is just the two bytes that open a JPEG. That is enough for tests which carry it
// along without decoding it.
ClipEntry EntryOf(ClipKind kind, std::vector<uint8_t> movie) {
    ClipEntry entry;
    entry.entryKind = kind;
    entry.movie = std::move(movie);
    entry.thumbnail = {0xFF, 0xD8};
    return entry;
}

// Turns a 16-bit test tone into the trailer's byte form. Two-byte samples are stored low byte
// first, while one-byte samples are unsigned with silence at 128.
VoiceTrailer ToneVoice(int channels, int bytesPerSample, int rate) {
    const std::vector<int16_t> tone = MakeTestTone(rate, channels, 0.5);
    // The sample count is per channel, so 200 interleaved stereo values count as 100.
    VoiceTrailer voice{channels, bytesPerSample, rate, static_cast<int32_t>(tone.size() / channels),
                       0, 0, {}};
    for (const int16_t sample : tone) {
        if (bytesPerSample == 2) {
            voice.pcm.push_back(static_cast<uint8_t>(sample));
            voice.pcm.push_back(static_cast<uint8_t>(sample >> 8));
        } else {
            // The high byte is moved from the signed to the unsigned range: -32768 gives 0, 0
            // gives 128 and 32767 gives 255.
            voice.pcm.push_back(static_cast<uint8_t>((sample >> 8) + 128));
        }
    }
    return voice;
}

class DecorationItemTest : public TempFolderTest {
protected:
    // A failed save is reported with EXPECT_TRUE, because the ASSERT macros return without a value
    // and cannot be used in a function that returns one. Calls in one test that leave the name out
    // share the path clip.kvc.
    std::string SaveBundle(const ClipBundle& bundle, const std::string& name = "clip.kvc") {
        const std::string path = temp_.File(name);
        EXPECT_TRUE(bundle.Save(path));
        return path;
    }

    // The version matters to the reader: a bundle of version 3 is treated as offering capabilities
    // that its entries do not state, so a test of the entry flags needs the default of 7.
    std::string BundleOf(ClipKind kind, std::vector<ClipEntry> entries, uint32_t version = 7) {
        ClipBundle bundle;
        bundle.header.version = version;
        bundle.header.title = "Clip";
        bundle.header.group = "Tests";
        bundle.header.clipKind = kind;
        bundle.entries = std::move(entries);
        return SaveBundle(bundle);
    }

    // A decoration holding a bubble or a sound component whose placeholders are "textval"
    // (bubbles only), "type" and "delay".
    std::unique_ptr<DecorationItem> Loaded(ClipKind kind) {
        // Decides both the placeholder list and, negated, whether the movie carries a sound. A
        // bubble gets three texts and no sound, a sound clip two texts and a sound.
        const bool bubble = kind == ClipKind::SpeechBubble;
        std::vector<std::string> texts = {"type", "delay"};
        if (bubble) {
            texts.insert(texts.begin(), "textval");
        }
        auto decoration = std::make_unique<DecorationItem>(&owner_);
        EXPECT_TRUE(decoration->LoadComponent(
            BundleOf(kind, {EntryOf(kind, MakeComponentMovie(texts, !bubble))}), 0));
        return decoration;
    }

    // Must stay declared before owner_, which is built with its address. Members are constructed
    // in this order and destroyed in reverse, so the document outlives the template that points at
    // it.
    FakeTemplateOwner document_;
    QuintaloeTemplate owner_{&document_};
};

TEST_F(DecorationItemTest, ContentIsAPlainMovieOtherThanTheSpriteBody) {
    struct ContentCase {
        const char* name;
        std::vector<uint8_t> movie;
        bool expected;
    };
    // The movie is compared with these five bytes as a whole: an exact copy is no content, but one
    // more zero or one changed byte makes it content.
    const std::vector<uint8_t> body = {1, 0, 0x40, 0, 0};
    std::vector<uint8_t> compressed = Bytes("CWS");
    // Filler after the three signature letters, so the compressed and the plain movie differ in
    // their signature alone.
    compressed.resize(20, 7);
    std::vector<uint8_t> plain = Bytes("FWS");
    plain.resize(20, 7);
    const std::vector<ContentCase> cases = {
        {"empty", {}, false},
        {"a compressed movie", compressed, false},
        {"the sprite body", body, false},
        {"a plain movie", plain, true},
        {"a longer body", {1, 0, 0x40, 0, 0, 0}, true},
        {"another byte", {1, 0, 0x41, 0, 0}, true},
    };
    for (const ContentCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        // ClearContent makes a decoration's component movie a copy of its sprite body.
        DecorationItem carrier(nullptr);
        carrier.SetSpriteBytes(entry.movie);
        carrier.ClearContent();
        DecorationItem decoration(nullptr);
        decoration.SetSpriteBytes(body);
        // UserContent brings over the component movie but leaves the decoration's own sprite body
        // in place. That is what lets the movie and the body differ here; copying both would make
        // them equal in all the cases.
        decoration.Assign(carrier, DecorationItem::AssignMode::UserContent);
        EXPECT_EQ(decoration.GetComponentMovieBytes(), entry.movie);
        EXPECT_EQ(decoration.HasContent(), entry.expected);
    }
}

TEST_F(DecorationItemTest, DelaysAreHeldToAHundredSecondsAndNotifyOnChange) {
    DecorationItem decoration(&owner_);
    // Cleared after construction, so that the counts below cover the setter calls alone.
    document_.modifiedCount = 0;
    decoration.SetDelaySeconds(150);
    EXPECT_EQ(decoration.GetDelaySeconds(), 100);
    // 150 was already cut to 100, so setting 100 changes nothing and the count stays at 1. The
    // step from 100 to -5, held at 0, is the second change.
    decoration.SetDelaySeconds(100);
    EXPECT_EQ(document_.modifiedCount, 1);
    decoration.SetDelaySeconds(-5);
    EXPECT_EQ(decoration.GetDelaySeconds(), 0);
    EXPECT_EQ(document_.modifiedCount, 2);
}

TEST_F(DecorationItemTest, LoadComponentTakesTheRequestedEntry) {
    std::vector<ClipEntry> entries;
    for (uint32_t index = 0; index < 3; ++index) {
        ClipEntry entry = EntryOf(ClipKind::ClipArt, MakeComponentMovie({}, false));
        entry.hasColor1 = true;
        // Gives the entries the colours 0x10, 0x11 and 0x12, so the colour read back tells which
        // entry was taken.
        entry.color1 = 0x10 + index;
        entry.canFlip = index != 2;
        entries.push_back(entry);
    }
    const std::string path = BundleOf(ClipKind::ClipArt, entries);
    struct VariantCase {
        int32_t variant;
        bool loads;
        uint32_t color1;
    };
    // Index 2 takes the last entry, a negative index falls back to the first, and 3 is past the
    // end of three entries and fails.
    for (const VariantCase& entry : {VariantCase{2, true, 0x12}, VariantCase{-1, true, 0x10},
                                     VariantCase{3, false, 0}}) {
        SCOPED_TRACE(entry.variant);
        DecorationItem decoration(&owner_);
        // Moves the decoration off its default place. A successful load puts X back to 400, while
        // a failed one must leave the 10.
        decoration.SetX(10);
        document_.modifiedCount = 0;
        EXPECT_EQ(decoration.LoadComponent(path, entry.variant), entry.loads);
        EXPECT_EQ(decoration.GetColor1(), entry.color1);
        EXPECT_EQ(decoration.HasContent(), entry.loads);
        EXPECT_EQ(decoration.GetX(), entry.loads ? 400.0f : 10.0f);
        // Index 3 also expects true: nothing was loaded, so the decoration keeps the ability to
        // flip it started with.
        EXPECT_EQ(decoration.CanFlip(), entry.variant != 2);
        EXPECT_EQ(decoration.GetComponentFile(), entry.loads ? path : "");
        // A successful load notifies once, however many fields it sets, and a failed one does not
        // notify.
        EXPECT_EQ(document_.modifiedCount, entry.loads ? 1 : 0);
    }
}

TEST_F(DecorationItemTest, AnUnreadableFileLeavesTheComponentAndPlacement) {
    auto decoration = Loaded(ClipKind::SpeechBubble);
    decoration->SetRotation(30);
    const std::vector<uint8_t> movie = decoration->GetComponentMovieBytes();
    const std::string damaged = temp_.File("damaged.kvc");
    WriteTestFile(damaged, std::string("not a bundle"));
    // One path has bytes that do not parse and the other has no file at all. Neither failure may
    // disturb the loaded movie or the rotation, so the decoration is reused for both.
    for (const std::string& path : {damaged, temp_.File("missing.kvc")}) {
        EXPECT_FALSE(decoration->LoadComponent(path, 0));
        EXPECT_EQ(decoration->GetComponentMovieBytes(), movie);
        EXPECT_EQ(decoration->GetRotation(), 30);
    }
}

TEST_F(DecorationItemTest, OldBundlesOfferEveryCapability) {
    const std::string path =
        BundleOf(ClipKind::ClipArt, {EntryOf(ClipKind::ClipArt, MakeComponentMovie({}, false))}, 3);
    DecorationItem decoration(&owner_);
    ASSERT_TRUE(decoration.LoadComponent(path, 0));
    EXPECT_TRUE(decoration.HasTextOption());
    EXPECT_TRUE(decoration.HasEditableText());
    EXPECT_TRUE(decoration.HasMoreSettings());
    EXPECT_TRUE(decoration.CanFlip());
    EXPECT_FALSE(decoration.HasTextLabel());
    EXPECT_EQ(decoration.GetTextOption(), 1);
}

TEST_F(DecorationItemTest, LoadComponentFindsThePlaceholdersAndTheSound) {
    auto bubble = Loaded(ClipKind::SpeechBubble);
    EXPECT_EQ(bubble->GetSubKind(), DecorationSubKind::Bubble);
    const std::vector<uint8_t>& movie = bubble->GetComponentMovieBytes();
    // The marker positions are byte offsets into this decoration's component movie, so they mean
    // nothing when applied to another movie.
    EXPECT_EQ(TextAt(movie, bubble->GetTextMarkerPos()), "**kvtext(textval)");
    EXPECT_EQ(TextAt(movie, bubble->GetTypeMarkerPos()), "**kvtext(type)");
    EXPECT_EQ(TextAt(movie, bubble->GetDelayMarkerPos()), "**kvtext(delay)");

    auto sound = Loaded(ClipKind::SoundClip);
    // The sound is taken out of the movie as the very bytes of the MP3, without encoding it again.
    EXPECT_EQ(sound->GetSoundBytes(), TestMp3().bytes);
    EXPECT_GT(sound->GetSoundTagPosition(), 0);
    EXPECT_EQ(TextAt(sound->GetComponentMovieBytes(), sound->GetTypeMarkerPos()), "**kvtext(type)");
}

TEST_F(DecorationItemTest, BubblesCarryTheirOptionColoursAndText) {
    auto bubble = Loaded(ClipKind::SpeechBubble);
    // The bubble's text field packs three settings in front of the words: the option digit, then
    // both colours as six hex digits each. The colour value keeps red in its low byte, so 0x0000FF
    // is written as ff0000, and the whole becomes 1 + ff0000 + ffffff + Hi.
    bubble->SetTextOption(1);
    bubble->SetColor1(0x0000FF);
    bubble->SetColor2(0xFFFFFF);
    bubble->SetText("Hi");
    bubble->SetTriggerMode(1);
    bubble->SetDelaySeconds(4);
    std::vector<uint8_t> built;
    ASSERT_TRUE(bubble->BuildComponentMovie(built, ComponentMovieMode::Show));
    // Texts are written over their placeholders without changing the length. This is why offsets
    // found in the component movie still hold in the built one.
    EXPECT_EQ(built.size(), bubble->GetComponentMovieBytes().size());
    EXPECT_EQ(TextAt(built, bubble->GetTextMarkerPos()), "1ff0000ffffffHi");
    EXPECT_EQ(TextAt(built, bubble->GetTypeMarkerPos()), "2");
    EXPECT_EQ(TextAt(built, bubble->GetDelayMarkerPos()), "4");
}

TEST_F(DecorationItemTest, TypeAndDelayTextsFollowTheMode) {
    struct TypeCase {
        const char* name;
        ClipKind kind;
        ComponentMovieMode mode;
        bool loop;
        std::string type;
        std::string delay;
    };
    // All cases run with trigger mode 1 and a delay of 4. In Show mode the loop flag turns a
    // sound's type from 3 to 2, and a bubble has 2 without looping. A click preview gives 2 for
    // the same unlooped sound and keeps the delay. An immediate preview overrides both with 1 and
    // 0, and Component leaves the placeholders as they were.
    const TypeCase cases[] = {
        {"sound played once", ClipKind::SoundClip, ComponentMovieMode::Show, false, "3", "4"},
        {"sound looped", ClipKind::SoundClip, ComponentMovieMode::Show, true, "2", "4"},
        {"bubble", ClipKind::SpeechBubble, ComponentMovieMode::Show, false, "2", "4"},
        {"click preview", ClipKind::SoundClip, ComponentMovieMode::ClickPreview, false, "2", "4"},
        {"immediate preview", ClipKind::SoundClip, ComponentMovieMode::ImmediatePreview, false,
         "1", "0"},
        {"component", ClipKind::SoundClip, ComponentMovieMode::Component, false,
         "**kvtext(type)", "**kvtext(delay)"},
    };
    for (const TypeCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        auto decoration = Loaded(entry.kind);
        decoration->SetTriggerMode(1);
        decoration->SetLoopSound(entry.loop);
        decoration->SetDelaySeconds(4);
        std::vector<uint8_t> built;
        ASSERT_TRUE(decoration->BuildComponentMovie(built, entry.mode));
        EXPECT_EQ(TextAt(built, decoration->GetTypeMarkerPos()), entry.type);
        EXPECT_EQ(TextAt(built, decoration->GetDelayMarkerPos()), entry.delay);
    }
}

TEST_F(DecorationItemTest, DisplayNamesComeFromTheFileOrTheBubbleText) {
    struct NameCase {
        const char* name;
        DecorationSubKind kind;
        std::string file;
        std::string text;
        std::string expected;
    };
    // The name is the file name without folder and extension, unless a bubble's file lies in a
    // folder named "speech bubble", in either letter case and with either kind of slash. Then the
    // bubble's text is used up to its first line break. The 21 characters of "Happy birthday to
    // you" are cut to the first 14 plus dots, and an empty text falls back to "Bubble".
    const NameCase cases[] = {
        {"clip-art", DecorationSubKind::ClipArt, "/art/Animals/Happy Cat.kvc", "Text",
         "Happy Cat"},
        {"bubble with a line break", DecorationSubKind::Bubble, "/art/speech bubble/Round.kvc",
         "Hello\r\nthere all", "Hello"},
        {"long bubble", DecorationSubKind::Bubble, "C:\\Art\\Speech Bubble\\Round.kvc",
         "Happy birthday to you", "Happy birthday..."},
        {"empty bubble", DecorationSubKind::Bubble, "/art/Speech Bubble/Round.kvc", "",
         "Bubble"},
        {"bubble elsewhere", DecorationSubKind::Bubble, "/art/Messages/Note.kvc", "Hi", "Note"},
    };
    for (const NameCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        auto decoration = Loaded(entry.kind == DecorationSubKind::Bubble ? ClipKind::SpeechBubble
                                                                          : ClipKind::ClipArt);
        // Set after loading, so the path need not exist. It replaces the path of the bundle that
        // was really loaded.
        decoration->SetComponentFile(entry.file);
        decoration->SetText(entry.text);
        EXPECT_EQ(decoration->GetDisplayName(), entry.expected);
    }
}

TEST_F(DecorationItemTest, SpriteBodiesTakeDisjointIdsFromTheNextFreeOne) {
    const std::string path =
        BundleOf(ClipKind::ClipArt, {EntryOf(ClipKind::ClipArt, MakeComponentMovie({}, false))});
    DecorationItem first(&owner_);
    DecorationItem second(&owner_);
    ASSERT_TRUE(first.LoadComponent(path, 0));
    ASSERT_TRUE(second.LoadComponent(path, 0));
    // Passed by reference and moved on by each successful build. Each body here takes two ids:
    // 25000 and 25001 for the first, 25002 and 25003 for the second, with the picture on the
    // higher one.
    int32_t nextId = 25000;
    const auto firstBody = first.BuildSpriteBody(nextId, false);
    const auto secondBody = second.BuildSpriteBody(nextId, false);
    ASSERT_TRUE(firstBody && secondBody);
    // Frame count, then the picture tag's long header and its id.
    EXPECT_EQ(U16At(*firstBody, 8), 25001);
    EXPECT_EQ(U16At(*secondBody, 8), 25003);
    EXPECT_EQ(nextId, 25004);
    EXPECT_EQ(second.GetBuiltSpriteBody(), *secondBody);

    // Ids are 16-bit and 65535 is the largest, so a body that needs two cannot be built from here.
    // The failed build must leave the counter unchanged.
    int32_t nearTheEnd = 65535;
    EXPECT_FALSE(first.BuildSpriteBody(nearTheEnd, false));
    EXPECT_EQ(nearTheEnd, 65535);
}

TEST_F(DecorationItemTest, VoicesAreEncodedAsMonoAtTheQualityRate) {
    // Stereo, one byte per sample and 22050 Hz, so that encoding has to merge channels, widen
    // samples and halve the rate in one go.
    const VoiceTrailer recorded = ToneVoice(2, 1, 22050);
    auto decoration = std::make_unique<DecorationItem>(&owner_);
    ClipBundle bundle;
    bundle.header.clipKind = ClipKind::RecordedVoice;
    bundle.entries = {EntryOf(ClipKind::RecordedVoice, MakeComponentMovie({"type", "delay"}, true))};
    bundle.voice = recorded;
    ASSERT_TRUE(decoration->LoadComponent(SaveBundle(bundle), 0));
    EXPECT_EQ(decoration->GetSubKind(), DecorationSubKind::Voice);
    EXPECT_EQ(decoration->GetVoicePcm(), recorded.pcm);
    ASSERT_TRUE(decoration->EncodeVoiceMp3());
    // The count scales with the rate in whole numbers: 11025 samples per channel become 11025 *
    // 11025 / 22050 = 5512, with the half dropped.
    EXPECT_EQ(decoration->GetEncodedSampleCount(), recorded.sampleCount * 11025 / 22050);

    // The encoded bytes go through a file because the decoder opens a path. It reports the
    // channels and the rate from the MP3 itself, independently of the decoration's fields.
    const std::string mp3 = temp_.File("voice.mp3");
    WriteTestFile(mp3, decoration->GetSoundBytes());
    Mp3FileDecoder decoder;
    ASSERT_TRUE(decoder.Open(mp3));
    EXPECT_EQ(decoder.GetChannels(), 1);
    EXPECT_EQ(decoder.GetSampleRate(), 11025);
}

TEST_F(DecorationItemTest, AVoiceSavedAsAComponentLoadsBack) {
    auto recorder = std::make_unique<DecorationItem>(&owner_);
    ClipBundle bundle;
    bundle.header.clipKind = ClipKind::RecordedVoice;
    bundle.entries = {EntryOf(ClipKind::RecordedVoice, MakeComponentMovie({"type", "delay"}, true))};
    // Starts at 11025 Hz while the WAV below has 22050, so the rate shows which of the two voices
    // the decoration holds.
    bundle.voice = ToneVoice(1, 2, 11025);
    ASSERT_TRUE(recorder->LoadComponent(SaveBundle(bundle), 0));
    const std::string wav = temp_.File("voice.wav");
    // The lambda is called on the spot and yields the tone as 16-bit samples, low byte first.
    WriteWav(wav, 22050, 1, 16, [] {
        std::vector<uint8_t> bytes;
        for (const int16_t sample : MakeTestTone(22050, 1, 0.4)) {
            bytes.push_back(static_cast<uint8_t>(sample));
            bytes.push_back(static_cast<uint8_t>(sample >> 8));
        }
        return bytes;
    }());
    ASSERT_TRUE(recorder->LoadVoiceFile(wav));
    EXPECT_EQ(recorder->GetVoiceSampleRate(), 22050);
    // A file that cannot be read returns false and keeps the voice loaded before.
    EXPECT_FALSE(recorder->LoadVoiceFile(temp_.File("missing.wav")));
    EXPECT_EQ(recorder->GetVoiceSampleRate(), 22050);

    // The name "../x" is reduced to "x". Had the dots been kept, the file would have landed one
    // folder up, which is the second path checked below.
    ASSERT_TRUE(recorder->SaveAsComponent({0xFF, 0xD8}, "My Voices", "../x"));
    const std::string saved = GetClipArtFolder() + "/My Voices/x.kvc";
    EXPECT_TRUE(FileExists(saved));
    EXPECT_FALSE(FileExists(GetClipArtFolder() + "/x.kvc"));

    DecorationItem loaded(&owner_);
    ASSERT_TRUE(loaded.LoadComponent(saved, 0));
    EXPECT_EQ(loaded.GetSubKind(), DecorationSubKind::Voice);
    EXPECT_EQ(loaded.GetVoicePcm(), recorder->GetVoicePcm());
    EXPECT_EQ(loaded.GetVoiceSampleRate(), 22050);
    EXPECT_FALSE(loaded.GetSoundBytes().empty());

    // A group of ".." and a name of "/" leave nothing to use as a folder or a file name, so saving
    // is refused.
    EXPECT_FALSE(recorder->SaveAsComponent({}, "..", "x"));
    EXPECT_FALSE(recorder->SaveAsComponent({}, "Voices", "/"));
}

// Records -----------------------------------------------------------------------------------------

// A decoration record of any version, written field by field as that version had it.
RecordBytes DecorationRecord(int32_t version, int32_t subKind, int32_t templateVersion) {
    RecordBytes record;
    // Values differ from the defaults wherever a test compares them, so a field that was skipped
    // or read out of turn shows up.
    record.I32(version).I32(700).I32(5).String("1 3");
    if (version >= 2) {
        record.F32(120).F32(80).F32(50).F32(60);
    }
    if (version >= 3) {
        record.F32(15);
    }
    if (version >= 4) {
        record.I32(1);
    }
    if (version >= 5) {
        record.String("Hello");
    }
    if (version >= 6) {
        record.I32(subKind).I32(44);
    }
    // The sound fields are present for sub-kinds from 2 up, and for all sub-kinds in templates
    // before version 11. A clip-art record of version 7 thus has them in a version 10 template but
    // not in a version 11 one.
    const bool withSound = subKind >= 2 || templateVersion < 11;
    // The later checks are nested because a record below version 7 goes straight from the marker
    // position to the two closing arrays.
    if (version >= 7) {
        if (withSound) {
            record.I32(900).I32(1).I32(2).I32(22050).I32(100).I32(90).I32(1);
        }
        record.I32(10).I32(20).I32(1).I32(7);
        if (version >= 8) {
            record.I32(1);
        }
        if (version >= 9) {
            record.String("/clips/a.kvc");
        }
        if (version >= 10) {
            record.I32(1).U32(0x0000FF);
        }
        // The fields do not follow the order of their versions: the flag of version 13 stands
        // before the colour of version 12, and the field of version 11 after both. Sorting these
        // checks by number would shift the values that follow.
        if (version >= 13) {
            record.I32(1);
        }
        if (version >= 12) {
            record.U32(0x00FF00);
        }
        if (version >= 11) {
            record.I32(2);
        }
        // Three flags in a row. The first is read back as no text option and the second as
        // editable text.
        if (version >= 14) {
            record.I32(0).I32(1).I32(0);
        }
        if (version >= 16) {
            record.I32(0);
        }
        if (version >= 17) {
            record.I32(1).String("Name").String("Tom");
        }
        if (withSound) {
            record.Array(std::string_view("pcm!")).Array(std::string_view("mp3!"));
        }
    }
    record.Array(std::string_view("FWS component")).Array(std::string_view("body"));
    if (templateVersion < 11) {
        record.I32(1).I32(0);  // the item base part of older templates
    }
    return record;
}

TEST_F(DecorationItemTest, RecordsOfEveryVersionRead) {
    struct RecordCase {
        int32_t version;
        int32_t subKind;
        int32_t templateVersion;
    };
    // The versions sit on the thresholds where the layout changes, combined with sub-kinds on both
    // sides of the sound condition. The pair with template 10 adds the sound fields to a clip-art
    // and the trailing base part.
    const RecordCase cases[] = {{1, 0, 11},  {6, 0, 11},  {7, 0, 11},  {7, 2, 11}, {7, 0, 10},
                                {12, 0, 11}, {16, 2, 11}, {17, 3, 11}, {17, 1, 11}};
    for (const RecordCase& entry : cases) {
        const int32_t v = entry.version;
        SCOPED_TRACE("version " + std::to_string(v) + ", sub-kind " + std::to_string(entry.subKind) +
                     ", template " + std::to_string(entry.templateVersion));
        const RecordBytes record = DecorationRecord(v, entry.subKind, entry.templateVersion);
        Archive archive = Archive::ForLoadingView(record);
        DecorationItem decoration(nullptr);
        decoration.Serialize(archive, true, false, entry.templateVersion);
        // The fields carry no names or lengths of their own, so ending exactly at the last byte is
        // the sign that neither too few nor too many were read.
        EXPECT_TRUE(archive.AtEnd());

        // Repeats the condition of DecorationRecord and adds the version, as records below 7 have
        // no sound fields in any template.
        const bool withSound = v >= 7 && (entry.subKind >= 2 || entry.templateVersion < 11);
        EXPECT_EQ(decoration.GetTagPosition(), 700);
        EXPECT_EQ(decoration.GetSpriteValue(), 5);
        EXPECT_EQ(decoration.GetItemName(), "1 3");
        // From here on, the second value is the default a new decoration has and an old record
        // must leave standing.
        EXPECT_EQ(decoration.GetX(), v >= 2 ? 120.0f : 400.0f);
        EXPECT_EQ(decoration.GetScaleN(), v >= 2 ? 60.0f : 100.0f);
        EXPECT_EQ(decoration.GetRotation(), v >= 3 ? 15.0f : 0.0f);
        EXPECT_EQ(decoration.IsFlipped(), v >= 4);
        EXPECT_EQ(decoration.GetText(), v >= 5 ? "Hello" : "Text");
        EXPECT_EQ(static_cast<int32_t>(decoration.GetSubKind()), v >= 6 ? entry.subKind : 0);
        EXPECT_EQ(decoration.GetTextMarkerPos(), v >= 6 ? 44 : 0);
        EXPECT_EQ(decoration.GetSoundTagPosition(), withSound ? 900 : 0);
        EXPECT_EQ(decoration.GetVoiceSampleRate(), withSound ? 22050 : 0);
        EXPECT_EQ(decoration.GetSoundQuality(), withSound ? 1 : 0);
        EXPECT_EQ(decoration.GetTypeMarkerPos(), v >= 7 ? 10 : 0);
        EXPECT_EQ(decoration.GetDelaySeconds(), v >= 7 ? 7 : 0);
        EXPECT_EQ(decoration.IsLoopSound(), v >= 8);
        EXPECT_EQ(decoration.GetComponentFile(), v >= 9 ? "/clips/a.kvc" : "");
        EXPECT_EQ(decoration.HasColor1(), v >= 10);
        EXPECT_EQ(decoration.GetColor1(), v >= 10 ? 0x0000FFu : 0u);
        EXPECT_EQ(decoration.HasColor2(), v >= 13);
        // A version 12 record gives the second colour without the flag, so the colour is read
        // while HasColor2 stays false until version 13.
        EXPECT_EQ(decoration.GetColor2(), v >= 12 ? 0x00FF00u : 0xFFFFFFu);
        EXPECT_EQ(decoration.GetTextOption(), v >= 11 ? 2 : 0);
        EXPECT_EQ(decoration.HasTextOption(), v < 14);
        EXPECT_TRUE(decoration.HasEditableText());
        EXPECT_EQ(decoration.CanFlip(), v < 16);
        EXPECT_EQ(decoration.HasTextLabel(), v >= 17);
        EXPECT_EQ(decoration.GetComponentDefaultText(), v >= 17 ? "Tom" : "");
        EXPECT_EQ(decoration.GetVoicePcm(), withSound ? Bytes("pcm!") : std::vector<uint8_t>());
        EXPECT_EQ(decoration.GetSoundBytes(), withSound ? Bytes("mp3!") : std::vector<uint8_t>());
        EXPECT_EQ(decoration.GetComponentMovieBytes(), Bytes("FWS component"));
        EXPECT_EQ(decoration.GetSpriteBytes(), Bytes("body"));
    }
}

TEST_F(DecorationItemTest, WrittenRecordsAreTheNewestVersion) {
    // One sub-kind without the sound fields and one with them.
    for (const int32_t subKind : {1, 3}) {
        SCOPED_TRACE(subKind);
        const RecordBytes record = DecorationRecord(17, subKind, 11);
        Archive reading = Archive::ForLoadingView(record);
        DecorationItem decoration(nullptr);
        decoration.Serialize(reading, true, false, 11);
        Archive writing = Archive::ForStoring();
        decoration.Serialize(writing, true, false, 11);
        // Storing puts the number 4 in front of the record, and Serialize does not read it back,
        // so a reader must take it first. The rest must match the hand-written version 17 record
        // byte for byte.
        EXPECT_EQ(writing.TakeStoredBytes(), RecordBytes().I32(4).Raw(record).Bytes());
    }
}

TEST_F(DecorationItemTest, ReadingTakesTheSpriteBodyFromTheMovie) {
    auto made = MakeTemplate({.decorations = {"bground"}});
    // The fixture is asked for "bground", but the decoration is found with "kv" in front.
    const DecorationItem* built = made->FindDecorationByName("kvbground");
    ASSERT_NE(built, nullptr);
    DecorationItem source(made.get());
    // The tag position is all the source is given. Its sprite body is empty, so the body found
    // after reading can only have come from the owner's movie.
    source.SetTagPosition(built->GetTagPosition());
    Archive writing = Archive::ForStoring();
    source.Serialize(writing, true, true, 11);
    Archive reading = Archive::ForLoading(writing.TakeStoredBytes());
    reading.ReadInt32();
    DecorationItem read(made.get());
    read.Serialize(reading, true, true, 11);
    EXPECT_EQ(read.GetSpriteBytes(), built->GetSpriteBytes());
    EXPECT_FALSE(read.GetSpriteBytes().empty());
}

TEST_F(DecorationItemTest, CopiesLeaveTheComponentMovieBehindAndAssignmentsSplitTheFields) {
    auto source = Loaded(ClipKind::SpeechBubble);
    source->SetTagPosition(600);
    source->SetItemName("2 4");
    source->SetText("Hey");
    source->SetSpriteBytes({1, 0, 0});

    // The copy constructor carries texts, names and the sprite body, but drops the component
    // movie, unlike the assignment below.
    const DecorationItem copy(*source, nullptr);
    EXPECT_TRUE(copy.GetComponentMovieBytes().empty());
    EXPECT_EQ(copy.GetText(), "Hey");
    EXPECT_EQ(copy.GetItemName(), "2 4");
    EXPECT_EQ(copy.GetSpriteBytes(), source->GetSpriteBytes());

    // The two modes divide the fields: UserContent takes the text and the component movie and
    // keeps the own tag position, while Definition takes position, name and sprite body and keeps
    // the own text.
    DecorationItem content(nullptr);
    content.SetTagPosition(100);
    content.Assign(*source, DecorationItem::AssignMode::UserContent);
    EXPECT_EQ(content.GetText(), "Hey");
    EXPECT_EQ(content.GetComponentMovieBytes(), source->GetComponentMovieBytes());
    EXPECT_EQ(content.GetTagPosition(), 100);

    DecorationItem definition(nullptr);
    definition.SetText("Mine");
    definition.Assign(*source, DecorationItem::AssignMode::Definition);
    EXPECT_EQ(definition.GetText(), "Mine");
    EXPECT_EQ(definition.GetTagPosition(), 600);
    EXPECT_EQ(definition.GetItemName(), "2 4");
    EXPECT_EQ(definition.GetSpriteBytes(), source->GetSpriteBytes());
}

}  // namespace
}  // namespace tarveny
