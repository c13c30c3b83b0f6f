/*
 * Crashes a separate program in several ways and checks what its crash handler leaves behind: the
 * signal its parent sees, the log, the marker file and the arguments of the reporter. A child
 * process is needed because the crash ends the process it happens in. Run starts the child with
 * folders of the test's own, waits for its death and then polls for the record of the reporter,
 * which may come later. The path tests at the end work inside the test process and crash nothing.
 */
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/crash_handler.h"
#include "platform/program_version.h"
#include "tests/support/temp_folder.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace tarveny {
namespace {

// A file that cannot be opened gives an empty text. The polling in Run counts on this while the
// record does not exist yet.
std::string ReadReportText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The log ends its lines with CR LF, and getline removes only the LF. Lines without a CR pass
// unchanged, and an empty text gives no lines.
std::vector<std::string> ReportLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

// The 1-based number and size of the program's .text section, from readelf -SW.
std::pair<uint32_t, uint64_t> TextSection(const std::string& program) {
    const std::string command = "readelf -SW '" + program + "'";
    FILE* pipe = popen(command.c_str(), "r");
    // 0 and 0 stay if readelf yields no .text row. The caller's size check then fails, as no
    // unsigned offset is below 0.
    std::pair<uint32_t, uint64_t> found{0, 0};
    char line[512];
    while (pipe != nullptr && std::fgets(line, sizeof line, pipe) != nullptr) {
        unsigned number = 0;
        char name[128], type[64];
        unsigned long long address = 0, offset = 0, size = 0;
        // %u skips the blank in a short number such as "[ 1]". The widths 127 and 63 leave room
        // for the closing zero in the two arrays, and rows with fewer than six fields are passed
        // over.
        if (std::sscanf(line, " [%u] %127s %63s %llx %llx %llx", &number, name, type, &address, &offset, &size) == 6 &&
            std::string(name) == ".text") {
            found = {number, size};
        }
    }
    if (pipe != nullptr) {
        pclose(pipe);
    }
    return found;
}

// What one crash left behind. The signal is 0 if the program ended without one, a text is empty if
// its file was missing, and the arguments are the lines of the record.
struct CrashRun {
    int signal = 0;
    std::string log;
    std::vector<std::string> reporterArguments;
    std::string marker;
};

class CrashHandlerTest : public test::TempFolderTest {
  protected:
    void SetUp() override {
#ifdef TARVENY_SANITIZED_BUILD
        GTEST_SKIP() << "the sanitizers take crashes over with reports of their own";
#endif
    }

    std::filesystem::path Documents() const { return temp_.Path() / "documents"; }
    std::filesystem::path Cache() const { return temp_.Path() / "cache"; }
    std::filesystem::path Record() const { return temp_.Path() / "record.txt"; }
    std::filesystem::path Log() const { return Documents() / "tarveny-crashlog.txt"; }

    // Runs the crash program, waits for it and for the reporter it starts.
    CrashRun Run(const std::string& how, const std::string& documents = {}) {
        // A record left by the run before would end the polling below at once, with the old
        // arguments.
        std::filesystem::remove(Record());
        std::vector<std::string> settings = {
            "TARVENY_DOCUMENTS_DIR=" + (documents.empty() ? Documents().string() : documents),
            "XDG_CACHE_HOME=" + Cache().string(), "TARVENY_CRASH_RECORD=" + Record().string(), "DISPLAY=:0"};
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text = *entry;
            // rfind at position 0 tests for a prefix. Copying these entries too would put a name
            // into the environment twice and leave it to the order which value the child sees.
            if (text.rfind("TARVENY_DOCUMENTS_DIR=", 0) != 0 && text.rfind("XDG_CACHE_HOME=", 0) != 0 &&
                text.rfind("DISPLAY=", 0) != 0) {
                settings.push_back(text);
            }
        }
        // The pointers are taken only now that settings is complete; another push_back could move
        // the strings and leave them dangling.
        std::vector<char*> environment;
        for (std::string& setting : settings) {
            environment.push_back(setting.data());
        }
        // The list has no length, so the null pointer marks its end.
        environment.push_back(nullptr);
        std::string program = TARVENY_CRASH_TEST_PROGRAM;
        std::string argument = how;
        char* arguments[] = {program.data(), argument.data(), nullptr};
        pid_t child = 0;
        EXPECT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environment.data()), 0);
        int status = 0;
        waitpid(child, &status, 0);
        CrashRun run;
        // The crash has to end the child by its signal even though a handler is installed; an
        // ordinary exit would give 0 here.
        run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The reporter can still be writing after the child has died, so this waits for its three
        // lines. When the time is up, the caller gets whatever is there.
        while (ReportLines(ReadReportText(Record())).size() < 3 &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        run.reporterArguments = ReportLines(ReadReportText(Record()));
        run.log = ReadReportText(Log());
        run.marker = ReadReportText(Cache() / "tarveny" / "crash-report-pending.txt");
        return run;
    }
};

