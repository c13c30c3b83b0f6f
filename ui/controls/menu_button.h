#pragma once

#include <QMenu>
#include <QPushButton>

#include <cstdint>
#include <string>

namespace tarveny {

class CDialog;

// A push button with a drop-down menu in its rightmost 13 pixels. A click on the button
// sends its command to the command window (OnCommand with BN_CLICKED); a click on the
// arrow, when the menu has items, opens the menu under the button, and a chosen item
// reaches the command window the same way with the item's id.
class CMenuButton : public QPushButton {
public:
    static constexpr int32_t kArrowWidth = 13;

    explicit CMenuButton(QWidget* parent = nullptr);

    // Places the button in the parent with its text; commands go to the command window.
    void Create(const std::string& text, const QRect& rect, QWidget* parent,
                CDialog* commandWindow, int32_t commandId);
    // Shows one of the program's bitmaps before the text, the mask colour transparent.
    bool SetImage(int32_t bitmapId, uint32_t maskColor);
    void AppendItem(int32_t commandId, const std::string& text, bool enabled = true);
    void AppendSeparator();
    bool HasItems() const { return !menu_.isEmpty(); }
    // The menu, which the caller may clear and fill anew.
    QMenu& Menu() { return menu_; }
    bool IsInArrowPart(int32_t x) const { return HasItems() && x >= width() - kArrowWidth; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void SendCommand(int32_t id);

    QMenu menu_;
    CDialog* commandWindow_ = nullptr;
    int32_t commandId_ = 0;
    bool menuOpen_ = false;
};

}  // namespace tarveny
