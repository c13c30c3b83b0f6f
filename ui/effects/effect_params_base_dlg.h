#pragma once

#include <cstdint>

#include "ui/dialogs/app_dialog.h"

namespace tarveny {

class AdjustablePhotoEffect;

// The base of the photo-effects page's parameter dialogs: a modeless child of the page
// that knows the page (PhotoEffectsServices) and the current effect (not owned).
class CEffectParamsBaseDlg : public CAppDialog {
public:
    CEffectParamsBaseDlg(int32_t templateId, QWidget* page, AdjustablePhotoEffect* effect);

    // Makes the dialog a child window of the parent.
    virtual bool CreateIn(QWidget* parent);
    // The bottom edge of the dialog, in screen coordinates; the page lays out below it.
    virtual int32_t GetBottom() const;
    virtual void SetEffect(AdjustablePhotoEffect* /*effect*/) {}
    // Asks the page to render its preview again.
    void UpdatePreview();

protected:
    AdjustablePhotoEffect* GetEffect() const { return effect_; }
    void SetCurrentEffect(AdjustablePhotoEffect* effect) { effect_ = effect; }
    QWidget* GetPage() const { return page_; }

private:
    QWidget* page_;
    AdjustablePhotoEffect* effect_;
};

}  // namespace tarveny
