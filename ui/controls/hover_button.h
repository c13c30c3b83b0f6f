#pragma once

#include <QAbstractButton>

#include <cstdint>
#include <string>
#include <vector>

#include "core/picture/picture.h"
#include "ui/controls/strip_image.h"
#include "ui/mfc/mfc_window.h"

namespace tarveny {

// Which of a hover button's four state images shows.
enum class HoverButtonState { Normal = 1, Hover, Disabled, Pressed };
// Disabled beats everything; pressed (held down, checked or latched) beats hover; the
// keyboard focus shows the hover look, so that the focused button can be seen.
HoverButtonState ChooseHoverButtonState(bool enabled, bool pressed, bool latched, bool hover,
                                        bool focused);

// Writes a grey copy of the first state image into the third: every pixel that differs
// from the key colour (0: the colour of the pixel at (x, y)) becomes the grey of its
// channels' mean g: red (g + 762) / 4, green and blue (g + 765) / 4. rgb holds width ×
// height pixels, red, green, blue, top row first; a state is a quarter of the width.
void MakeDisabledStateImage(std::vector<uint8_t>& rgb, int32_t width, int32_t height,
                            uint32_t keyColor, int32_t x, int32_t y);

// The owner-drawn push button of every dialog: a bitmap of four states side by side
// (normal, hover, disabled, pressed) that lights up under the mouse, with a tooltip. The
// word is on the bitmap; an optional caption is drawn over it. Space presses the focused
// button; a click reaches the dialog as BN_CLICKED.
class CHoverButton : public MfcWindow<QAbstractButton> {
public:
    explicit CHoverButton(const std::string& caption = {}, QWidget* parent = nullptr);

    // Loads the four-state bitmap and sizes the button to one state, keeping its place.
    // False (the button draws nothing) when the bitmap cannot be loaded.
    bool LoadBitmap(int32_t resourceId);
    // The same with a picture of four states made by the caller.
    void SetBitmap(const Picture& fourStates);
    void SetToolTipText(const std::string& text, bool activate = true);
    void ActivateToolTip(bool activate);
    // The pressed look, held until cleared.
    void SetPressed(bool pressed);
    bool IsPressedLatched() const { return latched_; }
    void MakeDisabledImage(uint32_t keyColor, int32_t x, int32_t y);

    HoverButtonState CurrentState() const;
    const std::string& GetCaption() const { return caption_; }
    // Where the caption is drawn over the bitmap, in the button's pixels, and its font.
    PixelRect CaptionArea() const;
    static LogFont CaptionFont();
    int32_t StateWidth() const { return stateWidth_; }
    int32_t StateHeight() const { return stateHeight_; }

protected:
    void OnPaint(CDC& dc) override;
    void OnMouseHover() override;
    void OnMouseLeave() override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::string caption_;
    Picture bitmap_;
    std::vector<StripImage> states_;
    int32_t stateWidth_ = 0;
    int32_t stateHeight_ = 0;
    bool hover_ = false;
    bool latched_ = false;
    std::string toolTip_;
};

}  // namespace tarveny
