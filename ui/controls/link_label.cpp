/*
 * Paints a text over an optional background and turns a left click into a dialog notice or an
 * opened link. Setters store what OnPaint later reads: it fills the background unless the label is
 * transparent, then leaves the text to PaintText, which takes its layout flags from TextFormat. A
 * single timer drives flashing by flipping flashState_, from which PaintText picks the text
 * colour.
 */
#include "ui/controls/link_label.h"

#include "platform/drawing/cmem_dc.h"
#include "platform/drawing/text_format.h"
#include "platform/shell.h"
#include "resources/dialogs/dialog_template.h"
#include "ui/controls/theme.h"
#include "ui/mfc/control_ids.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr int32_t kFlashTimerId = 1;
constexpr int32_t kFlashMilliseconds = 500;
constexpr int32_t kGradientBands = 100;
// The system's button face, behind a label without a background of its own.
constexpr uint32_t kButtonFaceColor = 0xF0F0F0;

}  // namespace

CLinkLabel::CLinkLabel(QWidget* parent) : CWnd(parent) {
    setFocusPolicy(Qt::NoFocus);
}

// After this call exactly one of gradient_ and hasSolidBackground_ is true. Before the first call
// both are false, which makes OnPaint fill with the button face colour.
CLinkLabel& CLinkLabel::SetBkColor(uint32_t color, uint32_t secondColor, bool gradient) {
    gradient_ = gradient;
    gradientFirst_ = color;
    gradientSecond_ = secondColor;
    hasSolidBackground_ = !gradient;
    backgroundColor_ = color;
    Redraw();
    return *this;
}

CLinkLabel& CLinkLabel::SetTextColor(uint32_t color) {
    textColor_ = color;
    Redraw();
    return *this;
}

CLinkLabel& CLinkLabel::SetFontBold(bool bold) {
    font_.weight = bold ? FW_BOLD : FW_NORMAL;
    Redraw();
    return *this;
}

CLinkLabel& CLinkLabel::SetFontName(const std::string& face) {
    font_.faceName = face;
    Redraw();
    return *this;
}

CLinkLabel& CLinkLabel::SetFontUnderline(bool underline) {
    font_.underline = underline;
    Redraw();
    return *this;
}

CLinkLabel& CLinkLabel::SetFontItalic(bool italic) {
    font_.italic = italic;
    Redraw();
    return *this;
}

CLinkLabel& CLinkLabel::SetFontSize(int32_t points) {
    font_.height = LogFontHeightOfPoints(points);
    font_.width = 0;
    Redraw();
    return *this;
}

CLinkLabel& CLinkLabel::SetLogFont(const LogFont& font) {
    // This replaces the whole font, including the angle stored by SetRotation, so a rotation has
    // to be set after it.
    font_ = font;
    Redraw();
    return *this;
}

CLinkLabel& CLinkLabel::SetTransparent(bool transparent) {
    // OnPaint fills the label only when this is false, so the attribute below must follow it: a
    // widget marked opaque that fills nothing would show stale pixels.
    transparent_ = transparent;
    // A transparent label lets Qt paint the parent under it first.
    setAttribute(Qt::WA_OpaquePaintEvent, !transparent);
    Redraw();
    return *this;
}

CLinkLabel& CLinkLabel::FlashText(bool on) {
    StartFlashing(FlashMode::Text, on);
    return *this;
}

CLinkLabel& CLinkLabel::FlashBackground(bool on) {
    StartFlashing(FlashMode::Background, on);
    return *this;
}

void CLinkLabel::StartFlashing(FlashMode mode, bool on) {
    // Text and background flashing share this timer and one mode, so starting one replaces the
    // other, and either call with false stops both. Killing the timer first gives a restart its
    // full 500 ms before the first tick.
    KillTimer(kFlashTimerId);
    if (on) {
        flashState_ = false;
        SetTimer(kFlashTimerId, kFlashMilliseconds);
        flashMode_ = mode;
    } else {
        flashMode_ = FlashMode::None;
    }
}

CLinkLabel& CLinkLabel::SetLink(bool on, bool notify) {
    // SetMailLink writes the same two fields, so the later call decides, and switching either kind
    // off leaves no link at all.
    linkKind_ = on ? LinkKind::Web : LinkKind::None;
    notify_ = notify;
    return *this;
}

CLinkLabel& CLinkLabel::SetMailLink(bool on, bool notify) {
    linkKind_ = on ? LinkKind::Mail : LinkKind::None;
    notify_ = notify;
    return *this;
}

CLinkLabel& CLinkLabel::SetUrl(const std::string& url) {
    url_ = url;
    return *this;
}

CLinkLabel& CLinkLabel::SetLinkCursor(Qt::CursorShape cursor) {
    setCursor(cursor);
    return *this;
}

