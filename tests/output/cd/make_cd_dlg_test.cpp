/*
 * Checks the dialog that writes a prepared folder to a disc or an image file. Most tests give it a
 * fake writer that records requests and finishes nothing by itself. The test therefore plays the
 * writer's part and calls the dialog's handlers for erase, progress, end, cancel and error in the
 * order it wants. The fake is set up through a template object that is copied when the dialog
 * opens, so changes to the template must come first. The last test uses the real writer and reads
 * the image back.
 */
#include "output/cd/make_cd_dlg.h"

#include <gtest/gtest.h>

#include <QTest>

#include <filesystem>

#include "platform/cd/xorriso_cd_writer.h"
#include "platform/process.h"
#include "platform/prompt_service.h"
#include "tests/support/test_environment.h"
#include "tests/ui/ui_test_support.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

// A writer whose drives and disc the test sets, recording what the dialog asks of it.
class FakeCdWriter final : public CdWriter {
public:
    // One entry for each drive, telling whether it can write; the defaults describe one writer
    // with a blank, open disc.
    std::vector<bool> writers{true};
    CdDiscState state = CdDiscState::Empty;
    bool closed = false;
    int64_t freeBytes = 700000000;
    bool eraseStarts = true;
    bool writeStarts = true;
    // Holds the requests that act on a drive or a layout. Mere queries leave no entry, and neither
    // does AddFolder, so the expected logs go from "clear" straight to "title".
    std::vector<std::string> log;

    int32_t DeviceCount() override { return static_cast<int32_t>(writers.size()); }
    // The index is not checked, so the dialog must keep to the range from 0 up to DeviceCount.
    bool IsWriter(int32_t device) override { return writers[static_cast<size_t>(device)]; }
    std::string Describe(int32_t device) override { return "Writer " + std::to_string(device); }
    bool SelectDevice(int32_t device) override {
        log.push_back("select " + std::to_string(device));
        return true;
    }
    bool SelectImageFile(const std::string& path) override {
        log.push_back("image " + path);
        return true;
    }
    CdDiscState GetDiscState() override { return state; }
    bool IsDiscClosed() override { return closed; }
    void LoadDisc(bool load) override { log.push_back(load ? "load" : "eject"); }
    // Reports only whether the erase started. Its end has to be delivered by the test through
    // OnEraseDone, which keeps the tests free of timing.
    bool StartErase() override {
        log.push_back("erase");
        return eraseStarts;
    }
    int64_t FreeBytes() override { return freeBytes; }
    void ClearLayout() override { log.push_back("clear"); }
    bool AddFolder(const std::string& /*folder*/) override { return true; }
    void SetVolumeTitle(const std::string& title) override { log.push_back("title " + title); }
    bool StartWrite() override {
        log.push_back("write");
        return writeStarts;
    }
    void Abort() override { log.push_back("abort"); }
};

class MakeCdDlgTest : public test::EnvironmentTest {
protected:
    MakeCdDlgTest() {
        fs::create_directories(Burn());
        // No is the default, so a test that needs an overwrite confirmed has to ask for Yes
        // itself.
        environment_.Prompts().SetAnswer(PromptAnswer::No);
    }

    fs::path Burn() const { return environment_.Root() / "burn"; }

    std::unique_ptr<CMakeCdDlg> OpenDialog() {
        auto writer = std::make_unique<FakeCdWriter>();
        // The dialog takes ownership of the writer. This pointer is for looking at the log and
        // holds only as long as the dialog lives; the next OpenDialog replaces it.
        writer_ = writer.get();
        *writer_ = setup_;
        auto dialog = std::make_unique<CMakeCdDlg>(nullptr, Burn().string(), "My_CD_sh", std::move(writer));
        dialog->EnsureInitialized();
        return dialog;
    }

    std::vector<std::string> Prompts() { return environment_.Prompts().Texts(); }

    FakeCdWriter setup_;
    FakeCdWriter* writer_ = nullptr;
};

