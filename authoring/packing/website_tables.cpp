/*
 * Holds the site's structure as constant data: sections refer to arrays of groups, and groups
 * refer to one of two shared layouts. The page code reads titles, page names, page sizes and
 * display flags from here, so a change to a row changes the built pages without touching that
 * code. Everything has static storage, which keeps the spans and layout pointers valid for the
 * whole run.
 */
#include "authoring/packing/website_tables.h"

#include <array>

namespace tarveny {
namespace {

constexpr WebGroupLayout kTemplateLayout{"380", "200", "80", "255", 100, 70};
constexpr WebGroupLayout kOtherLayout{"300", "150", "40", "245", 40, 30};

constexpr std::array<WebGroup, 1> kThemeGroups{{
    {"Templates", WebGroupKind::Theme, "Templates-DownloadMore", "aft", "themetemplate.html", "thm_", 5, true, true,
     &kTemplateLayout},
}};

// The array size must match the rows. Too few rows still compile and leave a zeroed group, with 0
// items per page as a divisor and a null layout.
constexpr std::array<WebGroup, 7> kAccessoryGroups{{
    {"Background", WebGroupKind::Accessory, "Accessories-DownloadMore/Backgrounds", "qvc", "background.html", "bgr_",
     10, true, true, &kOtherLayout},
    {"Photo Frame", WebGroupKind::Accessory, "Accessories-DownloadMore/Frames", "qvc", "frame.html", "frm_", 10, false,
     true, &kOtherLayout},
    {"Button Set", WebGroupKind::Accessory, "Accessories-DownloadMore/Buttons", "qvc", "buttons.html", "btn_", 10,
     false, true, &kOtherLayout},
    {"Layouts", WebGroupKind::Accessory, "Accessories-DownloadMore/Layouts", "qvc", "layout.html", "lyt_", 10, false,
     true, &kOtherLayout},
    {"Fonts", WebGroupKind::Accessory, "Accessories-DownloadMore/Fonts", "qvc", "font.html", "font_", 10, false, true,
     &kOtherLayout},
    {"Credit", WebGroupKind::Accessory, "Accessories-DownloadMore/Credits", "qvc", "credit.html", "credit_", 10, true,
     false, &kOtherLayout},
    {"Intro", WebGroupKind::Accessory, "Accessories-DownloadMore/Intros", "qvc", "intro.html", "intro_", 10, true,
     false, &kOtherLayout},
}};

// The first three groups share folder, extension and thumbnail prefix, so their kind is what tells
// their content apart. Page names must differ between groups, since the paged files are written
// into one build folder.
constexpr std::array<WebGroup, 4> kClipMusicGroups{{
    {"ClipArt", WebGroupKind::Clip, "ClipArt-DownloadMore", "qvc", "clip.html", "clp_", 10, true, true, &kOtherLayout},
    {"Sound", WebGroupKind::Sound, "ClipArt-DownloadMore", "qvc", "sound.html", "clp_", 10, true, false,
     &kOtherLayout},
    {"Speech Bubble", WebGroupKind::SpeechBubble, "ClipArt-DownloadMore", "qvc", "speechbubble.html", "clp_", 10,
     false, true, &kOtherLayout},
    {"Music", WebGroupKind::Music, "Music-DownloadMore", "ap3", "music.html", "mus_", 10, true, false, &kOtherLayout},
}};

// The order here is the build order. A section may share its page name with a group, as
// themetemplate.html does, because the group's files carry a "_p" suffix.
constexpr std::array<WebSection, 3> kSections{{
    {"themetemplate.html", kThemeGroups, 1},
    {"customtemplate.html", kAccessoryGroups, 3},
    {"clipmusic.html", kClipMusicGroups, 2},
}};

}  // namespace

std::span<const WebSection> WebSections() { return kSections; }

}  // namespace tarveny
