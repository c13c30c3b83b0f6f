/*
 * Tests the page that lists templates by category, applies, previews and deletes them, and
 * downloads those on offer. Tests lay template files into a temporary templates folder, start the
 * page, pick a category and then act on the list. Results are read from the document, the files on
 * disk, the prompts and the flags in AppState. Downloads run against fake online services, with
 * the page's timer ticked by hand and its background work waited for, so neither a network nor
 * real waiting for a timer is needed.
 */
#include "pages/choose_template_tab_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/coders/file_compression.h"
#include "core/files/file_bytes.h"
#include "core/files/path_names.h"
#include "core/files/program_folders.h"
#include "tests/support/event_wait.h"
#include "tests/editing/editing_page_fixture.h"
#include "tests/editing/fake_download_services.h"
#include "tests/support/ui_screenshots.h"
#include "ui/controls/link_label.h"
#include "ui/lists/name_list_ctrl.h"
#include "ui/lists/template_list_ctrl.h"
#include "ui/lists/thumb_item_base.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"

namespace tarveny {
namespace {

const std::string kDamaged = "Unable to use this template! The file seems to be damaged.";

// The page on a new show of the template "Family/Sea"; previews are recorded.
class ChooseTemplateTabDlgTest : public test::EditingPageTest {
protected:
    ChooseTemplateTabDlgTest() : page_(nullptr) {
        page_.SetMoviePreview([this](QWidget*, const std::string& movie) {
            previewed.push_back(movie);
            // Existence is noted during the call, because the page removes the movie once the
            // preview is over.
            movieExisted = std::filesystem::exists(movie);
        });
    }

    std::string Category(const std::string& name) const {
        const std::string folder = JoinPath(GetTemplatesFolder(), name);
        std::filesystem::create_directories(folder);
        return folder;
    }
    // Kept out of the constructor so that a test can place its files before the page first reads
    // the folders.
    void Start() {
        page_.EnsureInitialized();
        page_.OnActivate();
    }
    void ShowCategory(const std::string& name) {
        page_.GetCategoryList()->SelectByName(name);
        // The list is filled by a direct call, so that it matches the new category at once.
        page_.FillTemplateList(true);
    }
    // The names come in the list's own order, so comparisons also check the sorting.
    std::vector<std::string> Listed() const {
        std::vector<std::string> names;
        CTemplateListCtrl& list = *page_.GetTemplateList();
        for (int i = 0; i < list.GetCount(); ++i) {
            names.push_back(GetFileName(list.GetItem(i)->GetPath()));
        }
        return names;
    }
    void Click(const std::string& fileName) {
        CTemplateListCtrl& list = *page_.GetTemplateList();
        for (int i = 0; i < list.GetCount(); ++i) {
            if (GetFileName(list.GetItem(i)->GetPath()) == fileName) {
                list.SelectOnly(list.GetItem(i));
            }
        }
        // Selecting an item in code does not apply it, so this call stands in for the page's
        // reaction to the click. A name that is not listed leaves the selection as it was.
        page_.SelectTemplate(false);
    }

