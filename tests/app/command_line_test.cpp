/*
 * Checks how StartupShowFromArgument turns one command-line argument into a show's full path, or
 * an empty string, by running a table of arguments against real files in a temporary folder that
 * also stands for the current folder.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

struct ArgumentCase {
    const char* name;
    std::string argument;
    // Relative to the folder; empty when no show is taken.
    std::string show;
};

TEST(CommandLineTest, TheFirstArgumentNamesTheShow) {
    test::TempFolder folder;
    const std::filesystem::path root = folder.Path();
    std::filesystem::create_directories(root / "sub");
    for (const char* name : {"plain.qvm", "with blanks.qvm", "a\"quote.qvm", "sub/inner.qvm"}) {
        std::ofstream(root / name) << "show";
    }
    const std::string base = root.string() + "/";
    // The files decide between readings of a quote: a"quote.qvm exists and keeps its quote, while
    // with"blanks.qvm does not, and is found as "with blanks.qvm".
    const ArgumentCase cases[] = {
        {"plain", base + "plain.qvm", "plain.qvm"},
        {"quoted, with blanks", "  \"" + base + "with blanks.qvm\"  ", "with blanks.qvm"},
        {"an inner quote becomes a blank", "\"" + base + "with\"blanks.qvm\"",
         "with blanks.qvm"},
        {"a name holding a quote is taken as it stands", base + "a\"quote.qvm", "a\"quote.qvm"},
        {"relative to the current folder", "sub/inner.qvm", "sub/inner.qvm"},
        {"a folder is no show", base + "sub", ""},
        {"a missing file", base + "missing.qvm", ""},
        {"nothing but quotes", "\"\"", ""},
        {"empty", "", ""},
    };
    for (const ArgumentCase& test : cases) {
        SCOPED_TRACE(test.name);
        // An empty show needs its own branch, because root / "" would give the folder's path with
        // a separator.
        const std::string expected = test.show.empty() ? "" : (root / test.show).string();
        EXPECT_EQ(StartupShowFromArgument(test.argument, root), expected);
    }
}

}  // namespace
}  // namespace tarveny
