#pragma once

#include "ui/lists/thumb_item.h"

namespace tarveny {

// Two texts drawn centred in the cell, one per line. Loaded from the start; it has no
// picture and nothing to load.
class CTextPairItem : public CThumbItem {
public:
    CTextPairItem(std::string first, std::string second);

    void Draw(QPainter& painter, const PixelRect& cell, uint32_t back) override;
    bool KeepsPicture() const override { return true; }

    const std::string& GetFirstText() const { return first_; }
    const std::string& GetSecondText() const { return second_; }
    void SetFirstText(std::string text) { first_ = std::move(text); }
    void SetSecondText(std::string text) { second_ = std::move(text); }

private:
    std::string first_;
    std::string second_;
};

}  // namespace tarveny
