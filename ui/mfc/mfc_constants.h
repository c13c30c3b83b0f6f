#pragma once

#include <cstdint>

namespace tarveny {

// Results of dialogs and message boxes.
inline constexpr int32_t IDOK = 1;
inline constexpr int32_t IDCANCEL = 2;
inline constexpr int32_t IDYES = 6;
inline constexpr int32_t IDNO = 7;

// Mouse flags handed to the mouse handlers.
inline constexpr uint32_t MK_LBUTTON = 0x0001;
inline constexpr uint32_t MK_RBUTTON = 0x0002;
inline constexpr uint32_t MK_SHIFT = 0x0004;
inline constexpr uint32_t MK_CONTROL = 0x0008;
inline constexpr uint32_t MK_MBUTTON = 0x0010;

// Notification codes of the standard controls, as OnCommand receives them.
inline constexpr int32_t BN_CLICKED = 0;
inline constexpr int32_t STN_CLICKED = 0;
inline constexpr int32_t LBN_SELCHANGE = 1;
inline constexpr int32_t LBN_DBLCLK = 2;
inline constexpr int32_t CBN_KILLFOCUS = 4;
inline constexpr int32_t CBN_SELENDOK = 9;
inline constexpr int32_t EN_KILLFOCUS = 0x200;
inline constexpr int32_t EN_CHANGE = 0x300;
// The check-box change of a check list box.
inline constexpr int32_t CLBN_CHKCHANGE = 40;

// Cursors of the program's resources.
inline constexpr int32_t kHandCursorId = 132;
inline constexpr int32_t kMoveCursorId = 139;

}  // namespace tarveny
