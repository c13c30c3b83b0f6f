// Each desktop family sets its wallpaper with its own program. The steps of one desktop
// run in order; the first one that fails stops the rest, except the dark-style picture of
// GNOME, which older versions do not have.
#include "platform/desktop/desktop_wallpaper.h"

#include <QString>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/process.h"

namespace tarveny {
namespace {

enum class DesktopFamily { Gnome = 1, Cinnamon, Mate, Kde, Xfce, Other };

// One program start. RunSteps goes on to the next step after a failure when failureIgnored is set.
struct WallpaperStep {
    std::string program;
    std::vector<std::string> arguments;
    bool failureIgnored = false;
};

// The status stays -1 unless the program ran to a normal exit, so a program that did not start
// cannot pass for a success, which is 0.
struct StepOutcome {
    int32_t status = -1;
    std::string output;
};

// Maps one name, not the whole colon-separated list. Names without a setter here, such as
// "ubuntu", give Other, which CurrentDesktopFamily takes as a sign to try the next name.
DesktopFamily FamilyOfName(std::string_view name) {
    for (const char* gnome : {"gnome", "unity", "budgie", "pantheon"}) {
        if (EqualsNoCase(name, gnome)) {
            return DesktopFamily::Gnome;
        }
    }
    if (EqualsNoCase(name, "x-cinnamon") || EqualsNoCase(name, "cinnamon")) {
        return DesktopFamily::Cinnamon;
    }
    if (EqualsNoCase(name, "mate")) {
        return DesktopFamily::Mate;
    }
    if (EqualsNoCase(name, "kde")) {
        return DesktopFamily::Kde;
    }
    if (EqualsNoCase(name, "xfce")) {
        return DesktopFamily::Xfce;
    }
    return DesktopFamily::Other;
}

// The first name of XDG_CURRENT_DESKTOP that has a setter of its own ("ubuntu:GNOME").
DesktopFamily CurrentDesktopFamily() {
    // getenv gives null for an unset variable, and a string must not be built from null. The empty
    // text used instead has no names, so the loop is skipped and the result is Other.
    const char* value = std::getenv("XDG_CURRENT_DESKTOP");
    std::stringstream names(value != nullptr ? value : "");
    std::string name;
    while (std::getline(names, name, ':')) {
        const DesktopFamily family = FamilyOfName(name);
        if (family != DesktopFamily::Other) {
            return family;
        }
    }
    return DesktopFamily::Other;
}

// Runs one step to its end and reports how it went. RunSteps discards what the program prints; the
// Xfce listing captures it.
StepOutcome RunStep(const WallpaperStep& step, ProcessOutput output) {
    ProcessRequest request;
    request.program = step.program;
    request.arguments = step.arguments;
    request.wait = ProcessWait::KeepingUiAlive;
    request.output = output;
    const ProcessResult result = RunProcess(request);
    StepOutcome outcome;
    // An exit code means something only after a normal exit; otherwise the outcome keeps -1 and no
    // output.
    if (result.started && result.exitedNormally) {
        outcome.status = result.exitCode;
        outcome.output = result.standardOutput;
    }
    return outcome;
}

// Returns the first status that is not 0 and not ignored. An empty list gives 0, so a caller for
// whom "nothing to do" is a failure has to check that itself, as SetXfceWallpaper does.
int32_t RunSteps(const std::vector<WallpaperStep>& steps) {
    for (const WallpaperStep& step : steps) {
        const int32_t status = RunStep(step, ProcessOutput::Discard).status;
        if (status != 0 && !step.failureIgnored) {
            return status;
        }
    }
    return 0;
}

// The picture-options word for GNOME, Cinnamon and MATE; a tiled picture is called "wallpaper"
// there. Centered leaves the switch for the last return, which thus also serves as the fallback.
const char* GnomeOption(WallpaperPosition position) {
    switch (position) {
        case WallpaperPosition::Stretched:
            return "stretched";
        case WallpaperPosition::Tiled:
            return "wallpaper";
        case WallpaperPosition::Centered:
            break;
    }
    return "centered";
}

// gsettings parses the value as GVariant text, so the quotes belong to the argument itself:
// centered is passed as 'centered'.
WallpaperStep GsettingsStep(const char* schema, const char* key, std::string_view value) {
    return {"gsettings", {"set", schema, key, GVariantStringLiteral(value)}};
}

// Also serves Cinnamon, whose keys have the same names under another schema. The light picture
// goes first, so if it cannot be set, the position is left alone too.
std::vector<WallpaperStep> GnomeSteps(const char* schema, const std::string& path,
                                      WallpaperPosition position) {
    const std::string uri = FileUri(path);
    WallpaperStep dark = GsettingsStep(schema, "picture-uri-dark", uri);
    dark.failureIgnored = true;
    return {GsettingsStep(schema, "picture-uri", uri), dark,
            GsettingsStep(schema, "picture-options", GnomeOption(position))};
}

std::vector<WallpaperStep> MateSteps(const std::string& path, WallpaperPosition position) {
    return {GsettingsStep("org.mate.background", "picture-filename", path),
            GsettingsStep("org.mate.background", "picture-options", GnomeOption(position))};
}

// The number goes unchanged into the script of KdeSteps: Tiled ends up as writeConfig("FillMode",
// 3).
int32_t KdeFillMode(WallpaperPosition position) {
    switch (position) {
        case WallpaperPosition::Stretched:
            return 0;
        case WallpaperPosition::Tiled:
            return 3;
        case WallpaperPosition::Centered:
            break;
    }
    return 6;
}

// Builds a script that Plasma runs, looping over its desktops so that each one gets the picture.
// The config group has to be chosen before the writeConfig calls, which write into the current
// group. The URI goes in as a quoted literal, so that no character of it can end the string early.
std::vector<WallpaperStep> KdeSteps(const std::string& path, WallpaperPosition position) {
    const std::string script =
        "var all = desktops();\n"
        "for (var i = 0; i < all.length; i++) {\n"
        "    var desktop = all[i];\n"
        "    desktop.wallpaperPlugin = \"org.kde.image\";\n"
        "    desktop.currentConfigGroup = Array(\"Wallpaper\", \"org.kde.image\", \"General\");\n"
        "    desktop.writeConfig(\"Image\", " + JsonStringLiteral(FileUri(path)) + ");\n"
        "    desktop.writeConfig(\"FillMode\", " + std::to_string(KdeFillMode(position)) + ");\n"
        "}\n";
    // With --print-reply dbus-send waits for the answer, so an error from the shell shows in the
    // exit status. The "string:" prefix gives the argument's D-Bus type.
    return {{"dbus-send",
             {"--session", "--print-reply", "--dest=org.kde.plasmashell", "/PlasmaShell",
              "org.kde.PlasmaShell.evaluateScript", "string:" + script}}};
}

// Passed to xfconf-query as decimal text: Tiled sets image-style to "2".
int32_t XfceStyle(WallpaperPosition position) {
    switch (position) {
        case WallpaperPosition::Stretched:
            return 3;
        case WallpaperPosition::Tiled:
            return 2;
        case WallpaperPosition::Centered:
            break;
    }
    return 1;
}

// Every monitor and workspace has its own "…/last-image" property; its "…/image-style"
// sibling says how the picture is placed.
int32_t SetXfceWallpaper(const std::string& path, WallpaperPosition position) {
    const WallpaperStep list{"xfconf-query", {"-c", "xfce4-desktop", "-l"}};
    const StepOutcome listed = RunStep(list, ProcessOutput::Capture);
    if (listed.status != 0) {
        return listed.status;
    }
    constexpr std::string_view kLastImage = "last-image";
    std::vector<WallpaperStep> steps;
    std::stringstream properties(listed.output);
    std::string property;
    while (std::getline(properties, property)) {
        // The slash is part of the match, so a property whose last part merely ends in
        // "last-image" is passed over.
        if (!property.ends_with("/" + std::string(kLastImage))) {
            continue;
        }
        // Cuts the 10 characters of "last-image" and keeps the slash: "/a/b/last-image" becomes
        // "/a/b/image-style".
        const std::string style =
            property.substr(0, property.size() - kLastImage.size()) + "image-style";
        steps.push_back({"xfconf-query", {"-c", "xfce4-desktop", "-p", property, "-s", path}});
        steps.push_back({"xfconf-query",
                         {"-c", "xfce4-desktop", "-p", style, "-s", std::to_string(XfceStyle(position))}});
    }
    // Without a matching property nothing would be set, yet RunSteps would return 0 for the empty
    // list; -1 reports the failure.
    return steps.empty() ? -1 : RunSteps(steps);
}

// gdbus parses the method's arguments as GVariant text, hence the quoted URI; the angle brackets
// wrap the option values as variants.
std::vector<WallpaperStep> PortalSteps(const std::string& path) {
    return {{"gdbus",
             {"call", "--session", "--dest", "org.freedesktop.portal.Desktop", "--object-path",
              "/org/freedesktop/portal/desktop", "--method",
              "org.freedesktop.portal.Wallpaper.SetWallpaperURI", "''",
              GVariantStringLiteral(FileUri(path)),
              "{'show-preview': <false>, 'set-on': <'background'>}"}}};
}

}  // namespace

// Turns it's into 'it\'s'. The backslash is escaped as well, since one at the end of the text
// would otherwise escape the closing quote.
std::string GVariantStringLiteral(std::string_view text) {
    std::string literal = "'";
    for (char character : text) {
        if (character == '\'' || character == '\\') {
            literal += '\\';
        }
        literal += character;
    }
    return literal + "'";
}

std::string JsonStringLiteral(std::string_view text) {
    std::string literal = "\"";
    for (char character : text) {
        // Where char is signed, the bytes of non-ASCII UTF-8 text are negative and would pass the
        // test for control characters below 0x20. As unsigned they stay 0x80 or more and are
        // copied as they are.
        const auto byte = static_cast<unsigned char>(character);
        if (character == '"' || character == '\\') {
            literal += '\\';
            literal += character;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            literal += escaped;
        } else {
            literal += character;
        }
    }
    return literal + "\"";
}

std::string FileUri(const std::string& path) {
    return QUrl::fromLocalFile(QString::fromStdString(path)).toString(QUrl::FullyEncoded).toStdString();
}

// The environment is read again on each call. Xfce has a function of its own because its steps
// depend on what a first program lists; the other families have fixed lists.
int32_t SetDesktopWallpaper(const std::string& path, WallpaperPosition position) {
    switch (CurrentDesktopFamily()) {
        case DesktopFamily::Gnome:
            return RunSteps(GnomeSteps("org.gnome.desktop.background", path, position));
        case DesktopFamily::Cinnamon:
            return RunSteps(GnomeSteps("org.cinnamon.desktop.background", path, position));
        case DesktopFamily::Mate:
            return RunSteps(MateSteps(path, position));
        case DesktopFamily::Kde:
            return RunSteps(KdeSteps(path, position));
        case DesktopFamily::Xfce:
            return SetXfceWallpaper(path, position);
        case DesktopFamily::Other:
            break;
    }
    return RunSteps(PortalSteps(path));
}

}  // namespace tarveny
