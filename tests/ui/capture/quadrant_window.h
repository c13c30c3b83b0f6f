#pragma once

#include <QPainter>
#include <QWidget>

#include <cstdint>

namespace tarveny::test {

// Colour values (red in the low byte) of the quadrants: top left, top right, bottom left,
// bottom right.
inline constexpr uint32_t kQuadrants[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF};

inline QColor QuadrantColor(uint32_t color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

// A window of 40 × 30 pixels painted in four coloured quadrants.
class QuadrantWindow : public QWidget {
  public:
    QuadrantWindow() { resize(40, 30); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(0, 0, 20, 15, QuadrantColor(kQuadrants[0]));
        painter.fillRect(20, 0, 20, 15, QuadrantColor(kQuadrants[1]));
        painter.fillRect(0, 15, 20, 15, QuadrantColor(kQuadrants[2]));
        painter.fillRect(20, 15, 20, 15, QuadrantColor(kQuadrants[3]));
    }
};

}  // namespace tarveny::test
