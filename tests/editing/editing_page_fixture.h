#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ui/services/quintaloe_doc_access.h"
#include "show/document/quintaloe_doc.h"
#include "tests/show/document/document_fixtures.h"
#include "tests/support/test_environment.h"
#include "tests/support/ui_service_fakes.h"

namespace tarveny::test {

// A new theme show open for editing as the program holds it: the one document, its access
// for the common roads and the main window's recording services. The show's template is
// "Family/Sea" with `slots` photo slots, made at test time; the show goes to the show
// folder "Family".
class EditingPageTest : public ::testing::Test {
protected:
    explicit EditingPageTest(int slots = 3);
    // A show on a template made from that movie.
    explicit EditingPageTest(const TemplateMovieSpec& spec);
    ~EditingPageTest() override;

    std::string ShowFolder() const;
    // Lets the show go and resets the program's state, so that a program started next (a
    // road through RunTarveny) opens the saved show with its own document and window.
    void ReleaseShow();
    // A 64 x 48 JPEG of one colour in the documents folder; gives its path.
    std::string WritePhoto(const std::string& name, uint32_t colour = 0x3050D0) const;
    // The prompt texts so far.
    std::vector<std::string> Prompts() { return environment_.Prompts().Texts(); }

    TestEnvironment environment_;
    std::unique_ptr<QuintaloeDoc> document_;
    std::unique_ptr<QuintaloeDocAccess> access_;
    RecordingMainWindowServices window_;
};

}  // namespace tarveny::test
