// The help page has a section for every help context a window opens it at, and each
// window's context leads to the section about that window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "core/files/program_folders.h"
#include "platform/folders.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/gallery/gallery_entries.h"
#include "ui/gallery/gallery_sheet.h"

namespace tarveny {
namespace {

// The headings of the help page's sections by their context number.
std::map<int32_t, std::string> HelpSections() {
    // A page that cannot be opened leaves the text empty and so the map empty; nothing is reported
    // here, and the tests fail later when they look a context up.
    std::ifstream file(GetCDToolsFolder() + "/Tarveny.html");
    std::stringstream text;
    text << file.rdbuf();
    const std::string html = text.str();
    std::map<int32_t, std::string> sections;
    // The literal needs its own delimiter "re" because the pattern contains )" after the digits,
    // which would end a plain raw string. The heading must directly follow the section tag, with
    // only whitespace between, and hold no inner tags, or the section is not found.
    const std::regex section(R"re(<section id="ctx-(\d+)">\s*<h2>([^<]+)</h2>)re");
    for (auto match = std::sregex_iterator(html.begin(), html.end(), section); match != std::sregex_iterator();
         ++match) {
        // If two sections share a number, the later heading replaces the earlier one.
        sections[std::stoi((*match)[1])] = (*match)[2];
    }
    return sections;
}

// The window's dialog of the template: the window, or one on a gallery sheet.
const CAppDialog* DialogOfTemplate(const QWidget& window, int32_t templateId) {
    // The window is tested by itself first, since findChildren returns only its descendants.
    if (const auto* dialog = dynamic_cast<const CAppDialog*>(&window); dialog != nullptr && dialog->GetTemplateId() == templateId) {
        return dialog;
    }
    for (const CAppDialog* dialog : window.findChildren<const CAppDialog*>()) {
        if (dialog->GetTemplateId() == templateId) {
            return dialog;
        }
    }
    return nullptr;
}

class HelpSectionsTest : public ::testing::Test {
protected:
    // Runs before each test body, so the folder is seeded before HelpSections() reads from it.
    // EXPECT is used because gtest's ASSERT macros cannot return from a constructor.
    HelpSectionsTest() { EXPECT_TRUE(SeedProgramFolder()); }
};

TEST_F(HelpSectionsTest, EachWindowOpensTheSectionAboutIt) {
    const std::map<int32_t, std::string> sections = HelpSections();
    // Each row names a gallery entry, the template to look for in the built window and the exact
    // text of the heading its context must lead to. Rewording a heading in the page means changing
    // its row too.
    const struct {
        const char* entry;
        int32_t templateId;
        const char* heading;
    } cases[] = {
        {"message-error", 158, "Getting started"},
        {"choose-template-page", 130, "Choosing a template"},
        {"collect-photos-page", 277, "Collecting and arranging photos"},
        {"decorate-page-bubble", 345, "Decorating a show"},
        {"create-show-page", 133, "Title, music and settings"},
        {"burn-to-cd-page", 198, "Putting shows on a CD"},
        {"cd-type-page-vcd", 287, "Making a video"},
        {"upload-show-hosted", 390, "Putting a show online"},
        {"make-html", 381, "Making web pages"},
        {"wallpaper-page-sample", 382, "Making a wallpaper"},
        {"print-page-sample", 304, "Printing photos"},
        {"compression-settings", 391, "Compression settings"},
        {"address-book", 267, "Address book"},
        {"photo-effects-sample", 433, "Photo effects"},
        {"customize-appearance-sample", 659, "Customising a custom show"},
        {"make-exe", 743, "Making a program"},
        {"make-screen-saver", 742, "Making a screen saver"},
    };
    for (const auto& c : cases) {
        const GalleryEntry* entry = FindGalleryEntry(c.entry);
        ASSERT_NE(entry, nullptr) << c.entry;
        // The dialog found below belongs to this window, so its pointer is good only until the end
        // of the pass.
        std::unique_ptr<QWidget> window = entry->build();
        const CAppDialog* dialog = DialogOfTemplate(*window, c.templateId);
        ASSERT_NE(dialog, nullptr) << c.entry;
        const auto section = sections.find(dialog->GetHelpContext());
        ASSERT_NE(section, sections.end()) << c.entry << ": no section for context " << dialog->GetHelpContext();
        EXPECT_EQ(section->second, c.heading) << c.entry << " opens context " << dialog->GetHelpContext();
    }
}

// Every dialog and page of the gallery, and what it holds.
TEST_F(HelpSectionsTest, EveryHelpContextInUseHasItsSection) {
    const std::map<int32_t, std::string> sections = HelpSections();
    std::map<int32_t, std::string> used;
    for (const GalleryEntry& entry : GalleryEntries()) {
        std::unique_ptr<QWidget> window = entry.build();
        std::vector<const CAppDialog*> dialogs;
        // A gallery sheet is itself a dialog, but it only holds others, so its own context is left
        // out while those of its children are still gathered.
        if (const auto* dialog = dynamic_cast<const CAppDialog*>(window.get());
            dialog != nullptr && dynamic_cast<const GallerySheet*>(dialog) == nullptr) {
            dialogs.push_back(dialog);
        }
        for (const CAppDialog* dialog : window->findChildren<const CAppDialog*>()) {
            dialogs.push_back(dialog);
        }
        for (const CAppDialog* dialog : dialogs) {
            // emplace keeps the first entry seen for a context; the name serves only the failure
            // message.
            used.emplace(dialog->GetHelpContext(), entry.name);
        }
        window->close();
        QApplication::processEvents();
    }
    // Without this floor, a gallery that yielded no dialogs would pass, as the loop below would
    // have nothing to check. It counts distinct contexts, not windows.
    EXPECT_GE(used.size(), 17u) << "the gallery reaches the windows that open help";
    for (const auto& [context, entry] : used) {
        EXPECT_TRUE(sections.contains(context)) << "context " << context << " (" << entry << ") has no section";
    }
}

}  // namespace
}  // namespace tarveny
