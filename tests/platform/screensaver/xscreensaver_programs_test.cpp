/*
 * Checks how a show is entered in the XScreenSaver preferences as the selected program.
 * RegisterXScreenSaverProgram is tested as a text edit: it takes the user's file, if there is one,
 * and the system defaults, and returns the new file text or nothing when it refuses.
 * XScreenSaverPrograms applies that edit to real files, so the last test compares its output with
 * the text function's and then makes a write fail.
 */
#include "platform/screensaver/xscreensaver_programs.h"

#include <gtest/gtest.h>

#include "tests/support/scoped_file_size_limit.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

// The system defaults' form: "*programs:" with entries ending in "\n\", the last in "\n".
constexpr const char* kXssSystemDefaults =
    "! comment\n"
    "*mode:\t\t\trandom\n"
    "*programs:\t\t\t\t\t\t\t      \\\n"
    "\t\t\t\tmaze -root\t\t\t\t    \\n\\\n"
    "  GL: \t\t\t\tsuperquadrics -root\t\t\t    \\n\\\n"
    "  -\t\t\t\txanalogtv -root\t\t\t\t    \\n\n"
    "*pointerPollTime:\t0:00:05\n";

// A user's file with two programs, so a new entry gets index 2, and with mode and selected lines
// that have to be replaced rather than added.
constexpr const char* kXssUserFile =
    "# XScreenSaver Preferences File\n"
    "timeout:\t0:10:00\n"
    "mode:\t\trandom\n"
    "selected:\t1\n"
    "\n"
    "programs:\t\t\t\t\t\t\t      \\\n"
    "  \"Qix (solid)\" \tqix -root -solid\t\t    \\n\\\n"
    "  -\t\t\t\tmaze -root\t\t\t    \\n\\\n"
    "\n"
    "\n"
    "pointerPollTime:    0:00:05\n";

// Returns an empty string after a refusal, so the test fails by expectation instead of reading an
// empty optional.
std::string Registered(const std::optional<std::string>& config, std::string_view name,
                       std::string_view path) {
    const std::optional<std::string> edited =
        RegisterXScreenSaverProgram(config, kXssSystemDefaults, name, path);
    EXPECT_TRUE(edited.has_value());
    return edited.value_or("");
}

TEST(XScreenSaverProgramsTest, AMissingFileStartsFromTheSystemList) {
    // The defaults list three programs at indexes 0 to 2, so the new fourth one is selected as 3.
    // Their last entry lacks the continuation backslash and must gain one, or the list would end
    // before the new entry. Other default settings, such as pointerPollTime, are not copied.
    EXPECT_EQ(Registered(std::nullopt, "Lake", "/home/ann/ss-1.run"),
              "mode:\t\tone\n"
              "selected:\t3\n"
              "programs:\t\t\\\n"
              "\t\tmaze -root  \\n\\\n"
              "\t\tGL: \t\t\t\tsuperquadrics -root  \\n\\\n"
              "\t\t-\t\t\t\txanalogtv -root  \\n\\\n"
              "  \"Tarveny: Lake\"  '/home/ann/ss-1.run' --screensaver  \\n\\\n"
              "\n");
}

TEST(XScreenSaverProgramsTest, AnExistingFileGainsTheEntryModeAndIndexAndKeepsItsOtherLines) {
    // Lines that need no change keep their exact tabs and blanks, and the new entry goes in before
    // the blank line that ends the list.
    EXPECT_EQ(Registered(std::string(kXssUserFile), "Lake", "/home/ann/ss-1.run"),
              "# XScreenSaver Preferences File\n"
              "timeout:\t0:10:00\n"
              "mode:\t\tone\n"
              "selected:\t2\n"
              "\n"
              "programs:\t\t\t\t\t\t\t      \\\n"
              "  \"Qix (solid)\" \tqix -root -solid\t\t    \\n\\\n"
              "  -\t\t\t\tmaze -root\t\t\t    \\n\\\n"
              "  \"Tarveny: Lake\"  '/home/ann/ss-1.run' --screensaver  \\n\\\n"
              "\n"
              "\n"
              "pointerPollTime:    0:00:05\n");
}

