#pragma once

#include "ui/mfc/cwnd.h"

namespace tarveny {

// A white panel framed by a thin black line on its left, bottom and right edges.
class CFramedPanelView : public CWnd {
public:
    explicit CFramedPanelView(QWidget* owner, QWidget* parent = nullptr)
        : CWnd(parent), owner_(owner) {}

    QWidget* GetOwner() const { return owner_; }

protected:
    void OnPaint(CDC& dc) override;

private:
    QWidget* owner_;
};

}  // namespace tarveny
