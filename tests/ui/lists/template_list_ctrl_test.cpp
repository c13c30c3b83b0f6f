/*
 * Drives a template list with real template files and simulated mouse clicks. The fixture writes
 * each template with a preview picture, scrambles it into the temp folder and hands the path to
 * the list. Tests that expect a zone to react call LoadAll after Fill, because an item ignores the
 * mouse until it has loaded. What the list asks of its page comes back as text in the page's
 * calls, in order, while tips, sorting and the mark are read from the list itself.
 */
#include "ui/lists/template_list_ctrl.h"

#include <gtest/gtest.h>

#include "core/coders/file_scrambler.h"
#include "show/template/quintaloe_template.h"
#include "tests/support/temp_folder.h"
#include "tests/support/ui_screenshots.h"
#include "tests/support/ui_service_fakes.h"
#include "tests/ui/lists/send_mouse.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/lists/template_thumb_item.h"
#include "ui/mfc/cdialog.h"

namespace tarveny {
namespace {

// Serves the list twice over, as its dialog and as its page services, so one object receives the
// calls and also says which template is current.
class TemplatePage final : public CAppDialog, public test::RecordingPageServices {
public:
    TemplatePage() : CAppDialog(kDialogBuiltInCode, nullptr) {}
};

class TemplateListCtrlTest : public test::TempFolderTest {
protected:
    // The list is given pointers to page_, so page_ is declared first: it is built before the list
    // and destroyed after it.
    TemplateListCtrlTest() : list_(&page_, &page_) { list_.setGeometry(0, 0, 460, 420); }

    // Saves the template plain as .aft, scrambles that into .afc and returns the .afc path. Tests
    // with two templates pass different seeds to keep their ids apart.
    std::string WriteTemplate(const std::string& name, uint32_t seed) {
        QuintaloeTemplate made(nullptr);
        made.SetIdSeed(seed);
        made.SetName(name);
        made.GetPreviewPicture().CreateBlank(90, 60);
        const std::string plain = temp_.File(name + ".aft");
        const std::string path = temp_.File(name + ".afc");
        EXPECT_TRUE(made.SaveToFile(plain));
        EXPECT_TRUE(ScrambleFile(plain, path));
        return path;
    }
    void Fill(const std::vector<std::string>& paths) {
        ThumbListUpdate update(list_);
        for (const std::string& path : paths) {
            list_.AddTemplate(path, false, false);
        }
    }
    void LoadAll() {
        for (int i = 0; i < list_.GetCount(); ++i) {
            list_.GetItem(i)->Load();
        }
    }
    QPoint Centre(const PixelRect& rect) const { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

    TemplatePage page_;
    CTemplateListCtrl list_;
};

// The name is what sets this item apart: in the next test a click on the same icon of a template
// called Summer does start a preview.
TEST_F(TemplateListCtrlTest, MoreNeverPlays) {
    Fill({WriteTemplate("More", 1)});
    LoadAll();
    const QPoint play = Centre(list_.PlayIcon(0));
    EXPECT_NE(list_.TipKindAt({play.x(), play.y()}), TemplateTip::Play);
    test::SendClick(list_, Centre(list_.PlayIcon(0)));
    EXPECT_TRUE(page_.calls.empty());
}

TEST_F(TemplateListCtrlTest, ZonesPlayDeleteAndChoose) {
    Fill({WriteTemplate("Spring", 1), WriteTemplate("Summer", 2)});
    LoadAll();
    test::SendClick(list_, Centre(list_.PlayIcon(1)));
    // The deletion only reaches the page as a call. Item 1 keeps its place, so the next click
    // still finds Summer.
    test::SendClick(list_, Centre(list_.DeleteIcon(0)));
    const PixelRect cell = list_.CellRect(1);
    // 40 pixels in from the corner is clear of the play and delete icons, so the click chooses the
    // template.
    test::SendClick(list_, QPoint(cell.left + 40, cell.top + 40));
    EXPECT_EQ(page_.calls, (std::vector<std::string>{"PreviewTemplate " + temp_.File("Summer.afc") + " Summer",
                                                     "DeleteTemplate", "SelectTemplate"}));
    EXPECT_TRUE(list_.IsSelected(1));
    EXPECT_FALSE(list_.IsSelected(0));
}

TEST_F(TemplateListCtrlTest, AnItemStillLoadingIgnoresClicks) {
    Fill({WriteTemplate("Spring", 1)});
    const PixelRect cell = list_.CellRect(0);
    test::SendClick(list_, QPoint(cell.left + 40, cell.top + 40));
    EXPECT_TRUE(page_.calls.empty());
}

TEST_F(TemplateListCtrlTest, TipsFollowTheZone) {
    Fill({WriteTemplate("Spring", 1)});
    LoadAll();
    const PixelRect cell = list_.CellRect(0);
    PixelRect zone;
    EXPECT_EQ(list_.TipAt({cell.left + 30, cell.top + 30}, &zone), "Click to use this template");
    EXPECT_TRUE(zone.Contains({cell.left + 35, cell.top + 30})) << "the same zone keeps its tip";
    const QPoint play = Centre(list_.PlayIcon(0));
    EXPECT_EQ(list_.TipAt({play.x(), play.y()}, &zone), "Play this template");
    EXPECT_EQ(zone, list_.PlayIcon(0));
    EXPECT_EQ(TemplateTipText(1), "Play this template");
    EXPECT_EQ(TemplateTipText(5), "Click to preview this template");
}

TEST_F(TemplateListCtrlTest, SortByNameIgnoresCaseAndKeepsEqualNamesInOrder) {
    // The files need not exist, as sorting goes by the paths. A.afc goes in before a.afc and has
    // to stay ahead of it; a sort that minded case would put C.afc before a.afc.
    Fill({temp_.File("b.afc"), temp_.File("A.afc"), temp_.File("C.afc"), temp_.File("a.afc")});
    list_.SortByName();
    std::vector<std::string> names;
    for (int i = 0; i < list_.GetCount(); ++i) {
        names.push_back(std::filesystem::path(list_.GetItem(i)->GetPath()).filename().string());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"A.afc", "a.afc", "b.afc", "C.afc"}));
}

TEST_F(TemplateListCtrlTest, TheShowsTemplateIsMarkedWhateverIsSelected) {
    Fill({WriteTemplate("Spring", 1), WriteTemplate("Summer", 2)});
    LoadAll();
    // Selecting the other item shows that the mark follows the page's current template id and not
    // the selection.
    list_.SetSelected(0, true);
    // Read after LoadAll, and from a template with a seed of its own: if both ids were equal, the
    // plain cell would be marked as well.
    page_.currentTemplateId = dynamic_cast<CTemplateThumbItem*>(list_.GetItem(1))->GetInfo().templateId;
    ASSERT_FALSE(page_.currentTemplateId.empty());
    const QImage image = list_.grab().toImage();
    const PixelRect marked = list_.CellRect(1);
    const PixelRect plain = list_.CellRect(0);
    // The mark lies outside the cell, so the probe sits 5 pixels to the left of it.
    EXPECT_EQ(test::ColorAt(image, QPoint(marked.left - 5, marked.top + 5)), 0x3232FFu);
    EXPECT_NE(test::ColorAt(image, QPoint(plain.left - 5, plain.top + 5)), 0x3232FFu);
}

}  // namespace
}  // namespace tarveny