TEST_F(MakeCdDlgTest, TheFirstWriterIsSelectedAndTheMenuOffersEveryWriterAndTheImage) {
    setup_.writers = {false, true, false, true};
    const auto dialog = OpenDialog();
    EXPECT_EQ(dialog->GetDescription(), "Writer 1");
    EXPECT_EQ(dialog->MenuEntries(),
              (std::vector<std::string>{"Writer 1", "Writer 3", "Disc image file (ISO)"}));
    // Menu commands count from one over the entries shown, not over the drives: entry 2 is device
    // 3, because devices 0 and 2 cannot write.
    dialog->SelectMenuCommand(2);
    EXPECT_EQ(dialog->GetDescription(), "Writer 3");
    dialog->OnCommand(IDOK, BN_CLICKED);
    // The first entry in the log is the selection made on OK, so neither opening the dialog nor
    // choosing from the menu has touched a drive.
    EXPECT_EQ(writer_->log.front(), "select 3");
    dialog->SelectMenuCommand(3);
    EXPECT_TRUE(dialog->IsImageSelected());
}

TEST_F(MakeCdDlgTest, WithoutAWriterTheImageIsSelected) {
    setup_.writers = {false};
    const auto dialog = OpenDialog();
    EXPECT_TRUE(dialog->IsImageSelected());
    EXPECT_EQ(dialog->MenuEntries(), std::vector<std::string>{"Disc image file (ISO)"});
    // A machine without a writer can still go on, as the image needs no drive.
    EXPECT_TRUE(dialog->GetDlgItem(IDOK)->isEnabled());
}

struct DiscStateCase {
    const char* what;
    CdDiscState state;
    bool closed;
    PromptAnswer answer;
    std::vector<std::string> log;
    std::vector<std::string> prompts;
    bool writing;
    // Last and with a default, so that only the row in which the erase fails has to name it.
    bool eraseStarts = true;
};

TEST_F(MakeCdDlgTest, EachDiscStateLeadsItsWay) {
    const std::string overwrite = "The CD is not empty. Overwrite the CD content?";
    // The full sequence of a direct write. The drive is selected and the disc loaded before the
    // layout is built, and the write comes last.
    const std::vector<std::string> written{"select 0", "load", "clear", "title My_CD_sh", "write"};
    // A disc with content is written without a question while it is open, and needs a confirmed
    // erase once closed. Without a disc the drive is opened; a closed blank or an unusable disc is
    // refused with the tray left alone. The two insert prompts differ in the closing exclamation
    // mark. In the confirmed erase the log ends at "erase", yet the dialog already counts as
    // writing.
    const DiscStateCase cases[] = {
        {"appendable", CdDiscState::NotEmpty, false, PromptAnswer::No, written, {}, true},
        {"closed, erase refused", CdDiscState::NotEmpty, true, PromptAnswer::No, {"select 0"}, {overwrite}, false},
        {"closed, erased", CdDiscState::NotEmpty, true, PromptAnswer::Yes, {"select 0", "erase"}, {overwrite}, true},
        {"closed, the erase does not start", CdDiscState::NotEmpty, true, PromptAnswer::Yes, {"select 0", "erase"},
         {overwrite, "The CD cannot be formatted!"}, false, false},
        {"no disc", CdDiscState::NoDisc, false, PromptAnswer::No, {"select 0", "eject"}, {"Please insert an empty CD"}, false},
        {"no disc, closed", CdDiscState::NoDisc, true, PromptAnswer::No, {"select 0", "eject"}, {"Please insert an empty CD"}, false},
        {"blank", CdDiscState::Empty, false, PromptAnswer::No, written, {}, true},
        {"blank but closed", CdDiscState::Empty, true, PromptAnswer::No, {"select 0"}, {"Please insert an empty CD!"}, false},
        {"unusable", CdDiscState::Unusable, false, PromptAnswer::No, {"select 0"}, {"Please insert an empty CD!"}, false},
        {"unusable, closed", CdDiscState::Unusable, true, PromptAnswer::No, {"select 0"}, {"Please insert an empty CD!"}, false},
    };
    for (const DiscStateCase& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        setup_.state = testCase.state;
        setup_.closed = testCase.closed;
        setup_.eraseStarts = testCase.eraseStarts;
        environment_.Prompts().SetAnswer(testCase.answer);
        // Prompts pile up over the cases, so each case compares only those added after this point.
        // The log needs no such care, because each case opens a dialog with a fresh writer.
        const size_t promptsBefore = Prompts().size();
        const auto dialog = OpenDialog();
        dialog->OnCommand(IDOK, BN_CLICKED);
        EXPECT_EQ(writer_->log, testCase.log);
        const std::vector<std::string> prompts = Prompts();
        EXPECT_EQ(std::vector<std::string>(prompts.begin() + static_cast<std::ptrdiff_t>(promptsBefore), prompts.end()),
                  testCase.prompts);
        EXPECT_EQ(dialog->IsWriting(), testCase.writing);
    }
}

