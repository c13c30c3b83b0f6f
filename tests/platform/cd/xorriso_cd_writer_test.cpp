/*
 * Tests the CD writer that works through the xorriso program, from title cutting and drive parsing
 * to writing, erasing, failure and abort. One test runs the real xorriso on a file that stands for
 * a disc; others put a shell script of that name in its place. Writing and erasing go on while the
 * caller continues and report through CdWriterEvents, so the tests pump the event loop until
 * RecordedCdEvents holds enough lines. The extra drives come from an environment variable, set
 * before a test asks for drives.
 */
#include "platform/cd/xorriso_cd_writer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <filesystem>

#include "platform/process.h"
#include "tests/support/fake_programs.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

// Runs the event loop until the condition holds, at most 60 s.
template <typename Condition>
bool WaitUntil(Condition condition) {
    const QDeadlineTimer deadline(60000);
    while (!condition() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // AllEvents returns as soon as nothing is pending, so the pause keeps the loop from taking
        // a whole processor core.
        QThread::msleep(5);
    }
    return condition();
}

// Records the writer's events as text lines.
class RecordedCdEvents final : public CdWriterEvents {
public:
    void OnWriteProgress(int64_t done, int64_t total) override {
        // Multiplied before dividing, because 1 / 4 in whole numbers is 0 while 1 * 100 / 4 is 25.
        // The total must not be zero.
        lastPercent = done * 100 / total;
    }
    void OnDone() override { events.push_back("done"); }
    void OnWriteCancelled() override { events.push_back("cancelled"); }
    void OnEraseDone() override { events.push_back("erased"); }
    void OnWriteError(const std::string& message) override { events.push_back("error: " + message); }

    // Waits (at most 60 s) for the next event.
    bool WaitForEvent(size_t count) {
        // The count covers all events since the object was made, not those still to come.
        return WaitUntil([this, count] { return events.size() >= count; });
    }

    std::vector<std::string> events;
    // -1 means no report yet, which keeps it apart from a report of 0 percent.
    int64_t lastPercent = -1;
};

// Sets TARVENY_CD_EXTRA_DRIVES for the object's life.
class ScopedExtraDrives {
public:
    // The old value is fetched in the initialiser list, before the body overwrites it.
    explicit ScopedExtraDrives(const std::string& drives) : old_(qgetenv("TARVENY_CD_EXTRA_DRIVES")) {
        qputenv("TARVENY_CD_EXTRA_DRIVES", QByteArray::fromStdString(drives));
    }
    ~ScopedExtraDrives() { qputenv("TARVENY_CD_EXTRA_DRIVES", old_); }

private:
    QByteArray old_;
};

// The limit counts UTF-8 bytes. 31 letters and the two bytes of "é" make 33, so the "é" goes as a
// whole and 31 remain; after 30 letters it just fits, and the "b" is dropped.
TEST(IsoVolumeTitleTest, TitlesAreCutToThirtyTwoBytesAtAWholeCharacter) {
    const std::pair<std::string, std::string> cases[] = {
        {"My CD show", "My CD show"},
        {std::string(32, 'a'), std::string(32, 'a')},
        {std::string(40, 'a'), std::string(32, 'a')},
        {std::string(31, 'a') + "\xC3\xA9", std::string(31, 'a')},
        {std::string(30, 'a') + "\xC3\xA9" + "b", std::string(30, 'a') + "\xC3\xA9"},
    };
    for (const auto& [title, expected] : cases) {
        EXPECT_EQ(IsoVolumeTitle(title), expected) << title;
    }
}

// The quoted names lose their padding, as "ASUS    " becomes "ASUS". The permission field decides
// on writing: rwrw-- makes a writer, r-r--- does not.
TEST(XorrisoDevicesTest, DriveLinesGiveAddressNamesAndAccess) {
    const std::string output =
        "Beginning to scan for devices ...\n"
        "Full drive scan done\n"
        "-----------------------------------------------------------------------------\n"
        "0  -dev '/dev/sr0' rwrw-- :  'HL-DT-ST' 'DVDRAM GH24NSD1' \n"
        "1  -dev '/dev/sr1' r-r--- :  'ASUS    ' 'DRW-24F1ST   b' \n"
        "-----------------------------------------------------------------------------\n";
    const std::vector<CdDrive> drives = ParseXorrisoDevices(output);
    ASSERT_EQ(drives.size(), 2u);
    EXPECT_EQ(drives[0].address, "/dev/sr0");
    EXPECT_EQ(drives[0].vendor, "HL-DT-ST");
    EXPECT_EQ(drives[0].model, "DVDRAM GH24NSD1");
    EXPECT_TRUE(drives[0].writer);
    EXPECT_EQ(drives[1].vendor, "ASUS");
    EXPECT_FALSE(drives[1].writer) << "not writable by this user";
}

