#pragma once

#include <cstdint>
#include <string>

#include "core/picture/capture_size.h"

class QWidget;

namespace tarveny {

struct KeptRgbRows;

enum class SnapshotFormat { Jpeg = 1, Bmp };

// Saves a picture of the window (rendered, as CaptureWindowToBitmap does) as a JPEG file of
// the quality (WriteDibAsJpeg, with kept rows when given) or a BMP file (WriteDibAsBmp).
// The result is the writer's: false for a window of no size or a file that was not
// written whole.
bool SaveWindowSnapshot(const std::string& path, QWidget& window, SnapshotFormat format,
                        KeptRgbRows* kept = nullptr, int32_t quality = 100);

// The pixel kind of the primary screen, from its colour depth.
ScreenPixelKind GetScreenBitmapKind();

}  // namespace tarveny
