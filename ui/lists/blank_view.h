#pragma once

#include "ui/mfc/cwnd.h"

namespace tarveny {

// A bare view beside the template list: it draws nothing and never erases.
class CBlankView : public CWnd {
public:
    explicit CBlankView(QWidget* parent = nullptr) : CWnd(parent) {}
};

}  // namespace tarveny
