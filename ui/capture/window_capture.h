#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QImage;
class QWidget;

namespace tarveny {

class Picture;

// Captures of a window's pixels. The window is rendered (QWidget::grab), not read from the
// screen: Wayland and offscreen displays have no screen to read, and a covered window would
// capture what covers it. Each gives false for a window of no size or a failed capture or
// save.

// The window as a picture of its size.
bool CaptureWindowToBitmap(Picture& picture, QWidget& window);
// A rendered image (a movie's snapshot) as a picture of its size; false for a null or empty
// image.
bool CaptureImageToBitmap(Picture& picture, const QImage& image);
// The window as a 24-bit BMP file.
bool CaptureWindowToBmpFile(const std::string& path, QWidget& window);
// The window as a 24-bit BMP file image in memory.
bool CaptureWindowToMemory(std::vector<uint8_t>& bytes, QWidget& window);
// The window as a JPEG file of quality 95.
bool CaptureWindowToJpegFile(const std::string& path, QWidget& window);

}  // namespace tarveny