// The report's lines after the heading of the call stack.
std::vector<std::string> StackLines(const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == "Call stack:") {
            // Passes over the heading and the one line below it, so the result starts with the
            // stack entries.
            return {lines.begin() + static_cast<std::ptrdiff_t>(i) + 2, lines.end()};
        }
    }
    return {};
}

void ExpectWholeReport(const std::string& log, const std::string& codeLine) {
    const std::vector<std::string> lines = ReportLines(log);
    // Ends the function before the fixed indices below are used on a short report.
    ASSERT_GE(lines.size(), 20u) << log;
    EXPECT_EQ(lines[0], "//=====================================================");
    EXPECT_EQ(lines[1], TARVENY_CRASH_TEST_PROGRAM);
    EXPECT_EQ(lines[2], std::string("Ver: ") + kProgramVersion);
    EXPECT_EQ(lines[3].rfind(codeLine, 0), 0u) << lines[3];
    EXPECT_EQ(lines[4].rfind("Fault address:  ", 0), 0u);
    for (const char* start : {"Registers:", "RAX:", "RDI:", "R8:", "R15:", "CS:RIP:", "SS:RSP:", "FS:", "Flags:",
                              "Call stack:"}) {
        // The CR LF in front makes a heading count only at the start of a line, and checks the
        // log's line ends as well.
        EXPECT_NE(log.find(std::string("\r\n") + start), std::string::npos) << start;
    }
    EXPECT_GE(StackLines(lines).size(), 2u) << log;
}

TEST_F(CrashHandlerTest, ReportsEachKindOfCrash) {
    struct Case {
        const char* how;
        const char* codeLine;
        int signal;
    };
    // Some crashes share a signal: a stack overflow ends in SIGSEGV like a write through null, and
    // an uncaught exception ends in SIGABRT like a plain abort. The exception code line is what
    // tells them apart.
    const Case cases[] = {
        {"null-write", "Exception code: C0000005 ACCESS_VIOLATION", SIGSEGV},
        {"divide", "Exception code: C0000094 INT_DIVIDE_BY_ZERO", SIGFPE},
        {"trap", "Exception code: C000001D ILLEGAL_INSTRUCTION", SIGILL},
        {"recursion", "Exception code: C00000FD STACK_OVERFLOW", SIGSEGV},
        {"exception", "Exception code: E06D7363 CPP_EXCEPTION x", SIGABRT},
        {"abort", "Exception code: 40000015 FATAL_APP_EXIT", SIGABRT},
        {"thread", "Exception code: C0000005 ACCESS_VIOLATION", SIGSEGV},
    };
    for (const Case& c : cases) {
        // Reports are appended, and ExpectWholeReport looks at the first lines, so an old log
        // would have it check the first case again and again.
        std::filesystem::remove(Log());
        const CrashRun run = Run(c.how);
        SCOPED_TRACE(c.how);
        EXPECT_EQ(run.signal, c.signal);
        ExpectWholeReport(run.log, c.codeLine);
        ASSERT_EQ(run.reporterArguments.size(), 3u);
        EXPECT_EQ(run.reporterArguments[0], "--crash-report");
        EXPECT_EQ(run.reporterArguments[1], Log().string());
        EXPECT_EQ(run.reporterArguments[2].rfind(std::string(kProgramVersion) + " ", 0), 0u);
        // The marker repeats the reporter's last two arguments, one on each line.
        EXPECT_EQ(run.marker, Log().string() + "\n" + run.reporterArguments[2] + "\n");
    }
}

