#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tarveny {

class CDC;
class CDialog;

// What the online account's dialogs share: their background, the white rounded boxes they
// paint behind frames and edits, the blinking busy picture and the service's names.

// RGB(242, 248, 250) as a colour value (red in the low byte).
inline constexpr uint32_t kAccountDialogBackground = 0xFAF8F2;
inline constexpr int32_t kAccountBusyPictureId = 1292;
inline constexpr int32_t kAccountBusyBitmap = 276;
inline constexpr int32_t kAutoSignInLabelId = 1421;
inline constexpr int32_t kAccountTimerMilliseconds = 100;

inline constexpr char kOnlineServiceName[] = "Tarveny Online";

// The skin's body in the account dialogs' background colour (the skin draws its own).
void PaintAccountDialogBody(CDC& dc, const CDialog& dialog);
// White rounded boxes the margin larger than each control of those ids, with corners of
// that diameter.
void DrawWhiteBoxes(CDC& dc, const CDialog& dialog, std::span<const int32_t> ids,
                    int32_t margin, int32_t corner);

// Whether the busy picture shows at this refresh: it blinks every three refreshes.
inline bool IsBusyPictureShown(int32_t refreshCount) { return (refreshCount / 3) % 2 == 1; }

// The support address of the setting "Online"/"SupportEmail"; "the service's support"
// when it is empty.
std::string OnlineSupportAddress();

}  // namespace tarveny
