#pragma once

#include <QFont>

#include "platform/drawing/log_font.h"

namespace tarveny {

// The Qt font of a LogFont, for the Qt controls of a dialog (edits, lists): the face by
// its Windows name (the imaging services map it), the pixel height, the weight (below
// normal draws regular), italic and underline.
QFont ToQFont(const LogFont& font);

}  // namespace tarveny
