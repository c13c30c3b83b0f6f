/*
 * Checks, without network or disk, how content addresses are judged: which page belongs to a
 * download kind, which addresses name content files, what a followed link should lead to, and
 * where a file is installed. Nearly every test walks a table of inputs and expected results, and
 * SCOPED_TRACE names the row that failed. The last two tests belong together: one lists addresses
 * that map to an install target, the other lists addresses that must give none.
 */
#include "online/content_address.h"

#include <gtest/gtest.h>

namespace tarveny {
namespace {

const char kContentSite[] = "https://tarveny.example";

// Kinds 0, 1 and 2 share one page, and kind 3 is a script at the site root instead of a page under
// downloadmore. A number outside 0 to 4, on either side, gives an empty address and not a default
// page.
TEST(ContentAddressTest, EachDownloadKindOpensItsPage) {
    struct KindCase {
        int kind;
        const char* address;
    };
    const KindCase cases[] = {
        {0, "https://tarveny.example/downloadmore/clipmusic.html"},
        {1, "https://tarveny.example/downloadmore/clipmusic.html"},
        {2, "https://tarveny.example/downloadmore/clipmusic.html"},
        {3, "https://tarveny.example/musics.pl"},
        {4, "https://tarveny.example/downloadmore/themetemplate.html"},
        {5, ""},
        {-1, ""},
    };
    for (const KindCase& test : cases) {
        SCOPED_TRACE(test.kind);
        EXPECT_EQ(DownloadPageAddress(kContentSite, test.kind), test.address);
    }
}

TEST(ContentAddressTest, ContentFilesAreKnownByExtensionInAnyCase) {
    EXPECT_TRUE(IsContentFileAddress("http://h/Component/Templates-DownloadMore/x.AFT"));
    // The query and fragment are cut off before the extension is read, so this counts as .qvc.
    EXPECT_TRUE(IsContentFileAddress("http://h/a/b.qvc?v=2#top"));
    EXPECT_TRUE(IsContentFileAddress("http://h/a/song.Ap3"));
    EXPECT_FALSE(IsContentFileAddress("http://h/missing.html"));
    // The path ends in "page"; an extension inside the query does not count.
    EXPECT_FALSE(IsContentFileAddress("http://h/page?file=x.aft"));
    // There is no path here, so the ending of the host name must not be taken for a file
    // extension.
    EXPECT_FALSE(IsContentFileAddress("http://h.aft"));
}

TEST(ContentAddressTest, LinksAreShownDownloadedHandedOutOrIgnored) {
    const std::vector<std::string> localPages = {"/opt/cd/loadingHTML.html",
                                                 "/opt/cd//error.html"};
    struct LinkCase {
        const char* address;
        ContentLinkAction action;
    };
    // For http and https the extension decides between Download and Browse. A file address is
    // browsed when its path is one of localPages and is ignored otherwise; the second one repeats
    // the double slash just as the list has it. Script, data, relative and empty addresses are
    // ignored, while mailto and ftp are handed outside. Mixed-case schemes must give the same
    // result as lower-case ones.
    const LinkCase cases[] = {
        {"https://tarveny.example/downloadmore/clip.html", ContentLinkAction::Browse},
        {"HTTP://tarveny.example/", ContentLinkAction::Browse},
        {"http://h/Component/Templates-DownloadMore/Flowers/Lily.aft", ContentLinkAction::Download},
        {"https://h/x.QVC", ContentLinkAction::Download},
        {"file:///opt/cd/loadingHTML.html", ContentLinkAction::Browse},
        {"file:///opt/cd//error.html", ContentLinkAction::Browse},
        {"file:///etc/passwd", ContentLinkAction::Ignore},
        {"javascript:alert(1)", ContentLinkAction::Ignore},
        {"JavaScript:alert(1)", ContentLinkAction::Ignore},
        {"data:text/html,x", ContentLinkAction::Ignore},
        {"relative/page.html", ContentLinkAction::Ignore},
        {"", ContentLinkAction::Ignore},
        {"mailto:help@tarveny.example", ContentLinkAction::OpenOutside},
        {"ftp://h/file", ContentLinkAction::OpenOutside},
    };
    for (const LinkCase& test : cases) {
        SCOPED_TRACE(test.address);
        EXPECT_EQ(ClassifyContentLink(test.address, localPages), test.action);
    }
}

TEST(ContentAddressTest, ContentFilesInstallBelowTheirProgramFolder) {
    struct InstallCase {
        const char* address;
        ContentKind kind;
        const char* relativePath;
        const char* name;
    };
    // The word before "-DownloadMore" picks the kind and the top folder, and the extension changes
    // with it: .aft to .afc, .qvc to .kvc, .ap3 to .ac3. Escapes are decoded within a path part,
    // so a decoded separator never makes a new folder. "Cat%2F..%2F..%2Fetc" decodes to
    // "Cat/../../etc", whose seven slashes and dots become seven underscores.
    const InstallCase cases[] = {
        {"https://h/Component/Templates-DownloadMore/Flowers/Lily.aft", ContentKind::Template,
         "Templates/Flowers/Lily.afc", "Lily"},
        {"https://h/Component/ClipArt-DownloadMore/Farm_Animals/Big_Cow.QVC?x=1",
         ContentKind::ClipArt, "ClipArt/Farm_Animals/Big_Cow.kvc", "Big_Cow"},
        {"https://h/Component/Accessories-DownloadMore/Backgrounds/Sky/Clouds.qvc",
         ContentKind::Accessory, "Accessories/Backgrounds/Sky/Clouds.kvc", "Clouds"},
        {"https://h/Component/Music-DownloadMore/Jazz/Blue%20Night.ap3", ContentKind::Music,
         "Music/Jazz/Blue Night.ac3", "Blue Night"},
        {"https://h/Component/Templates-DownloadMore/Cat%2F..%2F..%2Fetc/x.aft",
         ContentKind::Template, "Templates/Cat_______etc/x.afc", "x"},
        {"https://h/Component/Templates-DownloadMore/a%5C..%5Cb.aft", ContentKind::Template,
         "Templates/a____b.afc", "a____b"},
    };
    for (const InstallCase& test : cases) {
        SCOPED_TRACE(test.address);
        const std::optional<ContentInstallTarget> target = MapContentInstallPath(test.address);
        // Stops the whole test here, since the lines below dereference the optional.
        ASSERT_TRUE(target.has_value());
        EXPECT_EQ(target->kind, test.kind);
        EXPECT_EQ(target->relativePath, test.relativePath);
        EXPECT_EQ(target->name, test.name);
    }
}

TEST(ContentAddressTest, AddressesThatCannotInstallGiveNone) {
    // In order: parent folders written plainly, as a file name and as an escaped folder;
    // extensions that do not fit their kind; an unknown folder; no file at all; three folders
    // deep, where the mapping test goes to two at most; a name that is blank once decoded; and an
    // empty address. A part that decodes to just ".." is refused, unlike dots inside a longer
    // part, which turn into underscores.
    const char* const addresses[] = {
        "https://h/Component/Templates-DownloadMore/../x.aft",
        "https://h/Component/Templates-DownloadMore/Cat/%2E%2E.aft",
        "https://h/Component/Templates-DownloadMore/%2E%2E/x.aft",
        "https://h/Component/Templates-DownloadMore/Cat/Clip.qvc",
        "https://h/Component/Music-DownloadMore/Jazz/Song.mp3",
        "https://h/Component/Elsewhere/Cat/Lily.aft",
        "https://h/Component/Templates-DownloadMore",
        "https://h/Component/Templates-DownloadMore/a/b/c/d.aft",
        "https://h/Component/Templates-DownloadMore/Cat/%20%20.aft",
        "",
    };
    for (const char* address : addresses) {
        SCOPED_TRACE(address);
        EXPECT_FALSE(MapContentInstallPath(address).has_value());
    }
}

}  // namespace
}  // namespace tarveny
