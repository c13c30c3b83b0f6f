#pragma once

#include <cstdint>
#include <string>

#include "platform/drawing/log_font.h"
#include "ui/mfc/control_interfaces.h"
#include "ui/mfc/cwnd.h"

namespace tarveny {

// The label of every caption, status text and link: colours, a font, a solid or gradient
// background or none, an emboss copy of the text, flashing, rotation, and a click that
// opens a web or mail link or reaches the dialog. The setters return the label, so calls
// chain; those of the look repaint it.
class CLinkLabel : public CWnd, public TextControl {
public:
    explicit CLinkLabel(QWidget* parent = nullptr);

    CLinkLabel& SetBkColor(uint32_t color, uint32_t secondColor = 0, bool gradient = false);
    CLinkLabel& SetTextColor(uint32_t color);
    CLinkLabel& SetFontBold(bool bold);
    CLinkLabel& SetFontName(const std::string& face);
    CLinkLabel& SetFontUnderline(bool underline);
    CLinkLabel& SetFontItalic(bool italic);
    // The height of a font of that many points in the label's face.
    CLinkLabel& SetFontSize(int32_t points);
    CLinkLabel& SetLogFont(const LogFont& font);
    CLinkLabel& SetTransparent(bool transparent);
    CLinkLabel& FlashText(bool on);
    CLinkLabel& FlashBackground(bool on);
    // A click opens the URL (or the label's own text when the URL is empty); with notify
    // the click reaches the dialog instead.
    CLinkLabel& SetLink(bool on, bool notify);
    CLinkLabel& SetMailLink(bool on, bool notify);
    CLinkLabel& SetUrl(const std::string& url);
    CLinkLabel& SetLinkCursor(Qt::CursorShape cursor);
    // A second copy of the text in the shadow colour, one pixel up and left, or down and
    // right.
    CLinkLabel& SetEmboss(bool on, bool downRight);
    CLinkLabel& SetShadowColor(uint32_t color);
    // The text turned by the degrees, drawn around the label's centre.
    CLinkLabel& SetRotation(int32_t degrees, bool rotated);

    std::string GetText() const override { return text_; }
    void SetText(const std::string& text) override;

    const LogFont& GetLogFont() const { return font_; }
    uint32_t GetTextColor() const { return textColor_; }
    uint32_t GetShadowColor() const { return shadowColor_; }
    bool IsTransparent() const { return transparent_; }
    bool IsEmbossed() const { return emboss_; }
    bool IsEmbossDownRight() const { return embossDownRight_; }
    // Redraws the label and, for a transparent one, the parent's background under it.
    void Redraw();

    // The DrawText format of a label's text for its template styles.
    static uint32_t TextFormat(uint32_t styles, const std::string& text);

protected:
    void OnPaint(CDC& dc) override;
    void OnLButtonDown(uint32_t flags, PixelPoint point) override;
    void OnTimer(int32_t id) override;

private:
    enum class LinkKind { None = 1, Web, Mail };
    enum class FlashMode { None = 1, Text, Background };

    void PaintText(CDC& dc);
    void StartFlashing(FlashMode mode, bool on);

    std::string text_;
    uint32_t textColor_ = 0x000000;
    uint32_t shadowColor_ = 0xFFFFFF;
    bool hasSolidBackground_ = false;
    uint32_t backgroundColor_ = 0;
    bool gradient_ = false;
    uint32_t gradientFirst_ = 0;
    uint32_t gradientSecond_ = 0;
    LogFont font_ = LogFont::Of("MS Sans Serif", LogFontHeightOfPoints(8));
    bool flashState_ = false;
    FlashMode flashMode_ = FlashMode::None;
    LinkKind linkKind_ = LinkKind::None;
    bool transparent_ = false;
    bool emboss_ = false;
    bool embossDownRight_ = false;
    bool notify_ = false;
    bool rotated_ = false;
    std::string url_;
};

}  // namespace tarveny