    std::vector<std::string> previewed;
    bool movieExisted = false;
    CChooseTemplateTabDlg page_;
};

// A preview picture without a template file stands for a template on offer, and it is listed under
// the .afc name it would get. Rose has both files and appears once. Broken.afc is listed although
// it cannot be loaded, while Custom.afc, written with type 4, does not fit this theme show and is
// left out.
TEST_F(ChooseTemplateTabDlgTest, ListsInstalledAndOfferedTemplatesOfTheShowsKind) {
    const std::string flowers = Category("Flowers");
    test::WriteTemplateFile(flowers + "/Rose.afc", test::ThemeSpec(2));
    std::ofstream(flowers + "/Rose.jpg") << "preview";
    std::ofstream(flowers + "/Lily.jpg") << "preview";
    std::ofstream(flowers + "/More.jpg") << "preview";
    std::ofstream(flowers + "/Broken.afc") << "not a template";
    test::WriteTemplateFile(flowers + "/Custom.afc", test::ThemeSpec(2), 4);
    const std::string more = Category("More Templates");
    test::WriteTemplateFile(more + "/Zinnia.afc", test::ThemeSpec(1));
    test::WriteTemplateFile(more + "/aster.afc", test::ThemeSpec(1));
    Start();
    // The page opens on the category of the show's own template, Family/Sea.
    EXPECT_EQ(page_.GetCategoryList()->GetSelectedName(), "Family");
    EXPECT_EQ(Listed(), std::vector<std::string>{"Sea.afc"});
    ShowCategory("Flowers");
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Broken.afc", "Lily.afc", "Rose.afc"}));
    ShowCategory("More Templates");
    // The order ignores case, since plain byte order would put "Zinnia" before "aster". More.afc
    // comes last, outside the alphabet, and its picture in Flowers was not listed there.
    EXPECT_EQ(Listed(), (std::vector<std::string>{"aster.afc", "Zinnia.afc", "More.afc"}));
}

TEST_F(ChooseTemplateTabDlgTest, TheCurrentTemplateIsNotReloadedAndAnotherKeepsThePhotos) {
    test::WriteTemplateFile(Category("Flowers") + "/Rose.afc", test::ThemeSpec(4));
    ASSERT_TRUE(document_->AddPhoto(WritePhoto("a.jpg"), false, 0xFFFFFF));
    Start();
    // Counted after the start, so that changes made by opening the page do not matter.
    const int32_t changes = document_->GetModificationCount();
    Click("Sea.afc");
    // Clicking the template in use must not load it again, which would count as a change and mark
    // the other pages stale.
    EXPECT_EQ(document_->GetModificationCount(), changes);
    EXPECT_FALSE(AppState::IsCollectPageStale());
    ShowCategory("Flowers");
    Click("Rose.afc");
    EXPECT_EQ(document_->GetTemplateName(), "Flowers/Rose");
    EXPECT_EQ(document_->GetPhotoCount(), 1);
    EXPECT_TRUE(AppState::IsCollectPageStale());
    EXPECT_TRUE(AppState::IsDecoratePageStale());
    EXPECT_EQ(page_.GetTemplateList()->GetFirstSelectedItem()->GetPath(),
              document_->GetTemplateFilePath());
}

// The file is listed like the others, and the damage shows when it is clicked. The show then keeps
// its old template, and the other pages need no refresh.
TEST_F(ChooseTemplateTabDlgTest, ADamagedTemplateSaysSoAndChangesNothing) {
    std::ofstream(Category("Flowers") + "/Broken.afc") << "not a template";
    Start();
    ShowCategory("Flowers");
    Click("Broken.afc");
    EXPECT_EQ(Prompts(), std::vector<std::string>{kDamaged});
    EXPECT_EQ(document_->GetTemplateName(), "Family/Sea");
    EXPECT_FALSE(AppState::IsCollectPageStale());
}

TEST_F(ChooseTemplateTabDlgTest, DefaultTemplatesCannotBeDeleted) {
    const std::string program = GetProgramFolder();
    test::WriteTemplateFile(JoinPath(program, "Other.afc"), test::ThemeSpec(1));
    // The category folder itself stays empty, so whatever is listed under Default does not come
    // from it.
    Category("Default");
    Start();
    ShowCategory("Default");
    ASSERT_FALSE(page_.GetTemplateList()->GetCount() == 0);
    page_.DeleteTemplate(page_.GetTemplateList()->GetItem(0));
    EXPECT_EQ(Prompts().back(), "You cannot delete default template");
    EXPECT_TRUE(std::filesystem::exists(JoinPath(program, "Other.afc")));
    ShowCategory("Family");
    // The same call does delete a template of an ordinary category, both from the disk and from
    // the list.
    page_.DeleteTemplate(page_.GetTemplateList()->GetItem(0));
    EXPECT_FALSE(std::filesystem::exists(JoinPath(GetTemplatesFolder(), "Family/Sea.afc")));
    EXPECT_EQ(page_.GetTemplateList()->GetCount(), 0);
}

TEST_F(ChooseTemplateTabDlgTest, ThePreviewPlaysTheExportedMovieAndRemovesIt) {
    Start();
    page_.PreviewTemplate(JoinPath(GetTemplatesFolder(), "Family/Sea.afc"), "Sea");
    // The movie is exported in the background, and the recorder is called before this wait ends.
    ASSERT_TRUE(test::WaitForBusyWork(page_));
    ASSERT_EQ(previewed.size(), 1u);
    EXPECT_TRUE(movieExisted);
    EXPECT_FALSE(std::filesystem::exists(previewed[0]));
    // With no template file there is nothing to export: the recorder is not called again, and one
    // message appears.
    page_.PreviewTemplate(JoinPath(GetTemplatesFolder(), "Family/Gone.afc"), "Gone");
    ASSERT_TRUE(test::WaitForBusyWork(page_));
    EXPECT_EQ(previewed.size(), 1u);
    EXPECT_EQ(Prompts(), std::vector<std::string>{"Failed to play this template!"});
}

// The offered template Lily, fetched with fake online services.
class TemplateDownloadTest : public ChooseTemplateTabDlgTest {
protected:
    // Prepares what the fake server sends: a real template, packed with CompressFile and read back
    // as bytes. A download therefore runs through the true unpacking and installing.
    TemplateDownloadTest() {
        SetOnlineServices(&services_);
        const std::string made = (environment_.Root() / "Lily.afc").string();
        test::WriteTemplateFile(made, test::ThemeSpec(2));
        const std::string packed = (environment_.Root() / "Lily.aft").string();
        EXPECT_TRUE(CompressFile(made, packed, kTemplateArchiveCapacity));
        const auto bytes = ReadFileBytes(packed);
        services_.payload.assign(bytes->begin(), bytes->end());
    }
    // The services object belongs to this class and is destroyed before the page in the base
    // class, so the global pointer is cleared first.
    ~TemplateDownloadTest() override { SetOnlineServices(nullptr); }

