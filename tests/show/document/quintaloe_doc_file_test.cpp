/*
 * Tests the show file of QuintaloeDoc: reading old versions, keeping fields through a save, and
 * leaving files and open shows intact when something fails. Old files are built byte by byte with
 * OldShowFile, while current ones come from FillShow followed by Save or Save2 and are read back
 * by a second document. The later tests put two or three documents on one path to check the lock,
 * the question about outside changes and the choice of free names. Each test works in the folders
 * of its own environment.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "core/archive/archive.h"
#include "core/coders/blowfish_coder.h"
#include "core/coders/byte_coder.h"
#include "core/files/path_names.h"
#include "core/files/program_folders.h"
#include "platform/prompt_service.h"
#include "show/document/quintaloe_doc.h"
#include "show/template/photo_slot.h"
#include "show/template/text_item.h"
#include "tests/show/document/document_fixtures.h"
#include "tests/support/record_bytes.h"
#include "tests/support/scoped_file_size_limit.h"

namespace tarveny {
namespace {

using namespace test;

// Stands for a built movie. The tests compare it byte for byte with what GetMovie and ExtractMovie
// give, so it has to be known and not empty.
const std::vector<uint8_t> kStoredMovie = {'F', 'W', 'S', 6, 20, 0, 0, 0, 1, 2, 3, 4};

// Used wherever an old file holds a picture, so that the fields after it can be reached without
// real image data.
RecordBytes EmptyPictureRecord() {
    RecordBytes record;
    record.I32(1).I32(0).I32(0);
    return record;
}

std::vector<uint8_t> EmptyTemplateRecord() {
    // Written by the present Serialize, so the template at the end of an old file has today's
    // form, whatever version the file claims.
    QuintaloeTemplate empty;
    Archive archive = Archive::ForStoring();
    EXPECT_TRUE(empty.Serialize(archive, true, false));
    return archive.TakeStoredBytes();
}

// A show file of an older version, written field by field as that version had it.
std::vector<uint8_t> OldShowFile(int32_t version, std::string_view magic = "QV_DOC") {
    // The blocks follow the order of fields in the file, not the order of versions: the names of
    // version 9 come before the movie of version 4, and the picture of version 14 before the
    // numbers of version 13. Fields have no tags, so a block moved or left out shifts each field
    // after it.
    RecordBytes file;
    file.String(magic).I32(version).String("Old title");
    // The photo count. The tests expect 2 from version 3 on and 0 before, although the file holds
    // no photos.
    if (version >= 3) {
        file.I32(2);
    }
    file.Raw(EmptyPictureRecord()).String("Events\\Birthday");
    // The numbers differ mostly, so a field read from a neighbour's place shows up: the tests look
    // for 640 as the movie width and 1 as the music source.
    file.I32(7).I32(8).I32(9).I32(1).String("song.mp3").I32(3).I32(640).I32(480).I32(10);
    // Only version 1 has these five texts; later versions go straight on, and the document's name
    // text then stays empty.
    if (version < 2) {
        file.String("Ann").String("ann@example.org").String("Bob").String("bob@example.org").String("Hi");
    }
    // Auto advance and the seconds per photo; both read as 0 from older files.
    if (version >= 5) {
        file.I32(1).I32(9);
    }
    // Own music: the sample rate comes first and the bytes last. "MP3" is stored as an array of 3
    // bytes, which the test checks by size.
    if (version >= 7) {
        file.I32(22050).I32(1).I32(2).I32(1000).Array(std::string_view("MP3"));
    }
    if (version >= 9) {
        file.String("Star").String("Dir").String("Tune").String("Auth");
    }
    // The same movie in three forms: encoded from version 8, encrypted in 6 and 7, plain in 4 and
    // 5, and absent before that. The newest must be tested first, since version 8 would also
    // satisfy the later conditions.
    if (version >= 8) {
        file.Array(EncodeBytes(kStoredMovie));
    } else if (version >= 6) {
        file.Array(EncryptBytes(kStoredMovie));
    } else if (version >= 4) {
        file.Array(kStoredMovie);
    }
    if (version >= 12) {
        for (const char* name : {"intro.kvc", "credits.kvc", "frame.kvc", "bground.kvc",
                                 "layout.kvc", "buttons.kvc"}) {
            file.String(name);
        }
    }
    // An exact match: these six pictures and fifty texts exist in version 12 alone and are gone
    // again in 13.
    if (version == 12) {
        for (int i = 0; i < 6; ++i) {
            file.Raw(EmptyPictureRecord());
        }
        for (int i = 0; i < 50; ++i) {
            file.String("legacy" + std::to_string(i));
        }
    }
    if (version >= 13) {
        file.U32(0x0000FF).U32(0x00FF00);
    }
    // Version 15 put five more colours between the two colours and the number that version 13
    // already had, which is why the check for 13 appears again right after.
    if (version >= 15) {
        file.U32(0x111111).U32(0x222222).U32(0x333333).U32(0x444444).U32(0x555555);
    }
    if (version >= 13) {
        file.I32(2);
    }
    if (version >= 16) {
        file.String("font.kvc");
    }
    if (version >= 17) {
        file.I32(42);
    }
    if (version >= 19) {
        file.I32(1);
    }
    if (version >= 14) {
        file.Raw(EmptyPictureRecord());
    }
    // Fifty transitions, each equal to its own index, so photo 10 must read 10; a list read one
    // place off would give 9 or 11.
    if (version >= 13) {
        for (int i = 0; i < 50; ++i) {
            file.I32(i);
        }
    }
    if (version >= 18) {
        file.I32(1);
    }
    file.Raw(EmptyTemplateRecord());
    return file.Bytes();
}

using ShowFileTest = DocumentTest;

// The id of a process that ran and is gone.
pid_t ExitedProcessId() {
    // The child leaves with _exit, which skips the exit handlers and the flushing of buffers
    // copied from the test process. Without waitpid it would remain as a zombie and its id would
    // still count as existing.
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

TEST_F(ShowFileTest, OlderVersionsAreReadByTheTable) {
    // Versions on both sides of most format changes. One path is reused, so each round overwrites
    // the file before it.
    for (const int32_t version : {1, 2, 4, 5, 6, 7, 8, 12, 13, 15, 17, 18}) {
        SCOPED_TRACE(version);
        const std::string path = (environment_.Root() / "old.qvm").string();
        WriteTestFile(path, OldShowFile(version));
        QuintaloeDoc document;
        ASSERT_TRUE(document.Load(path));
        EXPECT_EQ(document.GetTitle(), "Old title");
        EXPECT_EQ(document.GetTemplateName(), "Events/Birthday");
        EXPECT_EQ(document.GetPhotoCount(), version >= 3 ? 2 : 0);
        EXPECT_EQ(document.GetMovieWidth(), 640);
        EXPECT_EQ(document.GetMusicSource(), 1);
        EXPECT_EQ(document.GetYourName(), version < 2 ? "Ann" : "");
        EXPECT_EQ(document.GetAutoAdvance(), version >= 5);
        EXPECT_EQ(document.GetSecondsPerPhoto(), version >= 5 ? 9 : 0);
        EXPECT_EQ(document.GetOwnMusicBytes().size(), version >= 7 ? 3u : 0u);
        EXPECT_EQ(document.GetMusicSampleRate(), version >= 7 ? 22050 : 0);
        EXPECT_EQ(document.GetStarring(), version >= 9 ? "Star" : "");
        // A field the file is too old to have takes the document's default, which is not always
        // empty or zero: the director is "Tarveny Team", the background white and the transition
        // 6.
        EXPECT_EQ(document.GetDirectedBy(), version >= 9 ? "Dir" : "Tarveny Team");
        EXPECT_EQ(document.GetMovie(), version >= 4 ? kStoredMovie : std::vector<uint8_t>());
        // Before version 4 there is no stored movie, so the show has to be built before its movie
        // can be used.
        EXPECT_EQ(document.NeedsExport(), version < 4);
        EXPECT_EQ(document.GetIntroComponent(), version >= 12 ? "intro.kvc" : "");
        EXPECT_EQ(document.GetButtonComponent(), version >= 12 ? "buttons.kvc" : "");
        EXPECT_EQ(document.CountLegacyPictures(), version == 12 ? 6 : 0);
        EXPECT_EQ(document.GetLegacyText(49), version == 12 ? "legacy49" : "");
        EXPECT_EQ(document.GetCaptionColour(), version >= 13 ? 0x0000FFu : 0u);
        EXPECT_EQ(document.GetBackgroundColour(), version >= 13 ? 0x00FF00u : 0xFFFFFFu);
        EXPECT_EQ(document.GetBackgroundComponentColour(), version >= 15 ? 0x111111u : 0xFFFFFFu);
        EXPECT_EQ(document.GetCreditsTextColour(), version >= 15 ? 0x555555u : 0u);
        EXPECT_EQ(document.GetBackgroundKind(), version >= 13 ? 2 : 0);
        EXPECT_EQ(document.GetFontComponent(), version >= 16 ? "font.kvc" : "");
        EXPECT_EQ(document.GetModificationCount(), version >= 17 ? 42 : 0);
        EXPECT_FALSE(document.IsVeryHighQuality());
        EXPECT_EQ(document.GetPhotoTransition(10), version >= 13 ? 10 : 6);
        EXPECT_EQ(document.IsRandomTransitions(), version >= 18);
        // Filling in defaults for missing fields does not count as a change by the user.
        EXPECT_FALSE(document.IsModified());
    }
}

TEST_F(ShowFileTest, HeadersAreReadForTheShowLists) {
    for (const int32_t version : {2, 7, 19}) {
        const std::string path = (environment_.Root() / "head.qvm").string();
        WriteTestFile(path, OldShowFile(version));
        QuintaloeDoc document;
        ASSERT_TRUE(document.ReadHeader(path)) << version;
        EXPECT_EQ(document.GetTitle(), "Old title");
        // ReadHeader reports the stored count through its own getter, while GetPhotoCount stays 0
        // because the photos themselves are not read.
        EXPECT_EQ(document.GetHeaderPhotoCount(), version >= 3 ? 2 : 0);
        EXPECT_EQ(document.GetPhotoCount(), 0);
        EXPECT_EQ(document.GetYourName(), "");
    }
    // The same file with one letter of the magic changed, so the refusal can only come from the
    // magic.
    WriteTestFile(environment_.Root() / "bad.qvm", OldShowFile(19, "QV_DOX"));
    QuintaloeDoc document;
    EXPECT_FALSE(document.ReadHeader((environment_.Root() / "bad.qvm").string()));
    EXPECT_FALSE(document.ReadHeader((environment_.Root() / "missing.qvm").string()));
}

// A show of two photos on a template with two slots, every stored value set.
void FillShow(QuintaloeDoc& document, const std::filesystem::path& folder) {
    // The template goes first: its two slots take the photos added next, and its text "caption1"
    // is the one looked up and dereferenced in the last line.
    document.GetTemplate() = std::move(*MakeTemplate(ThemeSpec(2)));
    // Colours have red in the low byte, so 0x0000FF is the red photo. The second photo differs in
    // shape, flag and background, so swapped slots would be noticed.
    ASSERT_TRUE(document.AddPhoto(WriteColourJpeg((folder / "red.jpg").string(), 300, 200, 0x0000FF), false, 0));
    ASSERT_TRUE(document.AddPhoto(WriteColourJpeg((folder / "blue.jpg").string(), 200, 300, 0xFF0000), true, 0x00FF00));
    document.SetTitle("Round trip");
    document.SetStarring("Star");
    document.SetDirectedBy("Director");
    document.SetSecondsPerPhoto(8);
    document.SetAutoAdvance(0);
    document.SetMusicSource(1);
    // The numbers belong to the tone: half a second at 22050 in one channel is 11025 samples.
    document.SetOwnMusic(ToneMp3(22050, 1, 0.5), 22050, 1, 2, 11025);
    // Seven different values, so two colours swapped in the file cannot pass.
    document.SetBackgroundColour(0x010101);
    document.SetCaptionColour(0x020202);
    document.SetPhotoFrameColour(0x030303);
    document.SetButtonColour(0x040404);
    document.SetBackgroundComponentColour(0x050505);
    document.SetIntroTextColour(0x060606);
    document.SetCreditsTextColour(0x070707);
    document.SetBackgroundKind(3);
    document.SetPhotoTransition(1, 17);
    document.SetRandomTransitions(1);
    document.FindTextItem("caption1")->SetText("First", true);
}

TEST_F(ShowFileTest, Version19KeepsEveryField) {
    QuintaloeDoc saved;
    FillShow(saved, environment_.Root());
    saved.CreateNew("Holidays", 3, true);  // only to set the flags; the show is then refilled
    FillShow(saved, environment_.Root());
    ASSERT_TRUE(saved.Save(nullptr, "Saving"));
    EXPECT_FALSE(saved.IsNewShow());
    EXPECT_FALSE(saved.IsModified());
    // Saving also builds the movie, so nothing is left to export.
    EXPECT_FALSE(saved.NeedsExport());
    // The folder comes from CreateNew and the file name from the title, with the space turned into
    // an underscore.
    EXPECT_EQ(saved.GetFilePath(),
              JoinPath(JoinPath(GetShowsFolder(), "Holidays"), "Round_trip.qvm"));

    QuintaloeDoc loaded;
    ASSERT_TRUE(loaded.Load(saved.GetFilePath()));
    EXPECT_EQ(loaded.GetTitle(), "Round trip");
    EXPECT_EQ(loaded.GetPhotoCount(), 2);
    EXPECT_EQ(loaded.GetStarring(), "Star");
    EXPECT_EQ(loaded.GetDirectedBy(), "Director");
    EXPECT_EQ(loaded.GetSecondsPerPhoto(), 8);
    EXPECT_FALSE(loaded.GetAutoAdvance());
    EXPECT_EQ(loaded.GetMusicSource(), 1);
    EXPECT_EQ(loaded.GetOwnMusicBytes(), saved.GetOwnMusicBytes());
    EXPECT_EQ(loaded.GetMusicSampleRate(), 22050);
    EXPECT_EQ(loaded.GetMusicSampleCount(), 11025);
    EXPECT_EQ(loaded.GetMovie(), saved.GetMovie());
    // Needed beside the comparison above, which two empty movies would also pass.
    EXPECT_FALSE(loaded.GetMovie().empty());
    // Each pair holds a pointer to a getter and the value FillShow set; the loop calls the getter
    // on the loaded document.
    for (const auto& [get, value] :
         std::vector<std::pair<ColorRef (QuintaloeDoc::*)() const, ColorRef>>{
             {&QuintaloeDoc::GetBackgroundColour, 0x010101},
             {&QuintaloeDoc::GetCaptionColour, 0x020202},
             {&QuintaloeDoc::GetPhotoFrameColour, 0x030303},
             {&QuintaloeDoc::GetButtonColour, 0x040404},
             {&QuintaloeDoc::GetBackgroundComponentColour, 0x050505},
             {&QuintaloeDoc::GetIntroTextColour, 0x060606},
             {&QuintaloeDoc::GetCreditsTextColour, 0x070707}}) {
        EXPECT_EQ((loaded.*get)(), value);
    }
    EXPECT_EQ(loaded.GetBackgroundKind(), 3);
    EXPECT_EQ(loaded.GetPhotoTransition(1), 17);
    EXPECT_TRUE(loaded.IsRandomTransitions());
    EXPECT_TRUE(loaded.IsVeryHighQuality());
    // Compared with the saved document and not with a number, as the count depends on how many
    // changes FillShow makes.
    EXPECT_EQ(loaded.GetModificationCount(), saved.GetModificationCount());
    EXPECT_EQ(loaded.GetThumbnail().GetWidth(), 100);
    EXPECT_EQ(loaded.GetThumbnail().GetHeight(), 75);
    EXPECT_EQ(loaded.FindTextItem("caption1")->GetText(), "First");
    EXPECT_EQ(loaded.GetPhotoSlot(1)->GetBackgroundColor(), 0x00FF00u);
    EXPECT_FALSE(loaded.GetPhotoSlot(0)->GetEditedPhotoBytes().empty());
    EXPECT_EQ(loaded.CountPhotoSlots(), 2);
}

TEST_F(ShowFileTest, UntitledShowsGetUniqueNamesFromTwentyCharacters) {
    // A fresh document for each call, so the names depend on the title and the files already in
    // the folder, not on an earlier path.
    const auto saveNew = [](const std::string& title) {
        QuintaloeDoc document;
        document.CreateNew("F", 3, false);
        document.SetTitle(title);
        EXPECT_TRUE(document.Save(nullptr, "Saving"));
        return GetFileName(document.GetFilePath());
    };
    EXPECT_EQ(saveNew("My Show"), "My_Show.qvm");
    // Relies on the save just above: the plain name is taken, so a four-digit number is added,
    // starting at 0000.
    EXPECT_EQ(saveNew("My Show"), "My_Show0000.qvm");
    // The title is cut to 20 characters before the ending is added; "A_very_long_title_fo" has
    // exactly 20.
    EXPECT_EQ(saveNew("A very long title for the show"), "A_very_long_title_fo.qvm");
}

TEST_F(ShowFileTest, ReloadKeepsTheFilePathForTheNextReload) {
    QuintaloeDoc document;
    FillShow(document, environment_.Root());
    const std::string path = (environment_.Root() / "show.qvm").string();
    ASSERT_TRUE(document.Save2(path, nullptr, "Saving"));
    // Reload reads the document's own file again. The second call below proves that the path
    // outlived the first.
    ASSERT_TRUE(document.Reload());
    EXPECT_EQ(document.GetFilePath(), path);
    EXPECT_TRUE(document.Reload());
}

TEST_F(ShowFileTest, AFailedWriteKeepsTheOldFileAndTheFlags) {
    QuintaloeDoc document;
    FillShow(document, environment_.Root());
    const std::string path = (environment_.Root() / "show.qvm").string();
    ASSERT_TRUE(document.Save2(path, nullptr, "Saving"));
    const std::vector<uint8_t> before = ReadTestFile(path);
    document.SetTitle("Changed");
    {
        // Makes the write fail part of the way. The inner scope lifts the limit before the checks
        // below, which read files again.
        ScopedFileSizeLimit limit(1000);
        EXPECT_FALSE(document.Save2((environment_.Root() / "other.qvm").string(), nullptr, "Saving"));
    }
    EXPECT_EQ(ReadTestFile(path), before);
    // The failed save went to another name, which the document must not take over; otherwise its
    // next Save would go to the wrong file.
    EXPECT_EQ(document.GetFilePath(), path);
    EXPECT_TRUE(document.IsModified());
    // No half-written file may be left under the target name.
    EXPECT_FALSE(std::filesystem::exists(environment_.Root() / "other.qvm"));
}

TEST_F(ShowFileTest, ADamagedFileLeavesTheOpenShowAsItWas) {
    QuintaloeDoc source;
    FillShow(source, environment_.Root());
    const std::string good = (environment_.Root() / "good.qvm").string();
    ASSERT_TRUE(source.Save2(good, nullptr, "Saving"));
    std::vector<uint8_t> bytes = ReadTestFile(good);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // The first half of a good file: the start is valid, so the fault appears only after several
    // fields have been read.
    std::vector<uint8_t> truncated(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2));
    std::vector<uint8_t> wrongMagic = OldShowFile(19, "QV_DOX");
    std::vector<uint8_t> newerVersion = OldShowFile(19);
    // The magic fills bytes 0 to 6, one for its length and six letters. Byte 7 is thus the low
    // byte of the version, and this turns 19 into 20.
    newerVersion[7] = 20;
    for (const Case& test : {Case{"truncated", truncated}, Case{"magic", wrongMagic},
                             Case{"version 20", newerVersion}, Case{"empty", {}}}) {
        SCOPED_TRACE(test.name);
        QuintaloeDoc open;
        FillShow(open, environment_.Root());
        // Set so that a Load which clears the flag before it knows the file is good gets caught.
        open.SetNewShowFlag(true);
        const std::string path = (environment_.Root() / "damaged.qvm").string();
        WriteTestFile(path, test.bytes);
        EXPECT_FALSE(open.Load(path));
        // From here on nothing of the open show may have changed: title, photos, slots, flags and
        // path. Load may therefore replace the show only once the whole file has been read.
        EXPECT_EQ(open.GetTitle(), "Round trip");
        EXPECT_EQ(open.GetPhotoCount(), 2);
        EXPECT_EQ(open.CountPhotoSlots(), 2);
        EXPECT_TRUE(open.IsModified());
        EXPECT_TRUE(open.IsNewShow());
        EXPECT_EQ(open.GetFilePath(), "untitled");
    }
}

TEST_F(ShowFileTest, ExtractMovieNeedsAStoredMovie) {
    const std::string target = (environment_.Root() / "movie.swf").string();
    // Version 3 comes first and must fail; version 8 then writes the target, which the check after
    // the loop reads. Its movie is stored encoded, so matching bytes prove that it was decoded.
    for (const int32_t version : {3, 8}) {
        const std::string path = (environment_.Root() / "show.qvm").string();
        WriteTestFile(path, OldShowFile(version));
        QuintaloeDoc document;
        ASSERT_TRUE(document.Load(path));
        EXPECT_EQ(document.ExtractMovie(target), version >= 4) << version;
    }
    EXPECT_EQ(ReadTestFile(target), kStoredMovie);
    // Removed so that the last check can tell whether a refused extraction creates a file.
    std::filesystem::remove(target);
    WriteTestFile(environment_.Root() / "show.qvm", OldShowFile(3));
    QuintaloeDoc old;
    ASSERT_TRUE(old.Load((environment_.Root() / "show.qvm").string()));
    EXPECT_FALSE(old.ExtractMovie(target));
    EXPECT_FALSE(std::filesystem::exists(target));
}

// The file then holds every change with no movie rather than the movie of the show before
// them; reading it back builds the movie before use.
TEST_F(ShowFileTest, ACancelledRebuildSavesNoMovieAndTheReadShowBuildsIt) {
    QuintaloeDoc document;
    FillShow(document, environment_.Root());
    const std::string path = (environment_.Root() / "show.qvm").string();
    const std::string movie = (environment_.Root() / "movie.swf").string();
    ASSERT_TRUE(document.Save2(path, nullptr, "Saving"));
    document.SetTitle("Changed");
    std::vector<std::string> texts;
    // Returning false from the progress callback cancels the build. The list must hold a single
    // text, so the callback is not called again after that.
    const auto cancel = [&texts](double, const std::string& text) {
        texts.push_back(text);
        return false;
    };
    // Cancelling stops the movie, not the save: the result is still true and the file is written
    // with the new title.
    EXPECT_TRUE(document.Save2(path, cancel, "Saving"));
    EXPECT_EQ(texts, std::vector<std::string>{"Saving show..."});
    EXPECT_TRUE(document.NeedsExport());
    EXPECT_TRUE(document.GetMovie().empty());
    EXPECT_FALSE(document.ExtractMovie(movie));
    QuintaloeDoc loaded;
    ASSERT_TRUE(loaded.Load(path));
    EXPECT_EQ(loaded.GetTitle(), "Changed");
    EXPECT_TRUE(loaded.NeedsExport());
    // Without a callback nothing can cancel, so this save builds the movie that the file lacked.
    ASSERT_TRUE(loaded.Save2(path, nullptr, "Saving"));
    EXPECT_FALSE(loaded.NeedsExport());
    EXPECT_TRUE(loaded.ExtractMovie(movie));
    EXPECT_EQ(ReadTestFile(movie), loaded.GetMovie());
}

// Two documents (a double-click in the file manager while the show is open) on one show:
// the second is read-only and saves beside it, and the lock goes when the show closes.
TEST_F(ShowFileTest, ASecondDocumentOnAShowIsReadOnlyAndSavesBesideIt) {
    const std::string path = (environment_.Root() / "show.qvm").string();
    QuintaloeDoc first;
    first.SetGuardsShowFile(true);
    FillShow(first, environment_.Root());
    // The first document has to own the path before the second loads it; the order decides which
    // of them becomes read-only.
    ASSERT_TRUE(first.Save2(path, nullptr, "Saving"));
    QuintaloeDoc second;
    second.SetGuardsShowFile(true);
    ASSERT_TRUE(second.Load(path));
    EXPECT_TRUE(second.IsReadOnly());
    EXPECT_FALSE(first.IsReadOnly());

    second.SetTitle("Second");
    ASSERT_TRUE(second.Save(nullptr, "Saving"));
    // A read-only document does not write to its own path but takes the next free name beside it.
    // From then on that file is its own, so it is no longer read-only.
    EXPECT_EQ(GetFileName(second.GetFilePath()), "show0000.qvm");
    EXPECT_FALSE(second.IsReadOnly());
    first.SetTitle("First");
    ASSERT_TRUE(first.Save(nullptr, "Saving"));
    EXPECT_EQ(first.GetFilePath(), path);
    // No question was asked: the second save left the first file untouched, so the first document
    // finds it as it wrote it.
    EXPECT_TRUE(environment_.Prompts().Texts().empty());
    for (const auto& [file, title] : {std::pair{path, "First"}, {second.GetFilePath(), "Second"}}) {
        QuintaloeDoc reader;
        ASSERT_TRUE(reader.Load(file));
        EXPECT_EQ(reader.GetTitle(), title);
    }

    // Starting a new show gives up the old file and its lock, so a third document can open the
    // path for writing.
    first.New(false, 3);
    QuintaloeDoc third;
    third.SetGuardsShowFile(true);
    ASSERT_TRUE(third.Load(path));
    EXPECT_FALSE(third.IsReadOnly());
}

// Another program (or a copy of this one that did not lock it) wrote the show after it was
// read: the user is asked, and either version is kept whole.
TEST_F(ShowFileTest, AShowChangedOnDiscIsReplacedOnlyWhenTheUserSaysSo) {
    for (const PromptAnswer answer : {PromptAnswer::Yes, PromptAnswer::No}) {
        SCOPED_TRACE(answer == PromptAnswer::Yes ? "yes" : "no");
        const std::filesystem::path folder = environment_.Root() / (answer == PromptAnswer::Yes ? "y" : "n");
        std::filesystem::create_directories(folder);
        const std::string path = (folder / "show.qvm").string();
        QuintaloeDoc mine;
        mine.SetGuardsShowFile(true);
        FillShow(mine, environment_.Root());
        ASSERT_TRUE(mine.Save2(path, nullptr, "Saving"));
        // This one does not guard its file, so the lock held by mine does not stop its Save2. It
        // plays the other program.
        QuintaloeDoc theirs;
        ASSERT_TRUE(theirs.Load(path));
        theirs.SetTitle("Theirs");
        ASSERT_TRUE(theirs.Save2(path, nullptr, "Saving"));

        environment_.Prompts().SetAnswer(answer);
        // Both rounds share one list of prompts, so the test counts from its present length and
        // not from zero.
        const size_t asked = environment_.Prompts().Texts().size();
        mine.SetTitle("Mine");
        ASSERT_TRUE(mine.Save(nullptr, "Saving"));
        // Exactly one question; this also makes sure there is a last text to look at in the next
        // check.
        ASSERT_EQ(environment_.Prompts().Texts().size(), asked + 1);
        EXPECT_NE(environment_.Prompts().Texts().back().find("changed by another program"),
                  std::string::npos);
        const std::string kept = (folder / "show0000.qvm").string();
        EXPECT_EQ(mine.GetFilePath(), answer == PromptAnswer::Yes ? path : kept);
        QuintaloeDoc reader;
        ASSERT_TRUE(reader.Load(path));
        // With yes, the path holds this document's show and no second file appears. With no, the
        // other version stays at the path and this one goes to show0000.qvm.
        EXPECT_EQ(reader.GetTitle(), answer == PromptAnswer::Yes ? "Mine" : "Theirs");
        EXPECT_EQ(std::filesystem::exists(kept), answer == PromptAnswer::No);
        // What it wrote itself is no change of another's.
        mine.SetTitle("Mine again");
        ASSERT_TRUE(mine.Save(nullptr, "Saving"));
        EXPECT_EQ(environment_.Prompts().Texts().size(), asked + 1);
    }
}

// The second show is saved while the first is still building its movie, before its file
// is written: the name is taken at once, so they never share one.
TEST_F(ShowFileTest, TwoUntitledShowsSavedAtOnceGetTwoNames) {
    QuintaloeDoc first;
    QuintaloeDoc second;
    // Same title and same folder, so both would choose the same file name if neither knew of the
    // other.
    for (QuintaloeDoc* document : {&first, &second}) {
        FillShow(*document, environment_.Root());
        document->SetTitle("My Show");
        ASSERT_TRUE(document->IsUntitled());
    }
    bool secondSaved = false;
    // Runs inside the first document's save, while its movie is being built. The flag is set
    // before the nested save so that it happens once, and the returned true lets the first save go
    // on.
    const auto saveTheSecond = [&](double, const std::string&) {
        if (!secondSaved) {
            secondSaved = true;
            EXPECT_TRUE(second.Save(nullptr, "Saving"));
        }
        return true;
    };
    ASSERT_TRUE(first.Save(saveTheSecond, "Saving"));
    // If the callback were never called, the two saves would simply follow each other and the test
    // would prove nothing.
    ASSERT_TRUE(secondSaved);
    EXPECT_NE(first.GetFilePath(), second.GetFilePath());
    for (const QuintaloeDoc* document : {&first, &second}) {
        QuintaloeDoc reader;
        EXPECT_TRUE(reader.Load(document->GetFilePath()));
    }
}

// A save killed half-way leaves its temporary copy; the next save into that folder removes
// the copies of processes that are gone, and only those.
TEST_F(ShowFileTest, TheNextSaveRemovesTheLeftoversOfKilledSaves) {
    const std::filesystem::path folder = environment_.Root();
    const std::string path = (folder / "show.qvm").string();
    const pid_t gone = ExitedProcessId();
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    // A leftover is named with a dot, the show's file name, a dot, a process id, a dash and a
    // number. The first two belong to the ended process, one of them for another show in the
    // folder. The rest must stay: the third belongs to this running process, the fourth lacks the
    // leading dot, and the fifth is a lock.
    const struct {
        std::string name;
        bool removed;
    } files[] = {
        {".show.qvm." + std::to_string(gone) + "-0", true},
        {".other.qvm." + std::to_string(gone) + "-3", true},
        {".show.qvm." + std::to_string(getpid()) + "-7", false},
        {"show.qvm." + std::to_string(gone) + "-0", false},
        {".show.qvm.lock", false},
    };
    for (const auto& file : files) {
        WriteTestFile(folder / file.name, std::vector<uint8_t>(64, 'x'));
        // Dated an hour back, so that age protects none of these and the name and process decide.
        std::filesystem::last_write_time(folder / file.name, old);
    }
    // Also from the ended process but just written. It must survive, so a save goes by age as well
    // as by process id.
    const std::string recent = ".show.qvm." + std::to_string(gone) + "-9";
    WriteTestFile(folder / recent, std::vector<uint8_t>(64, 'x'));
    QuintaloeDoc document;
    FillShow(document, folder);
    ASSERT_TRUE(document.Save2(path, nullptr, "Saving"));
    for (const auto& file : files) {
        EXPECT_EQ(std::filesystem::exists(folder / file.name), !file.removed) << file.name;
    }
    EXPECT_TRUE(std::filesystem::exists(folder / recent));
}

}  // namespace
}  // namespace tarveny
