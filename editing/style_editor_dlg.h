#pragma once

#include <QString>

#include <cstdint>
#include <string>

#include "editing/customize_editor_dlg.h"

class QMenu;

namespace tarveny {

class CColorButton;
class CHoverButton;
class CSkinLabel;
class QuintaloeDoc;
struct StyleMenuItem;

// What sets the intro editor and the credit-style editor apart: their dialog, controls,
// components folder, the document's component and text colour, and the movie's label.
struct StyleEditorKind {
    int32_t templateId = 0;
    int32_t flashId = 0;
    int32_t rowLabelId = 0;
    int32_t styleLabelId = 0;
    int32_t playId = 0;
    int32_t textColorLabelId = 0;
    int32_t colorButtonId = 0;
    std::string (*folder)() = nullptr;
    const std::string& (QuintaloeDoc::*getComponent)() const = nullptr;
    bool (QuintaloeDoc::*setComponent)(const std::string& file, int32_t variant) = nullptr;
    uint32_t (QuintaloeDoc::*getTextColour)() const = nullptr;
    void (QuintaloeDoc::*setTextColour)(uint32_t colour) = nullptr;
    const char* label = "";
};

// An editor of one of the show's text parts (the intro or the credits): its style label
// opens a menu of the components folder, its colour button sets the text colour, and
// "Play" shows the preview again at the part's label.
class CStyleEditorDlg : public CCustomizeEditorDlg {
public:
    static constexpr int32_t kPollTimer = 124;

    CStyleEditorDlg(const StyleEditorKind& kind, CCustomizeTemplateTabDlg* page);

    void OnActivate() override;
    void Apply() override;
    void UpdateControls() override;
    void Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void OnCommand(int32_t id, int32_t code) override;
    // The style menu under the style label; the chosen component goes to the show.
    void OnChooseStyle();
    // Sets the component file; a file the show cannot use is reported.
    bool ChooseStyleFile(const std::string& file);

    const StyleEditorKind& Kind() const { return kind_; }
    CSkinLabel* GetStyleLabel() const { return styleLabel_; }
    CColorButton* GetColorButton() const { return colorButton_; }

    // The menu's actions hold their component files.
    static void FillStyleMenu(QMenu& menu, const std::vector<StyleMenuItem>& items);

protected:
    bool OnInitDialog() override;
    void OnEraseBkgnd(CDC& dc) override;
    void OnSize(int32_t width, int32_t height) override;

private:
    void LayoutControls();

    StyleEditorKind kind_;
    CSkinLabel* styleLabel_ = nullptr;
    CColorButton* colorButton_ = nullptr;
};

}  // namespace tarveny
