#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "show/document/quintaloe_doc.h"
#include "tests/support/test_environment.h"

namespace tarveny {
class CMakeHtmlDlg;
}

namespace tarveny::test {

// The two colours of the first photo, left half and right half (colour values, red in the
// low byte), which the shipped template's own frames and backgrounds lack.
inline constexpr uint32_t kFirstPhotoLeftColour = 0xFF00FF;
inline constexpr uint32_t kFirstPhotoRightColour = 0x00FF00;

// A saved show of three photos with music on a shipped template, open for editing as the
// program holds it, and an empty folder to export into. The compression tip is off, and
// the prompts are answered No unless a test says otherwise.
class WebExportTest : public ::testing::Test {
  protected:
    WebExportTest();
    ~WebExportTest() override;

    std::filesystem::path ExportFolder() const { return environment_.Root() / "site"; }
    std::filesystem::path Exported(const std::string& name) const { return ExportFolder() / name; }
    std::vector<std::string> Prompts() { return environment_.Prompts().Texts(); }

    // Types the name into the dialog's file name edit and clicks OK, all through its widgets.
    static void TypeNameAndClickOk(CMakeHtmlDlg& dialog, const std::string& name);

    TestEnvironment environment_;
    std::unique_ptr<QuintaloeDoc> show_;
};

}  // namespace tarveny::test