class XorrisoCdWriterTest : public test::TempFolderTest {
protected:
    // Selects the extra drive of the file; its index is past the system's drives.
    int32_t SelectFileDrive(XorrisoCdWriter& writer, const std::string& file) {
        for (int32_t device = 0; device < writer.DeviceCount(); ++device) {
            // A file drive is described in the same pattern as a real one, with stdio in the
            // vendor's place and the path in the model's.
            if (writer.Describe(device) == "stdio: " + file + " (stdio:" + file + ")") {
                EXPECT_TRUE(writer.SelectDevice(device));
                return device;
            }
        }
        ADD_FAILURE() << "no drive for " << file;
        return -1;
    }

    // A failed ASSERT leaves only this helper, so the calling test goes on after it.
    void WriteFolder(XorrisoCdWriter& writer, RecordedCdEvents& events, const fs::path& folder) {
        // Events of earlier writes stay in the list, so the wait is for one more than it holds
        // now.
        const size_t before = events.events.size();
        // The check after the second write, that the first show is gone from the listing, relies
        // on this fresh start.
        writer.ClearLayout();
        ASSERT_TRUE(writer.AddFolder(folder.string()));
        writer.SetVolumeTitle("My CD show");
        ASSERT_TRUE(writer.StartWrite());
        ASSERT_TRUE(events.WaitForEvent(before + 1));
        EXPECT_EQ(events.events.back(), "done");
    }

    // The names in the root of the disc file, as xorriso reads them back.
    std::string DiscListing(const std::string& file) {
        // A separate xorriso run reads the file, so the check does not rest on what the writer
        // believes it wrote.
        ProcessRequest request;
        request.program = "xorriso";
        request.arguments = {"-indev", "stdio:" + file, "-ls", "/"};
        request.output = ProcessOutput::Capture;
        request.timeLimit = std::chrono::seconds(60);
        const ProcessResult result = RunProcess(request);
        EXPECT_TRUE(result.exitedNormally);
        return result.standardOutput;
    }
};

TEST_F(XorrisoCdWriterTest, FileDrivesAreWrittenAppendedAndErased) {
    const std::string disc = temp_.File("disc.iso");
    const ScopedExtraDrives drives("stdio:" + disc + ";stdio:" + temp_.File("other.iso"));
    fs::create_directories(temp_.Path() / "first");
    test::WriteTestFile(temp_.Path() / "first" / "alb_0000.eam", "first show");
    fs::create_directories(temp_.Path() / "second");
    test::WriteTestFile(temp_.Path() / "second" / "alb_0001.eam", "second show");

    XorrisoCdWriter writer;
    RecordedCdEvents events;
    writer.SetEvents(&events);
    SelectFileDrive(writer, disc);
    // No session has been written yet, and this has to pass for an empty disc with free space.
    EXPECT_EQ(writer.GetDiscState(), CdDiscState::Empty);
    EXPECT_FALSE(writer.IsDiscClosed());
    EXPECT_GT(writer.FreeBytes(), 1000000);

    WriteFolder(writer, events, temp_.Path() / "first");
    EXPECT_EQ(events.lastPercent, 100);
    EXPECT_EQ(writer.GetDiscState(), CdDiscState::NotEmpty);
    EXPECT_FALSE(writer.IsDiscClosed()) << "a file disc stays appendable";
    EXPECT_NE(DiscListing(disc).find("'alb_0000.eam'"), std::string::npos);

    WriteFolder(writer, events, temp_.Path() / "second");
    const std::string appended = DiscListing(disc);
    EXPECT_NE(appended.find("'alb_0001.eam'"), std::string::npos);
    EXPECT_EQ(appended.find("'alb_0000.eam'"), std::string::npos) << "the new tree is the folder alone";

    ASSERT_TRUE(writer.StartErase());
    // The two writes before gave one event each, so the erase brings the third.
    ASSERT_TRUE(events.WaitForEvent(3));
    EXPECT_EQ(events.events.back(), "erased");
    EXPECT_EQ(writer.GetDiscState(), CdDiscState::Empty);
}

