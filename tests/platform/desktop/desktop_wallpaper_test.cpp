/*
 * Runs SetDesktopWallpaper against fake command line programs and checks which commands it starts,
 * in which order and with which arguments. The fixture puts the fakes in place, each of which
 * appends its call to one shared log. A test then picks a desktop through XDG_CURRENT_DESKTOP,
 * sets a wallpaper and compares the parsed log with the expected calls. Because the log only
 * grows, a test that sets several wallpapers has to delete it in between.
 */
#include "platform/desktop/desktop_wallpaper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

#include "tests/support/fake_programs.h"

namespace tarveny {
namespace {

using WallpaperCall = std::vector<std::string>;

// The blank in the name is deliberate: it must stay a blank in a plain path, become %20 in a URI,
// and never split an argument in two.
constexpr const char* kWallpaperPath = "/home/anna/Tarveny/Wallpaper/wall 1.png";
// The single quotes belong to the argument, as gsettings and gdbus parse their values as GVariant
// text.
constexpr const char* kWallpaperUri = "'file:///home/anna/Tarveny/Wallpaper/wall%201.png'";

// Answer of the fake xfconf-query to a listing. Two of the three lines end in last-image, so two
// monitors are to be set; the color-style line must not lead to a call.
const char* kXfceProperties =
    "/backdrop/screen0/monitorHDMI-1/workspace0/color-style\n"
    "/backdrop/screen0/monitorHDMI-1/workspace0/last-image\n"
    "/backdrop/screen0/monitorDP-2/workspace0/last-image\n";

// Fakes of the setters that record every call (program and arguments) in one log and
// end with the exit status given for that program.
class WallpaperSetterTest : public ::testing::Test {
protected:
    explicit WallpaperSetterTest(test::FakeProgramsPath path = test::FakeProgramsPath::BeforeSystem)
        : programs_(path) {
        // Kept as a string of its own, since the setenv calls of the tests may invalidate the
        // pointer that getenv returned.
        const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
        oldDesktop_ = desktop != nullptr ? std::optional<std::string>(desktop) : std::nullopt;
        for (const char* name : {"gsettings", "dbus-send", "xfconf-query", "gdbus"}) {
            Fake(name, 0);
        }
    }
    ~WallpaperSetterTest() override {
        if (oldDesktop_) {
            setenv("XDG_CURRENT_DESKTOP", oldDesktop_->c_str(), 1);
        } else {
            // A variable that was unset before is removed again rather than left empty, because
            // programs can tell the two apart.
            unsetenv("XDG_CURRENT_DESKTOP");
        }
    }

    // A fake that records its call and exits with the status; `key` limits the status to
    // calls whose third argument (gsettings' key) is that.
    void Fake(const std::string& name, int status, const std::string& key = "") {
        // The log holds the program name, then each argument after a \037 byte, and a \036 byte at
        // the end of the call. Blanks, quotes and line breaks in an argument therefore survive,
        // which the multi-line KDE script needs. The call is written before the exit, so a failing
        // call is recorded too.
        const std::string log = programs_.File("calls.log");
        std::string script = "{ printf '%s' '" + name + "'; for a in \"$@\"; do printf '\\037%s' \"$a\"; done;"
                             " printf '\\036'; } >> '" + log + "'\n";
        if (name == "xfconf-query") {
            // In "xfconf-query -c xfce4-desktop -l" the third argument is -l; the calls that set a
            // property have -p there and print nothing.
            script += "if [ \"$3\" = \"-l\" ]; then printf '%s' '" + std::string(kXfceProperties) + "'; fi\n";
        }
        if (key.empty()) {
            script += "exit " + std::to_string(status);
        } else {
            // For "gsettings set schema key value" the shell's $3 is the key, so one step can fail
            // while the others succeed.
            script += "if [ \"$3\" = '" + key + "' ]; then exit " + std::to_string(status) + "; fi\nexit 0";
        }
        programs_.Add(name, script);
    }

