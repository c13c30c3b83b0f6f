#pragma once

#include <cstdint>

#include "core/picture/picture.h"
#include "ui/lists/thumb_list_ctrl.h"

namespace tarveny {

// What the pop-up that hosts an item pick list offers it: a click on a picture chooses
// that index and ends the pop-up.
class ItemChooser {
public:
    virtual ~ItemChooser() = default;
    virtual void ChooseIndex(int32_t index) = 0;
};

// The grid of the pop-up that offers the pictures of one picture list of the template:
// each choice on a card (with its caption, in red); a click chooses it. The pictures are
// given, so nothing ever loads.
class CItemPickList : public CThumbListCtrl {
public:
    // The owner is the pop-up, which offers ItemChooser.
    explicit CItemPickList(CAppDialog* owner, QWidget* parent = nullptr);

    // Appends a copy of the picture; the caller holds the list lock.
    void AddPicture(const Picture& picture, bool select);

protected:
    void OnPaint(CDC& dc) override;
    void OnLButtonDown(uint32_t flags, PixelPoint point) override;

private:
    Picture background_;
};

}  // namespace tarveny