CLinkLabel& CLinkLabel::SetEmboss(bool on, bool downRight) {
    emboss_ = on;
    embossDownRight_ = downRight;
    Redraw();
    return *this;
}

CLinkLabel& CLinkLabel::SetShadowColor(uint32_t color) {
    shadowColor_ = color;
    return *this;
}

CLinkLabel& CLinkLabel::SetRotation(int32_t degrees, bool rotated) {
    // The escapement counts tenths of a degree, so 90 degrees are stored as 900.
    font_.escapement = degrees * 10;
    rotated_ = rotated;
    Redraw();
    return *this;
}

void CLinkLabel::SetText(const std::string& text) {
    text_ = text;
    Redraw();
}

void CLinkLabel::Redraw() {
    update();
}

uint32_t CLinkLabel::TextFormat(uint32_t styles, const std::string& text) {
    uint32_t format = DT_WORDBREAK;
    if (styles & kStyleCenter) {
        format = DT_CENTER | DT_WORDBREAK;
    } else if (styles & kStyleRight) {
        format = DT_RIGHT | DT_WORDBREAK;
    } else if (styles & kStyleLeftNoWordWrap) {
        format = DT_LEFT;
    }
    if (text.find('\t') != std::string::npos) {
        format |= DT_EXPANDTABS;
    }
    // This style starts the format afresh and drops the alignment, word wrap and tab flags chosen
    // above. DT_VCENTER works only together with DT_SINGLELINE, so a text holding \r\n is centred
    // across but starts at the top.
    if (styles & kStyleCenterImage) {
        format = DT_CENTER;
        if (text.find("\r\n") == std::string::npos) {
            format |= DT_VCENTER | DT_SINGLELINE;
        }
    }
    return format | DT_NOPREFIX;
}

void CLinkLabel::OnPaint(CDC& dc) {
    if (!transparent_) {
        // The background goes through an off-screen copy; the text straight onto the
        // window, so that it is sharp on any screen scale.
        const PixelRect client = GetClientRect();
        // The copy reaches the window when memory goes out of scope, so this block has to close
        // before PaintText runs, or the background would cover the text.
        CMemDC memory(&dc, client, CopyBack::OnDestroy);
        if (gradient_) {
            DrawGradient(memory, client, gradientFirst_, gradientSecond_, kGradientBands);
        } else {
            memory.FillSolidRect(client,
                                 hasSolidBackground_ ? backgroundColor_ : kButtonFaceColor);
        }
    }
    PaintText(dc);
}

void CLinkLabel::PaintText(CDC& dc) {
    const PixelRect client = GetClientRect();
    dc.SetBkMode(BackgroundMode::Transparent);
    dc.SelectLogFont(font_);
    uint32_t color = textColor_;
    // In this half of the flash the text takes the solid background's colour and so disappears;
    // each half lasts one 500 ms tick.
    if (flashMode_ == FlashMode::Text && !flashState_) {
        color = hasSolidBackground_ ? backgroundColor_ : 0x000000;
    }
    if (rotated_) {
        const uint32_t oldAlign = dc.SetTextAlign(TA_CENTER | TA_BASELINE);
        dc.SetTextColor(color);
        // The middle of the baseline sits at the label's centre, (100, 20) in a label of 200 × 40.
        // This path returns early, so template styles and the emboss copy have no effect on
        // rotated text.
        dc.TextOut(client.Width() / 2, client.Height() / 2, text_);
        dc.SetTextAlign(oldAlign);
        return;
    }
    const uint32_t format = TextFormat(ControlStylesOf(*this), text_);
    PixelRect area = client;
    dc.SetTextColor(color);
    dc.DrawText(text_, area, format);
    if (emboss_) {
        const int32_t offset = embossDownRight_ ? 1 : -1;
        PixelRect shadow{client.left + offset, client.top + offset, client.right + offset,
                         client.bottom + offset};
        dc.SetTextColor(shadowColor_);
        dc.DrawText(text_, shadow, format);
    }
}

void CLinkLabel::OnLButtonDown(uint32_t, PixelPoint) {
    if (notify_ || (ControlStylesOf(*this) & kStyleNotify) != 0) {
        NotifyOwnerDialog(*this, STN_CLICKED);
        return;
    }
    const std::string& target = url_.empty() ? text_ : url_;
    if (linkKind_ == LinkKind::Web) {
        ShellOpen(target);
    } else if (linkKind_ == LinkKind::Mail) {
        ShellOpen("mailto:" + text_);
    }
}

void CLinkLabel::OnTimer(int32_t id) {
    if (id == kFlashTimerId) {
        flashState_ = !flashState_;
        Redraw();
    }
}

}  // namespace tarveny