    // Splits the log back into calls. Each call starts as one empty string that collects the
    // program name, and every \037 opens the next argument, so empty arguments are kept. If no
    // program ran there is no log file and the result is empty.
    std::vector<WallpaperCall> Calls() const {
        std::ifstream file(programs_.File("calls.log"), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::vector<WallpaperCall> calls;
        WallpaperCall call(1);
        for (char character : text) {
            if (character == '\036') {
                calls.push_back(call);
                call.assign(1, "");
            } else if (character == '\037') {
                call.emplace_back();
            } else {
                call.back() += character;
            }
        }
        return calls;
    }

    // Gives the result of SetDesktopWallpaper: 0 when the steps succeed, otherwise the status of
    // the step that failed, or -1 when no program could do the work.
    int32_t SetOn(const char* desktop, WallpaperPosition position, const std::string& path = kWallpaperPath) {
        setenv("XDG_CURRENT_DESKTOP", desktop, 1);
        return SetDesktopWallpaper(path, position);
    }

    test::FakePrograms programs_;
    // Empty when the variable was not set before the test.
    std::optional<std::string> oldDesktop_;
};

// The value must already be GVariant text, with its own quotes, since it is compared as the
// program receives it.
WallpaperCall Gsettings(const char* schema, const char* key, const std::string& value) {
    return {"gsettings", "set", schema, key, value};
}

// The order counts, because the lists are compared element by element: light picture, dark
// picture, then the option.
std::vector<WallpaperCall> GnomeCalls(const char* schema, const char* option) {
    return {Gsettings(schema, "picture-uri", kWallpaperUri),
            Gsettings(schema, "picture-uri-dark", kWallpaperUri),
            Gsettings(schema, "picture-options", option)};
}

// The script is compared as exact text, so a change to its indentation or line breaks in the
// tested code must be repeated here. The position shows up only as the FillMode number.
std::vector<WallpaperCall> KdeCalls(int fillMode) {
    const std::string script =
        "var all = desktops();\n"
        "for (var i = 0; i < all.length; i++) {\n"
        "    var desktop = all[i];\n"
        "    desktop.wallpaperPlugin = \"org.kde.image\";\n"
        "    desktop.currentConfigGroup = Array(\"Wallpaper\", \"org.kde.image\", \"General\");\n"
        "    desktop.writeConfig(\"Image\", \"file:///home/anna/Tarveny/Wallpaper/wall%201.png\");\n"
        "    desktop.writeConfig(\"FillMode\", " + std::to_string(fillMode) + ");\n"
        "}\n";
    return {{"dbus-send", "--session", "--print-reply", "--dest=org.kde.plasmashell", "/PlasmaShell",
             "org.kde.PlasmaShell.evaluateScript", "string:" + script}};
}

// One listing, then two calls for each last-image property found. The image-style path is not in
// the listing; it comes from replacing the last part of the last-image path.
std::vector<WallpaperCall> XfceCalls(const char* style) {
    const std::string hdmi = "/backdrop/screen0/monitorHDMI-1/workspace0/";
    const std::string dp = "/backdrop/screen0/monitorDP-2/workspace0/";
    return {{"xfconf-query", "-c", "xfce4-desktop", "-l"},
            {"xfconf-query", "-c", "xfce4-desktop", "-p", hdmi + "last-image", "-s", kWallpaperPath},
            {"xfconf-query", "-c", "xfce4-desktop", "-p", hdmi + "image-style", "-s", style},
            {"xfconf-query", "-c", "xfce4-desktop", "-p", dp + "last-image", "-s", kWallpaperPath},
            {"xfconf-query", "-c", "xfce4-desktop", "-p", dp + "image-style", "-s", style}};
}

// The call has no field for the position, which is why the three sway cases expect this same list.
const std::vector<WallpaperCall> kPortalCalls = {
    {"gdbus", "call", "--session", "--dest", "org.freedesktop.portal.Desktop", "--object-path",
     "/org/freedesktop/portal/desktop", "--method", "org.freedesktop.portal.Wallpaper.SetWallpaperURI",
     "''", kWallpaperUri, "{'show-preview': <false>, 'set-on': <'background'>}"}};

struct DesktopCase {
    const char* desktop;
    WallpaperPosition position;
    std::vector<WallpaperCall> calls;
};

// Besides the positions, the table covers how the desktop is recognised: "ubuntu:GNOME" matches by
// one entry of a colon-separated list, "mate" matches regardless of case, and "sway" has no steps
// of its own and falls back to the portal.
TEST_F(WallpaperSetterTest, EachDesktopGetsItsOwnStepsForEachPosition) {
    constexpr const char* gnome = "org.gnome.desktop.background";
    constexpr const char* cinnamon = "org.cinnamon.desktop.background";
    constexpr const char* mate = "org.mate.background";
    const DesktopCase cases[] = {
        {"GNOME", WallpaperPosition::Stretched, GnomeCalls(gnome, "'stretched'")},
        {"GNOME", WallpaperPosition::Tiled, GnomeCalls(gnome, "'wallpaper'")},
        {"GNOME", WallpaperPosition::Centered, GnomeCalls(gnome, "'centered'")},
        {"ubuntu:GNOME", WallpaperPosition::Tiled, GnomeCalls(gnome, "'wallpaper'")},
        {"X-Cinnamon", WallpaperPosition::Stretched, GnomeCalls(cinnamon, "'stretched'")},
        {"X-Cinnamon", WallpaperPosition::Tiled, GnomeCalls(cinnamon, "'wallpaper'")},
        {"X-Cinnamon", WallpaperPosition::Centered, GnomeCalls(cinnamon, "'centered'")},
        {"MATE", WallpaperPosition::Stretched,
         {Gsettings(mate, "picture-filename", "'/home/anna/Tarveny/Wallpaper/wall 1.png'"),
          Gsettings(mate, "picture-options", "'stretched'")}},
        {"mate", WallpaperPosition::Tiled,
         {Gsettings(mate, "picture-filename", "'/home/anna/Tarveny/Wallpaper/wall 1.png'"),
          Gsettings(mate, "picture-options", "'wallpaper'")}},
        {"MATE", WallpaperPosition::Centered,
         {Gsettings(mate, "picture-filename", "'/home/anna/Tarveny/Wallpaper/wall 1.png'"),
          Gsettings(mate, "picture-options", "'centered'")}},
        {"KDE", WallpaperPosition::Stretched, KdeCalls(0)},
        {"KDE", WallpaperPosition::Tiled, KdeCalls(3)},
        {"KDE", WallpaperPosition::Centered, KdeCalls(6)},
        {"XFCE", WallpaperPosition::Stretched, XfceCalls("3")},
        {"XFCE", WallpaperPosition::Tiled, XfceCalls("2")},
        {"XFCE", WallpaperPosition::Centered, XfceCalls("1")},
        {"sway", WallpaperPosition::Stretched, kPortalCalls},
        {"sway", WallpaperPosition::Tiled, kPortalCalls},
        {"sway", WallpaperPosition::Centered, kPortalCalls},
    };
    for (const DesktopCase& entry : cases) {
        SCOPED_TRACE(testing::Message() << entry.desktop << " " << static_cast<int>(entry.position));
        // Without this, each case would also see the calls of the cases before it.
        std::remove(programs_.File("calls.log").c_str());
        EXPECT_EQ(SetOn(entry.desktop, entry.position), 0);
        EXPECT_EQ(Calls(), entry.calls);
    }
}

TEST_F(WallpaperSetterTest, APathWithBlanksQuotesAndDollarsArrivesAsOneEscapedArgument) {
    const std::string path = "/tmp/it's \"my\" $(x) \\ wall.png";
    EXPECT_EQ(FileUri(path), "file:///tmp/it's%20%22my%22%20$(x)%20%5C%20wall.png");
    ASSERT_EQ(SetOn("MATE", WallpaperPosition::Centered, path), 0);
    ASSERT_FALSE(Calls().empty());
    // As a plain path, only the single quote and the backslash get a backslash; the double quotes,
    // blanks and dollar sign pass through unchanged, with no shell to expand $(x).
    EXPECT_EQ(Calls()[0].back(), "'/tmp/it\\'s \"my\" $(x) \\\\ wall.png'");
    std::remove(programs_.File("calls.log").c_str());
    ASSERT_EQ(SetOn("GNOME", WallpaperPosition::Centered, path), 0);
    // Two escapes follow each other here: the URI turns blanks, double quotes and backslashes into
    // %20, %22 and %5C but keeps the single quote, which the GVariant text then has to escape.
    EXPECT_EQ(Calls()[0].back(), "'file:///tmp/it\\'s%20%22my%22%20$(x)%20%5C%20wall.png'");
}

TEST(WallpaperLiteralTest, StringLiteralsEscapeTheirQuotes) {
    EXPECT_EQ(GVariantStringLiteral("a'b\\c\"d"), "'a\\'b\\\\c\"d'");
    EXPECT_EQ(JsonStringLiteral("a'b\\c\"d\n"), "\"a'b\\\\c\\\"d\\u000a\"");
}

TEST_F(WallpaperSetterTest, AFailingStepStopsTheRestAndGivesItsStatus) {
    Fake("gsettings", 3, "picture-uri");
    EXPECT_EQ(SetOn("GNOME", WallpaperPosition::Tiled), 3);
    ASSERT_EQ(Calls().size(), 1u);
    // Index 0 is the program name, so the key of a gsettings call is at index 3.
    EXPECT_EQ(Calls()[0][3], "picture-uri");
}

TEST_F(WallpaperSetterTest, AMissingDarkPictureKeyIsIgnored) {
    // Only the dark key's failure is forgiven: the result stays 0 and picture-options is still set
    // as the third call.
    Fake("gsettings", 1, "picture-uri-dark");
    EXPECT_EQ(SetOn("GNOME", WallpaperPosition::Tiled), 0);
    EXPECT_EQ(Calls().size(), 3u);
}

// With the system's programs still on the path, a real gdbus could step in once the fake one is
// removed; this fixture leaves only the fakes.
class PortalOnlyWallpaperTest : public WallpaperSetterTest {
protected:
    PortalOnlyWallpaperTest() : WallpaperSetterTest(test::FakeProgramsPath::Only) {}
};

TEST_F(PortalOnlyWallpaperTest, ADesktopWithoutGdbusCannotSetAWallpaper) {
    std::remove(programs_.File("gdbus").c_str());
    EXPECT_EQ(SetOn("sway", WallpaperPosition::Centered), -1);
}

}  // namespace
}  // namespace tarveny
