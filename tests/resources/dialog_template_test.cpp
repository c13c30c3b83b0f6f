/*
 * Checks the built-in dialog templates as data, without opening a dialog. The first test walks
 * AllDialogTemplates() and holds each template to the rules a layout needs: unique ids, controls
 * with a real size, and controls within the dialog. The others check the steps from a template to
 * the screen: units to pixels, control class to window class name, and font name to installed
 * font.
 */
#include "resources/dialogs/dialog_template.h"

#include <QFont>
#include <QFontInfo>
#include <QString>

#include <set>

#include "platform/imaging/imaging_service.h"

namespace tarveny {
namespace {

TEST(DialogTemplateTest, EveryTemplateHasUniqueIdsAndControlsInsideItsBounds) {
    std::set<int32_t> dialogIds;
    for (const DialogTemplate* dialog : AllDialogTemplates()) {
        SCOPED_TRACE(dialog->id);
        // insert() reports false in second when the id was already there, so one call both records
        // the id and finds the repeat.
        EXPECT_TRUE(dialogIds.insert(dialog->id).second) << "dialog id used twice";
        // Compares addresses: the lookup must give the very template the list holds, not another
        // one with the same id.
        EXPECT_EQ(FindDialogTemplate(dialog->id), dialog);
        // Made anew for each dialog, so two dialogs may use the same control id; only a repeat
        // within one dialog fails.
        std::set<int32_t> controlIds;
        for (const ControlTemplate& control : dialog->controls) {
            SCOPED_TRACE(control.id);
            EXPECT_TRUE(controlIds.insert(control.id).second) << "control id used twice";
            EXPECT_GT(control.rect.width, 0);
            EXPECT_GT(control.rect.height, 0);
            EXPECT_GE(control.rect.x, 0);
            EXPECT_GE(control.rect.y, 0);
            // Touching the edge is allowed: at x 200 with width 100, a control just fits a dialog
            // 300 wide. Sizes and positions are both in the template's own units here, so no
            // conversion is needed.
            EXPECT_LE(control.rect.x + control.rect.width, dialog->width);
            EXPECT_LE(control.rect.y + control.rect.height, dialog->height);
        }
    }
    // The exact set of ids, so a template added or removed must be entered here too. Both sides
    // are sorted sets, so the order of writing does not matter.
    EXPECT_EQ(dialogIds, (std::set<int32_t>{100, 102, 130, 133, 140, 158, 165, 166, 170, 171,
                                            174, 275, 277, 304, 318, 320, 353, 354, 378, 381,
                                            382, 389, 391, 392, 433, 434, 650, 653, 676, 677,
                                            659, 666, 668, 669, 674,
                                            678, 726, 729, 735, 749, 752, 762, 763, 767, 771,
                                            287, 288, 351, 352, 3510,
                                            // The online account's dialogs.
                                            256, 257, 259,
                                            // The upload dialog.
                                            390,
                                            // The e-card page.
                                            155,
                                            // The content download page.
                                            173,
                                            742, 743, 199,
                                            345, 424,
                                            // The e-card address book.
                                            267,
                                            376,
                                            198}));
}

TEST(DialogTemplateTest, ClientRectangleIsTheTemplateSizeInPixels) {
    // Comic Sans MS 9: 6 × 14 pixels per four horizontal and eight vertical units.
    EXPECT_EQ(GetDialogClientRect(158), (PixelRect{0, 0, 450, 228}));
    // MS Sans Serif 8: 6 × 13.
    EXPECT_EQ(GetDialogClientRect(729), (PixelRect{0, 0, 230, 151}));
    // Another module name gives an empty rectangle even for an id that exists, and so does an
    // unknown id; neither is an error.
    EXPECT_TRUE(GetDialogClientRect(158, "other.dll").IsEmpty());
    EXPECT_TRUE(GetDialogClientRect(4242).IsEmpty());
}

TEST(DialogTemplateTest, ControlClassesHaveTheWindowClassNames) {
    // EXPECT_STREQ compares the letters; EXPECT_EQ on two char pointers would compare addresses.
    EXPECT_STREQ(ControlClassName(ControlClass::Button), "BUTTON");
    EXPECT_STREQ(ControlClassName(ControlClass::Edit), "EDIT");
    EXPECT_STREQ(ControlClassName(ControlClass::Static), "STATIC");
    EXPECT_STREQ(ControlClassName(ControlClass::ListBox), "LISTBOX");
    EXPECT_STREQ(ControlClassName(ControlClass::ComboBox), "COMBOBOX");
}

TEST(DialogTemplateTest, TemplateFontsResolveToTheirStandIns) {
    // Stays alive until the end of the test, around the font lookups below.
    ImagingSession imaging;
    ASSERT_TRUE(imaging.IsStarted());
    const std::pair<const char*, const char*> standIns[] = {
        {"Comic Sans MS", "Comic Neue"}, {"MS Sans Serif", "DejaVu Sans"}, {"Verdana", "DejaVu Sans"}};
    for (const auto& [windowsName, installed] : standIns) {
        const QFontInfo info(QFont(QString::fromLatin1(windowsName), 9));
        EXPECT_EQ(info.family().toStdString(), installed) << windowsName;
    }
}

}  // namespace
}  // namespace tarveny
