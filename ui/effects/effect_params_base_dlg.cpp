/*
 * Ties a parameter dialog to its page and to the effect it edits. The page given to the
 * constructor, not the parent passed to CreateIn, receives the preview requests.
 */
#include "ui/effects/effect_params_base_dlg.h"

#include "ui/services/page_services.h"

namespace tarveny {
namespace {

constexpr uint32_t kEffectParamsBaseBackground = 0xFFFFFE;

}  // namespace

CEffectParamsBaseDlg::CEffectParamsBaseDlg(int32_t templateId, QWidget* page,
                                           AdjustablePhotoEffect* effect)
    : CAppDialog(templateId, page, kEffectParamsBaseBackground), page_(page), effect_(effect) {}

bool CEffectParamsBaseDlg::CreateIn(QWidget* parent) {
    return Create(parent);
}

int32_t CEffectParamsBaseDlg::GetBottom() const {
    return GetWindowRect().bottom;
}

void CEffectParamsBaseDlg::UpdatePreview() {
    // A page that does not offer PhotoEffectsServices gets no request.
    if (auto* page = ServiceOf<PhotoEffectsServices>(page_)) {
        page->UpdateEffectPreview();
    }
}

}  // namespace tarveny
