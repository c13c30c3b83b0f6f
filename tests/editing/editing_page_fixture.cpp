/*
 * Sets up an open show for tests of the editing pages and takes it down again. The constructor
 * installs a template, loads it into a new document and then registers the document, its access
 * object and the window as global services.
 */
#include "tests/editing/editing_page_fixture.h"

#include <filesystem>

#include "core/files/path_names.h"
#include "core/files/program_folders.h"
#include "ui/services/app_state.h"
#include "ui/services/edited_show.h"

namespace tarveny::test {

EditingPageTest::EditingPageTest(int slots) : EditingPageTest(ThemeSpec(slots)) {}

EditingPageTest::EditingPageTest(const TemplateMovieSpec& spec) {
    AppState::Reset();
    InstallTemplate("Family/Sea", spec);
    document_ = QuintaloeDoc::CreatePrimary(false);
    document_->CreateNew("Family", 3, false);
    EXPECT_TRUE(document_->LoadNewTemplate("Family/Sea"));
    access_ = std::make_unique<QuintaloeDocAccess>(*document_);
    SetShowDocument(access_.get());
    SetEditedShow(document_.get());
    SetMainWindowServices(&window_);
}

EditingPageTest::~EditingPageTest() { ReleaseShow(); }

// The globals are cleared before the objects they point to are destroyed, and access_ goes before
// the document it refers to. A test may call this early, as the destructor's second call then
// finds only empty pointers.
void EditingPageTest::ReleaseShow() {
    SetMainWindowServices(nullptr);
    SetEditedShow(nullptr);
    SetShowDocument(nullptr);
    access_.reset();
    document_.reset();
    AppState::Reset();
}

std::string EditingPageTest::ShowFolder() const {
    return JoinPath(GetShowsFolder(), "Family");
}

std::string EditingPageTest::WritePhoto(const std::string& name, uint32_t colour) const {
    return WriteColourJpeg((environment_.DocumentsFolder() / name).string(), 64, 48, colour);
}

}  // namespace tarveny::test
