#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <string>

#include "editing/editor_preview.h"
#include "ui/dialogs/app_dialog.h"

namespace tarveny {

class CCustomizeTemplateTabDlg;
class CShockwaveFlash;
class QuintaloeDoc;

// Shown when the show cannot use a component chosen in a picker or a menu.
inline constexpr const char* kUnusableComponentText =
    "Unable to use this component! The file seems to be damaged.";

// What the four editors on the customise page's tabs share: the page they sit on (whose
// progress mode makes them ignore choices), a Flash control showing the show's preview
// through the preview handshake, and Esc, which never hides an editor.
class CCustomizeEditorDlg : public CAppDialog {
public:
    CCustomizeEditorDlg(int32_t templateId, CCustomizeTemplateTabDlg* page, uint32_t backgroundColor);
    ~CCustomizeEditorDlg() override;

    // Builds the preview again (the editor's OnActivate and "Play" do too).
    virtual void ShowPreview();
    // Stops the poll and shows the empty movie.
    void OnTabLeave() override;
    // Before a save: the empty movie, as when leaving the tab.
    void UnloadPreview() { OnTabLeave(); }
    bool PreTranslateKey(QKeyEvent& event) override;

    CShockwaveFlash* GetFlash() const { return flash_; }
    EditorPreview* GetPreview() const { return preview_.get(); }
    CCustomizeTemplateTabDlg* GetPage() const { return page_; }

protected:
    // Puts the Flash control on the template's control and makes the handshake with the
    // poll timer and the label; the build writes the preview movie to the path.
    void AttachPreview(int32_t flashId, int32_t timerId, const QString& label,
                       EditorPreview::BuildFunction build);
    // The movie reached the editor's label.
    virtual void OnPreviewReady() {}
    void OnTimer(int32_t id) override;
    void OnOK() override {}
    void OnCancel() override {}

    // The page is saving or loading: choices are ignored.
    bool IsPageInProgress() const;
    void UpdatePage();
    // The open show, or null.
    static QuintaloeDoc* Document();

private:
    CCustomizeTemplateTabDlg* page_;
    CShockwaveFlash* flash_ = nullptr;
    std::unique_ptr<EditorPreview> preview_;
};

}  // namespace tarveny