TEST_F(XorrisoCdWriterTest, AFakeXorrisoGivesDrivesAClosedDiscAndAFailedWrite) {
    // An empty value gives no file drives, which leaves the two drives of the script.
    const ScopedExtraDrives drives("");
    test::FakePrograms programs;
    // The script tells calls apart by their joined arguments: -devices alone lists two drives, a
    // call with -toc gives the disc's state, and one with -commit fails with code 32. Another call
    // prints nothing and succeeds.
    programs.Add("xorriso",
                 "case \"$*\" in\n"
                 "  -devices) printf '%s\\n' \"0  -dev '/dev/sr0' rwrw-- :  'VEND' 'Writer A'\" "
                 "\"1  -dev '/dev/sr1' rwrw-- :  'VEND' 'Writer B'\" ;;\n"
                 "  *-toc*) echo 'Media status : is written , is closed' ;;\n"
                 "  *-commit*) echo 'xorriso : FAILURE : cannot write' ; exit 32 ;;\n"
                 "esac\n");
    XorrisoCdWriter writer;
    RecordedCdEvents events;
    writer.SetEvents(&events);
    ASSERT_EQ(writer.DeviceCount(), 2);
    EXPECT_EQ(writer.Describe(1), "VEND: Writer B (/dev/sr1)");
    ASSERT_TRUE(writer.SelectDevice(1));
    EXPECT_EQ(writer.GetDiscState(), CdDiscState::NotEmpty);
    EXPECT_TRUE(writer.IsDiscClosed());
    ASSERT_TRUE(writer.AddFolder(temp_.Path().string()));
    ASSERT_TRUE(writer.StartWrite());
    ASSERT_TRUE(events.WaitForEvent(1));
    // Comparing the whole list also catches a "done" or a second error next to the expected one.
    EXPECT_EQ(events.events, std::vector<std::string>{"error: xorriso ended with code 32"});
}

TEST_F(XorrisoCdWriterTest, CdrdaoGetsTheFirstDriveThisUserMayWrite) {
    const ScopedExtraDrives drives("stdio:" + temp_.File("disc.iso"));
    test::FakePrograms programs;
    programs.Add("xorriso", "printf '%s\\n' \"0  -dev '/dev/sr0' r----- :  'VEND' 'Reader'\" "
                            "\"1  -dev '/dev/sr1' rwrw-- :  'VEND' 'Writer B'\"\n");
    // /dev/sr0 is listed first but has no w among its permissions, so it is passed over.
    EXPECT_EQ(FirstCdWriterDevice(), "/dev/sr1");
    // Adding the name again replaces the script with one that lists nothing, so the file drive is
    // the only one left.
    programs.Add("xorriso", "exit 0\n");
    EXPECT_EQ(FirstCdWriterDevice(), "") << "a stdio: drive is a file, no drive for cdrdao";
}

TEST_F(XorrisoCdWriterTest, AbortCancelsTheRunningWrite) {
    const ScopedExtraDrives drives("");
    test::FakePrograms programs;
    // The write prints one progress line and then loops until SIGINT, so it cannot finish before
    // it is aborted. The trap is set before the line is printed and is therefore in place once the
    // test has seen the progress.
    programs.Add("xorriso",
                 "case \"$*\" in\n"
                 "  -devices) echo \"0  -dev '/dev/sr0' rwrw-- :  'VEND' 'Writer A'\" ;;\n"
                 "  *-toc*) echo 'Media status : is blank' ;;\n"
                 "  *-commit*) trap 'exit 5' INT; echo 'xorriso : UPDATE : 1 of 4 MB written'; "
                 "while true; do sleep 0.1; done ;;\n"
                 "esac\n");
    XorrisoCdWriter writer;
    RecordedCdEvents events;
    writer.SetEvents(&events);
    ASSERT_TRUE(writer.SelectDevice(0));
    ASSERT_TRUE(writer.AddFolder(temp_.Path().string()));
    ASSERT_TRUE(writer.StartWrite());
    // 1 of 4 MB is 25 percent, and seeing it proves that the write is running when Abort is
    // called.
    ASSERT_TRUE(WaitUntil([&events] { return events.lastPercent == 25; }));
    writer.Abort();
    ASSERT_TRUE(events.WaitForEvent(1));
    // The script's exit code 5 must be reported as a cancel here, not as an error.
    EXPECT_EQ(events.events, std::vector<std::string>{"cancelled"});
}

}  // namespace
}  // namespace tarveny
