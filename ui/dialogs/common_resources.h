#pragma once

#include <cstdint>

namespace tarveny {

// Bitmaps the common dialogs share.
inline constexpr int32_t kCommonSkinBitmap = 169;
inline constexpr int32_t kCloseButtonBitmap = 189;
// The picture-with-text panel of the message and confirmation boxes ends this many pixels
// before the dialog's right edge.
inline constexpr int32_t kPanelRightGap = 10;

}  // namespace tarveny
