#pragma once

#include <cstdint>
#include <string>

#include "ui/lists/list_skin.h"
#include "ui/lists/thumb_list_ctrl.h"

namespace tarveny {

class TemplateChoiceServices;

// The tip kinds of the template list, and their texts.
enum class TemplateTip : int32_t { None = 0, Play = 1, Delete = 2, Use = 4, Preview = 5 };
std::string TemplateTipText(int32_t kind);

// The template list of the choose-template page: each template's preview in a frame with a
// play and a delete icon, the show's template marked, tips on hovering. A click (or Enter)
// chooses a template (TemplateChoiceServices), the play icon previews it, the delete icon
// (or Delete) deletes it, and a template that is only offered is downloaded or opens its
// web page. "More.afc" is never played or previewed.
class CTemplateListCtrl : public CThumbListCtrl {
public:
    // The owner offers TemplateChoiceServices.
    explicit CTemplateListCtrl(CAppDialog* owner, QWidget* parent = nullptr);

    // A template at the front or the end, selected or not.
    void AddTemplate(const std::string& path, bool select, bool atFront);
    // Orders by path without extension, ignoring case; equal names keep their order.
    void SortByName();
    void SetFolder(std::string folder) { folder_ = std::move(folder); }
    const std::string& GetFolder() const { return folder_; }
    // The first item whose caption is the text exactly; null when none is.
    CThumbItemBase* FindItemByCaption(const std::string& caption) const;
    // The tip kind over a client point, and its zone.
    TemplateTip TipKindAt(PixelPoint point, PixelRect* zone = nullptr) const;
    std::string TipAt(PixelPoint point, PixelRect* zone) const override;

    // The zones of the cell of that index.
    PixelRect PlayIcon(int32_t index) const;
    PixelRect DeleteIcon(int32_t index) const;

protected:
    void PaintBackground(QPainter& painter, const PixelRect& client) override;
    void PaintItem(QPainter& painter, CThumbItemBase& item, int32_t index, const PixelRect& cell) override;
    PixelRect CellClip(const PixelRect& client) const override;
    PixelRect ExtentOfCell(const PixelRect& cell) const override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool OnEnterKey(int32_t index) override;
    bool OnDeleteKey(int32_t index) override;

private:
    PixelRect HoverArea(int32_t index) const;
    PixelRect ClickArea(int32_t index) const;
    PixelRect FrameOfCell(const PixelRect& cell) const;
    const SkinPicture& FrameOf(const CThumbItemBase& item) const;
    TemplateChoiceServices* Page() const;
    // What a click on the cell (not on an icon) does: choose an installed template, get an
    // offered one.
    void UseTemplate(CThumbItemBase& item);

    std::string folder_;
    SkinPicture installedFrame_;
    SkinPicture loadingFrame_;
    SkinPicture offeredFrame_;
};

}  // namespace tarveny
