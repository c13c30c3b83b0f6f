#pragma once

#include <QPushButton>

#include <cstdint>

namespace tarveny {

// A push button that shows one of the program's bitmaps as its icon.
class CIconButton : public QPushButton {
public:
    explicit CIconButton(QWidget* parent = nullptr);
    // False (the icon unchanged) when the program has no such bitmap.
    bool SetIcon(int32_t resourceId);
};

}  // namespace tarveny