    // Offers Lily in the category and clicks it.
    std::string Offer(const std::string& category) {
        const std::string folder = Category(category);
        std::ofstream(folder + "/Lily.jpg") << "preview";
        Start();
        ShowCategory(category);
        // The path names the template file to be made, which does not exist yet.
        EXPECT_TRUE(page_.StartDownload(folder + "/Lily.afc"));
        // Timer 18 drives the download, one step a tick. The loop ends when the page stops the
        // timer, and the limit of ten keeps a stuck download from hanging the test.
        for (int tick = 0; tick < 10 && page_.HasTimer(18); ++tick) {
            page_.DeliverTimer(18);
        }
        EXPECT_TRUE(test::WaitForBusyWork(page_)) << "the install on the page's worker";
        return folder;
    }
    std::string Scratch() const { return JoinPath(GetScratchFolder(), "temp.aft"); }

    test::FakeDownloadServices services_;
};

TEST_F(TemplateDownloadTest, AnOfferedTemplateIsFetchedInstalledAndApplied) {
    const std::string folder = Offer("Flowers");
    // The request names the preview's file, Lily.jpg, while the received bytes are installed as
    // Lily.afc.
    EXPECT_EQ(services_.addresses, std::vector<std::string>{document_->GetDownloadBaseUrl() +
                                                            "/Templates/Flowers/Lily.jpg"});
    EXPECT_TRUE(std::filesystem::exists(folder + "/Lily.afc"));
    // The picture marked the template as on offer, so it goes once the template is installed. The
    // packed download in the scratch folder goes too.
    EXPECT_FALSE(std::filesystem::exists(folder + "/Lily.jpg"));
    EXPECT_FALSE(std::filesystem::exists(Scratch()));
    EXPECT_EQ(document_->GetTemplateName(), "Flowers/Lily");
    EXPECT_TRUE(AppState::IsReady());
    EXPECT_FALSE(page_.IsBusy());
    EXPECT_TRUE(Prompts().empty());
}

// The space in the category becomes %20, while the slashes between the parts stay as they are.
TEST_F(TemplateDownloadTest, AddressPartsArePercentEncoded) {
    Offer("More Templates");
    EXPECT_EQ(services_.addresses,
              std::vector<std::string>{document_->GetDownloadBaseUrl() +
                                       "/Templates/More%20Templates/Lily.jpg"});
}

TEST_F(TemplateDownloadTest, FailuresAreReportedAndInstallNothing) {
    const std::string connection =
        "Failed to download template file.\nPlease check that your internet connection is "
        "working.";
    // The cases fail at different stages. A server error with text is quoted, and one without text
    // gives the general connection message, as do a failed start and a failed transfer. In the
    // last case the transfer succeeds but the bytes cannot be unpacked, so the message speaks of
    // installing.
    const test::DownloadFailureCase cases[] = {
        {"server text", 0, "down", true, true, "",
         "Failed to download template file.\nServer error message: down"},
        {"no text", 0, "", true, true, "", connection},
        {"start", 2, "", false, true, "", connection},
        {"transfer", 2, "", true, false, "", connection},
        {"not packed", 2, "", true, true, "not zlib", "Failed to install template file."},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Set before Offer, which runs the whole download before it returns.
        services_.FailAs(test);
        const std::string folder = Offer("Flowers");
        ASSERT_FALSE(Prompts().empty());
        // Prompts pile up over the rounds, so the last one is compared.
        EXPECT_EQ(Prompts().back(), test.message);
        EXPECT_FALSE(std::filesystem::exists(folder + "/Lily.afc"));
        // The picture has to stay, since without it the template would no longer be on offer and
        // could not be tried again.
        EXPECT_TRUE(std::filesystem::exists(folder + "/Lily.jpg"));
        EXPECT_EQ(document_->GetTemplateName(), "Family/Sea");
        EXPECT_FALSE(AppState::IsOnlineWorkRunning());
        EXPECT_FALSE(page_.IsBusy());
    }
}

// The steps of Offer are repeated here because Offer would run the download to its end. One tick
// gets it going, then Cancel has to close the fetcher, stop the timer and clear the online work
// flag.
TEST_F(TemplateDownloadTest, CancelClosesTheFetcherAndInstallsNothing) {
    const std::string folder = Category("Flowers");
    std::ofstream(folder + "/Lily.jpg") << "preview";
    Start();
    ShowCategory("Flowers");
    ASSERT_TRUE(page_.StartDownload(folder + "/Lily.afc"));
    EXPECT_TRUE(AppState::IsOnlineWorkRunning());
    EXPECT_TRUE(AppState::IsReady()) << "the window can be closed";
    page_.DeliverTimer(18);
    page_.OnCommand(kBusyCancelButtonId, BN_CLICKED);
    EXPECT_EQ(services_.closes, 1);
    EXPECT_FALSE(page_.HasTimer(18));
    EXPECT_FALSE(AppState::IsOnlineWorkRunning());
    EXPECT_FALSE(std::filesystem::exists(folder + "/Lily.afc"));
    // The page is not on screen, where isVisible would be false in any case. isVisibleTo tells
    // whether the button itself is hidden within the page.
    EXPECT_FALSE(page_.GetDlgItem(kBusyCancelButtonId)->isVisibleTo(&page_));
}

TEST_F(ChooseTemplateTabDlgTest, ShowsCategoriesTemplatesAndTheSelection) {
    const std::string flowers = Category("Flowers");
    test::WriteTemplateFile(flowers + "/Rose.afc", test::ThemeSpec(2));
    std::ofstream(flowers + "/Lily.jpg") << "preview";
    test::WriteTemplateFile(Category("Family") + "/Beach_Day.afc", test::ThemeSpec(2));
    QWidget host;
    host.resize(900, 620);
    // Declared after its host, so it is destroyed first. Otherwise the host would delete a child
    // that lives on the stack.
    CChooseTemplateTabDlg page(&host);
    page.Create(&host);
    page.setGeometry(0, 0, 900, 620);
    page.Layout(0, 0, 900, 620);
    page.OnActivate();
    for (int i = 0; i < page.GetTemplateList()->GetCount(); ++i) {
        // The thumbnails are loaded directly, so that they are in the picture taken below.
        page.GetTemplateList()->GetItem(i)->Load();
    }
    const QImage image = test::ShowAndGrab(host, "choose-template-page-sample");
    const auto& label = dynamic_cast<CLinkLabel&>(*page.GetDlgItem(CChooseTemplateTabDlg::kSelectionLabelId));
    EXPECT_EQ(label.GetText(), "  Selected: Family - Sea");
    const QRect box = label.geometry();
    // Three pixels left of the label lies the frame drawn around it, which has its own colour.
    EXPECT_EQ(test::ColorAt(image, {box.left() - 3, box.center().y()}), 0xFBF8F3u);
    EXPECT_LT(page.GetCategoryList()->geometry().right(), page.GetTemplateList()->geometry().left());
    // Family holds Sea from the fixture and Beach_Day from this test.
    EXPECT_EQ(page.GetTemplateList()->GetCount(), 2);
}

// This fixture registers no online services, so the start is refused and the program stays ready.
TEST_F(ChooseTemplateTabDlgTest, WithoutOnlineServicesNoDownloadStarts) {
    Start();
    EXPECT_FALSE(page_.StartDownload(Category("Flowers") + "/Lily.afc"));
    EXPECT_TRUE(AppState::IsReady());
}

}  // namespace
}  // namespace tarveny