TEST(XScreenSaverProgramsTest, RegisteringTheSameProgramAgainReplacesItsEntry) {
    const std::string once = Registered(std::string(kXssUserFile), "Lake", "/home/ann/ss-1.run");
    // Sea becomes the entry after Lake, at index 3, and is now the selected one.
    const std::string other = Registered(once, "Sea", "/home/ann/ss-2.run");
    // The path identifies an entry, not the name: this call has a new label but the path of Lake.
    const std::string again = Registered(other, "Lake at night", "/home/ann/ss-1.run");
    EXPECT_EQ(again.find("\"Tarveny: Lake\""), std::string::npos);
    // The renamed entry stands directly before Sea, so it was replaced in place and not moved to
    // the end.
    EXPECT_NE(again.find("  \"Tarveny: Lake at night\"  '/home/ann/ss-1.run' --screensaver  \\n\\\n"
                         "  \"Tarveny: Sea\""),
              std::string::npos);
    // The selection goes back from 3 to 2, the index of the replaced entry.
    EXPECT_NE(again.find("selected:\t2\n"), std::string::npos);
}

struct XssQuotingCase {
    const char* name;
    const char* path;
    const char* entry;
};

TEST(XScreenSaverProgramsTest, PathsAreSingleQuotedAndNamesOnlyLabel) {
    // A quote in a path closes the quoted part, adds an escaped quote and opens a new part, so
    // o'brien becomes o'\''brien. Names lose double quotes and backslashes, which leaves two
    // blanks in "say hi  there", while $(reboot) may stay because it is in the label and not in
    // the command.
    const XssQuotingCase cases[] = {
        {"Lake", "/home/o'brien/ss-1.run", "\"Tarveny: Lake\"  '/home/o'\\''brien/ss-1.run' --screensaver"},
        {"say \"hi\" \\ there", "/home/ann/ss-1.run", "\"Tarveny: say hi  there\"  '/home/ann/ss-1.run' --screensaver"},
        {"$(reboot)", "/home/ann/a b/$x.run", "\"Tarveny: $(reboot)\"  '/home/ann/a b/$x.run' --screensaver"},
    };
    for (const XssQuotingCase& testCase : cases) {
        SCOPED_TRACE(testCase.path);
        EXPECT_NE(Registered(std::nullopt, testCase.name, testCase.path).find(testCase.entry),
                  std::string::npos);
    }
    // A line break in the path would split the entry, so the edit is refused.
    EXPECT_FALSE(RegisterXScreenSaverProgram(std::nullopt, "", "Lake", "/home/ann/a\nb.run"));
}

TEST(XScreenSaverProgramsTest, TheFileIsWrittenWholeOrKeptAsItWas) {
    test::TempFolder folder;
    test::WriteTestFile(folder.File("defaults"), std::string(kXssSystemDefaults));
    // The user's file does not exist yet, so the first registration builds it from the defaults.
    const XScreenSaverPrograms programs(folder.File(".xscreensaver"), folder.File("defaults"));
    ASSERT_TRUE(programs.Register("Lake", "/home/ann/ss-1.run"));
    const std::vector<uint8_t> written = test::ReadTestFile(folder.File(".xscreensaver"));
    EXPECT_EQ(std::string(written.begin(), written.end()), Registered(std::nullopt, "Lake", "/home/ann/ss-1.run"));
    {
        // The edited file is longer than 16 bytes, so writing it fails. The limit ends with this
        // block, before the old contents are compared.
        const test::ScopedFileSizeLimit limit(16);
        EXPECT_FALSE(programs.Register("Sea", "/home/ann/ss-2.run"));
    }
    EXPECT_EQ(test::ReadTestFile(folder.File(".xscreensaver")), written);
}

}  // namespace
}  // namespace tarveny