TEST_F(MakeCdDlgTest, TheEraseIsFollowedByTheWrite) {
    setup_.state = CdDiscState::NotEmpty;
    setup_.closed = true;
    environment_.Prompts().SetAnswer(PromptAnswer::Yes);
    const auto dialog = OpenDialog();
    dialog->OnCommand(IDOK, BN_CLICKED);
    EXPECT_EQ(dialog->GetProgressText(), "Formatting CD");
    // The write must wait for the end of the erase, which is reported here by hand; until then the
    // log ends with "erase".
    dialog->OnEraseDone();
    EXPECT_EQ(writer_->log.back(), "write");
    EXPECT_TRUE(dialog->IsWriting());
}

TEST_F(MakeCdDlgTest, TheNeededSpaceIsTheFolderAndTheReserveInWholeMegabytes) {
    {
        std::FILE* file = std::fopen((Burn() / "big.eam").c_str(), "wb");
        ASSERT_NE(file, nullptr);
        // Sets the length without writing the data, so the file counts as 612000000 bytes but is
        // made at once.
        ASSERT_EQ(ftruncate(fileno(file), 612000000), 0);
        std::fclose(file);
    }
    // The file alone would fit, 612000000 against 620000000 bytes, so it is the reserve on top
    // that makes the dialog refuse.
    setup_.freeBytes = 620000000;
    const auto dialog = OpenDialog();
    dialog->OnCommand(IDOK, BN_CLICKED);
    EXPECT_EQ(Prompts(), std::vector<std::string>{"The CD does not have enough space to burn 631MB of data!"});
    EXPECT_FALSE(dialog->IsWriting());
}

TEST_F(MakeCdDlgTest, ProgressShowsPercentAndText) {
    const auto dialog = OpenDialog();
    dialog->OnCommand(IDOK, BN_CLICKED);
    // 7 of 9 is 77.7 percent and is cut to 77, not rounded to 78.
    dialog->OnWriteProgress(7, 9);
    EXPECT_EQ(dialog->GetProgressPercent(), 77);
    EXPECT_EQ(dialog->GetProgressText(), "Writing data to CD");
    // When the last step is reported the text changes, since the disc is still being completed
    // until OnDone arrives.
    dialog->OnWriteProgress(9, 9);
    EXPECT_EQ(dialog->GetProgressText(), "Making your CD");
}