TEST_F(CrashHandlerTest, NamesTheProgramsTextSectionAndLibcsModule) {
    const CrashRun own = Run("null-write");
    const std::vector<std::string> lines = ReportLines(own.log);
    ASSERT_GE(lines.size(), 5u);
    // "Fault address:  <address> <section>:<offset> <module>"
    unsigned long long address = 0, offset = 0;
    unsigned section = 0;
    char module[4096] = {};
    // %4095s leaves room for the closing zero and stops at a blank, so the path of the crash
    // program must not contain one.
    ASSERT_EQ(std::sscanf(lines[4].c_str(), "Fault address:  %llx %x:%llx %4095s", &address, &section, &offset, module), 4)
        << lines[4];
    const auto [textNumber, textSize] = TextSection(TARVENY_CRASH_TEST_PROGRAM);
    EXPECT_EQ(section, textNumber);
    // The offset counts from the start of the section, so it has to be below the section's size.
    EXPECT_LT(offset, textSize);
    EXPECT_EQ(std::string(module), TARVENY_CRASH_TEST_PROGRAM);
    // "Fault address:" and two blanks take 16 characters. The next 36 are the address (16), a
    // blank, the section (2), a colon and the offset (16); with the version and a blank in front
    // they make up the reporter's last argument.
    EXPECT_EQ(own.reporterArguments.back(),
              lines[4].substr(16, 16 + 1 + 2 + 1 + 16).insert(0, std::string(kProgramVersion) + " "));

    std::filesystem::remove(Log());
    // A crash inside the C library has to be put down to the library's module, not to the program
    // that called it.
    const CrashRun library = Run("libc");
    EXPECT_EQ(library.signal, SIGSEGV);
    const std::vector<std::string> libraryLines = ReportLines(library.log);
    ASSERT_GE(libraryLines.size(), 5u);
    EXPECT_NE(libraryLines[4].find("libc.so"), std::string::npos) << libraryLines[4];
}

TEST_F(CrashHandlerTest, TwoCrashesAppendTwoReports) {
    Run("abort");
    const CrashRun second = Run("divide");
    const std::vector<std::string> lines = ReportLines(second.log);
    // Each report opens with this line, so two of them mean that the second crash kept the first
    // report.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "//====================================================="), 2);
    EXPECT_NE(second.log.find("FATAL_APP_EXIT"), std::string::npos);
    EXPECT_NE(second.log.find("INT_DIVIDE_BY_ZERO"), std::string::npos);
}

TEST_F(CrashHandlerTest, AMissingLogFolderStillLeavesTheMarkerAndStartsTheReporter) {
    // A plain file stands where a folder is needed, so the documents folder cannot be created
    // below it, not even by root.
    test::WriteTestFile(temp_.Path() / "not a folder", std::string("x"));
    const std::string documents = (temp_.Path() / "not a folder" / "documents").string();
    const CrashRun run = Run("null-write", documents);
    EXPECT_EQ(run.signal, SIGSEGV);
    ASSERT_EQ(run.reporterArguments.size(), 3u);
    EXPECT_EQ(run.reporterArguments[1], documents + "/tarveny-crashlog.txt");
    // The marker lies in the cache folder, so it does not depend on the log being written.
    EXPECT_FALSE(run.marker.empty());
}

TEST(CrashHandlerPathTest, TheLogLivesInTheDocumentsFolder) {
    test::TempFolder temp;
    // With or without a closing slash, one slash must stand before the file name.
    for (const std::string& folder : {temp.Path().string(), temp.Path().string() + "/"}) {
        setenv("TARVENY_DOCUMENTS_DIR", folder.c_str(), 1);
        EXPECT_EQ(CrashHandler::DefaultLogPath(), temp.Path().string() + "/tarveny-crashlog.txt");
    }
    // The variable belongs to the whole process, so a value left set would reach later tests.
    unsetenv("TARVENY_DOCUMENTS_DIR");
}

TEST(CrashHandlerPathTest, InstallsOnceAndRestoresThePreviousActions) {
    struct sigaction before{};
    // With a null new action, sigaction only reads the present one.
    sigaction(SIGSEGV, nullptr, &before);
    {
        CrashHandler first;
        CrashHandler second;
        EXPECT_TRUE(first.IsInstalled());
        // Signal actions are shared by the whole process, so the second object must leave them to
        // the first.
        EXPECT_FALSE(second.IsInstalled());
        struct sigaction during{};
        sigaction(SIGSEGV, nullptr, &during);
        EXPECT_NE(during.sa_sigaction, before.sa_sigaction);
        // A path this long is refused, and the refusal must not keep a later, shorter one from
        // being taken.
        EXPECT_FALSE(first.SetLogPath(std::string(5000, 'a')));
        EXPECT_TRUE(first.SetLogPath("/tmp/x"));
    }
    struct sigaction after{};
    sigaction(SIGSEGV, nullptr, &after);
    EXPECT_EQ(after.sa_sigaction, before.sa_sigaction);
}

}  // namespace
}  // namespace tarveny
