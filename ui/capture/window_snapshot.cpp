/*
 * Renders a window into a picture, packs it as an in-memory DIB and hands that to the BMP or JPEG
 * writer. A failed capture or an empty DIB returns before a writer runs.
 */
#include "ui/capture/window_snapshot.h"

#include <vector>

#include "core/picture/device_independent_bitmap.h"
#include "core/picture/dib_file_writers.h"
#include "core/picture/picture.h"
#include "ui/capture/window_capture.h"
#include "ui/mfc/ui_application.h"

namespace tarveny {

bool SaveWindowSnapshot(const std::string& path, QWidget& window, SnapshotFormat format,
                        KeptRgbRows* kept, int32_t quality) {
    Picture picture;
    if (!CaptureWindowToBitmap(picture, window)) {
        return false;
    }
    const std::vector<uint8_t> dib = BitmapToDib(picture);
    if (dib.empty()) {
        return false;
    }
    if (format == SnapshotFormat::Bmp) {
        return WriteDibAsBmp(path, dib);
    }
    // The writer's error string stays local; the caller sees only the result.
    std::string error;
    return WriteDibAsJpeg(dib, quality, path, error, kept);
}

ScreenPixelKind GetScreenBitmapKind() {
    return ScreenPixelKindOfDepth(GetScreenColorDepth());
}

}  // namespace tarveny