TEST_F(MakeCdDlgTest, TheWritesEndGiveTheDialogsResult) {
    {
        const auto dialog = OpenDialog();
        dialog->OnCommand(IDOK, BN_CLICKED);
        // Escape would close an ordinary dialog; here it must neither close it nor reach the
        // writer during a write.
        test::PressKey(*dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog->IsWriting()) << "Escape does not abort a write";
        EXPECT_EQ(writer_->log.back(), "write");
        dialog->OnDone();
        EXPECT_EQ(dialog->result(), IDOK);
        EXPECT_EQ(Prompts().back(), "The CD has been successfully created!");
        EXPECT_EQ(writer_->log.back(), "eject");
    }
    {
        const auto dialog = OpenDialog();
        dialog->OnCommand(IDOK, BN_CLICKED);
        // The button only passes the request on. The dialog ends when the writer confirms with
        // OnWriteCancelled, and that alone gives IDCANCEL.
        dialog->OnCommand(CMakeCdDlg::kAbortButtonId, BN_CLICKED);
        EXPECT_EQ(writer_->log.back(), "abort");
        dialog->OnWriteCancelled();
        EXPECT_EQ(dialog->result(), IDCANCEL);
    }
    {
        const auto dialog = OpenDialog();
        dialog->OnCommand(IDOK, BN_CLICKED);
        // A failed write closes with IDOK as well, so the caller can tell a cancelled write by the
        // result but learns of an error only through the prompt. The writer's own message is not
        // what the user reads there.
        dialog->OnWriteError("xorriso ended with code 32");
        EXPECT_EQ(dialog->result(), IDOK);
        EXPECT_EQ(Prompts().back(), "Error writing to CD!");
    }
}

TEST_F(MakeCdDlgTest, NoKeyStartsOrStopsAWrite) {
    const auto dialog = OpenDialog();
    // Sent to the OK button itself, where Enter would normally count as a click; the empty log
    // shows that not even a drive was selected.
    test::PressKey(*dialog->GetDlgItem(IDOK), Qt::Key_Return);
    EXPECT_FALSE(dialog->IsWriting()) << "Enter presses no button";
    EXPECT_TRUE(writer_->log.empty());
    dialog->OnCommand(IDOK, BN_CLICKED);
    ASSERT_TRUE(dialog->IsWriting());
    // Compared as a whole afterwards, so any extra request caused by a key would show, whatever
    // its kind.
    const std::vector<std::string> started = writer_->log;
    for (const int key : {Qt::Key_Return, Qt::Key_Escape}) {
        test::PressKey(*dialog, key);
    }
    EXPECT_EQ(writer_->log, started) << "neither a second write nor an abort";
    EXPECT_TRUE(dialog->IsWriting());
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(MakeCdDlgTest, TheImageEntryWritesADiscImageBesideTheFolder) {
    test::WriteTestFile(Burn() / "alb_0000.eam", "a show");
    qputenv("TARVENY_CD_EXTRA_DRIVES", "");
    CMakeCdDlg dialog(nullptr, Burn().string(), "My CD show", std::make_unique<XorrisoCdWriter>());
    dialog.EnsureInitialized();
    // The image is the last entry and commands count from one, so the number of entries is its
    // command however many drives this machine has.
    dialog.SelectMenuCommand(static_cast<int32_t>(dialog.MenuEntries().size()));
    // OK is pressed from inside the modal loop, which then keeps running until the real writer has
    // finished and closes the dialog.
    test::WhenModalOpens([&dialog](QWidget&) { dialog.OnCommand(IDOK, BN_CLICKED); });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    const fs::path image = environment_.Root() / "My CD show.iso";
    ASSERT_TRUE(fs::exists(image));
    // A finished image leaves no file with the partial ending behind, so the name without it
    // stands for a complete image.
    EXPECT_FALSE(fs::exists(image.string() + ".partial"));
    EXPECT_EQ(Prompts(), std::vector<std::string>{"The disc image " + image.string() +
                                                  " has been successfully created!"});
    ProcessRequest xorriso;
    xorriso.program = "xorriso";
    // The stdio prefix makes xorriso treat the path as a drive backed by an ordinary file.
    xorriso.arguments = {"-indev", "stdio:" + image.string(), "-toc", "-ls", "/"};
    xorriso.output = ProcessOutput::CaptureMerged;
    // Keeps a hanging xorriso from blocking the whole test run.
    xorriso.timeLimit = std::chrono::seconds(60);
    const ProcessResult result = RunProcess(xorriso);
    ASSERT_TRUE(result.exitedNormally);
    const std::string& listing = result.standardOutput;
    EXPECT_NE(listing.find("'alb_0000.eam'"), std::string::npos) << listing;
    EXPECT_NE(listing.find("My CD show"), std::string::npos) << "the volume id";
}

}  // namespace
}  // namespace tarveny
