#pragma once

#include <cstdint>
#include <span>

namespace tarveny {

class CDC;
class CDialog;

// The framed boxes the skinned dialogs draw behind their edits: a round box a few pixels
// around each control of those ids that the dialog has.
void DrawEditFrames(CDC& dc, const CDialog& dialog, std::span<const int32_t> editIds);

}  // namespace tarveny
