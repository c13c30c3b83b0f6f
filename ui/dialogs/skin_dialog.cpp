/*
 * Runs a frameless window that paints its own frame and answers the mouse on it. Painting, clicks
 * and cursor all pass the client rectangle and state_ to the functions of skin_geometry, so the
 * drawn boxes and the areas that react follow the same mode flags. A press either acts at once or
 * starts a resize, which the window system takes over or which OnMouseMove and OnLButtonUp carry
 * on through TrackResize while sizing_ is set. Maximize, Restore and resizing end in
 * MoveToScreenRect, which renews the window shape along with the geometry. The skin is rendered
 * once into skinContext_, and whatever replaces skin_ must reset that context.
 */
#include "ui/dialogs/skin_dialog.h"

#include <QGuiApplication>
#include <QPainterPath>
#include <QPalette>
#include <QRegion>
#include <QScreen>
#include <QWindow>

#include <algorithm>

#include "platform/drawing/cmem_dc.h"
#include "ui/dialogs/close_prompt.h"
#include "ui/mfc/cursors.h"

namespace tarveny {
namespace {

constexpr PixelPoint kCaptionOrigin = {30, 4};
constexpr uint32_t kSkinDialogCaptionColor = 0x5A4632;
constexpr uint32_t kSkinBoxFill = art::kPanelFill;
constexpr uint32_t kSkinBoxBorder = art::kPanelBorder;
constexpr int32_t kSkinBoxGlyphInset = 5;

// The edges a sizing kind moves, as the window system takes them.
Qt::Edges EdgesOfSizingKind(int32_t kind) {
    switch (kind) {
        case kSizeTopLeft:
            return Qt::TopEdge | Qt::LeftEdge;
        case kSizeTopRight:
            return Qt::TopEdge | Qt::RightEdge;
        case kSizeBottomLeft:
            return Qt::BottomEdge | Qt::LeftEdge;
        case kSizeBottomRight:
            return Qt::BottomEdge | Qt::RightEdge;
        case kSizeLeft:
            return Qt::LeftEdge;
        case kSizeTop:
            return Qt::TopEdge;
        case kSizeRight:
            return Qt::RightEdge;
        // kSizeBottom has no case of its own and lands here, as does a value outside the sizing
        // kinds.
        default:
            return Qt::BottomEdge;
    }
}

// A box of the frame: a small rounded panel with its sign, a cross, a bar, or one window
// (two when the window is maximised and the box restores it).
void DrawSkinBox(CDC& dc, const SkinBox& box, bool maximized) {
    const PixelRect& r = box.rect;
    const Pen oldPen = dc.SelectPen({PenStyle::Solid, 1, kSkinBoxBorder});
    const Brush oldBrush = dc.SelectBrush({BrushStyle::Solid, kSkinBoxFill});
    dc.RoundRect(r, 6, 6);
    // An inset of 5 on both sides leaves an 8 by 8 glyph in an 18 pixel box.
    const PixelRect glyph{r.left + kSkinBoxGlyphInset, r.top + kSkinBoxGlyphInset, r.right - kSkinBoxGlyphInset,
                          r.bottom - kSkinBoxGlyphInset};
    dc.SelectPen({PenStyle::Solid, 2, kSkinDialogCaptionColor});
    dc.SelectBrush({BrushStyle::Null, 0});
    switch (box.hit) {
        case SkinHit::Close:
            dc.MoveTo({glyph.left, glyph.top});
            dc.LineTo({glyph.right, glyph.bottom});
            // The two strokes mirror each other. In an 8 by 8 glyph at the origin the first runs
            // from (0,0) to (8,8) and this one from (0,7) to (8,-1), so both keep 45 degrees and
            // cross in the middle.
            dc.MoveTo({glyph.left, glyph.bottom - 1});
            dc.LineTo({glyph.right, glyph.top - 1});
            break;
        case SkinHit::Minimize:
            dc.FillSolidRect({glyph.left, glyph.bottom - 2, glyph.right, glyph.bottom}, kSkinDialogCaptionColor);
            break;
        case SkinHit::Maximize:
            if (maximized) {
                // The order matters: the rear window is outlined first, then the front one's area
                // is filled with the box colour to hide the lines behind it, then the front is
                // outlined. In an 8 by 8 glyph the rear covers (2,0) to (8,6) and the front (0,2)
                // to (6,8).
                dc.SelectPen({PenStyle::Solid, 1, kSkinDialogCaptionColor});
                dc.Rectangle({glyph.left + 2, glyph.top, glyph.right, glyph.bottom - 2});
                dc.FillSolidRect({glyph.left, glyph.top + 2, glyph.right - 2, glyph.bottom}, kSkinBoxFill);
                dc.Rectangle({glyph.left, glyph.top + 2, glyph.right - 2, glyph.bottom});
            } else {
                dc.SelectPen({PenStyle::Solid, 1, kSkinDialogCaptionColor});
                dc.Rectangle({glyph.left, glyph.top, glyph.right, glyph.bottom});
                dc.FillSolidRect({glyph.left, glyph.top, glyph.right, glyph.top + 2}, kSkinDialogCaptionColor);
            }
            break;
        default:
            break;
    }
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
}

// Qt's forward diagonal shape joins the top-left and bottom-right corners, the backward one the
// other two.
QCursor CursorOf(SizingCursor cursor) {
    switch (cursor) {
        case SizingCursor::SizeNwse:
            return Qt::SizeFDiagCursor;
        case SizingCursor::SizeNesw:
            return Qt::SizeBDiagCursor;
        case SizingCursor::SizeWe:
            return Qt::SizeHorCursor;
        case SizingCursor::SizeNs:
            return Qt::SizeVerCursor;
        case SizingCursor::Arrow:
            break;
    }
    return Qt::ArrowCursor;
}

// A rectangle kept within the area: wider (taller) than it, it spans it; else it is moved
// inside.
PixelRect KeptInside(const PixelRect& rect, const PixelRect& area) {
    PixelRect kept = rect;
    if (kept.Width() > area.Width()) {
        kept.left = area.left;
        kept.right = area.right;
    }
    if (kept.Height() > area.Height()) {
        kept.top = area.top;
        kept.bottom = area.bottom;
    }
    return kept;
}

}  // namespace

CSkinDialog::CSkinDialog(int32_t templateId, QWidget* parent, uint32_t backgroundColor)
    : CDialog(templateId, parent), backgroundColor_(backgroundColor) {
    // Colours hold red in the lowest byte, so 0x5A4632 splits into red 0x32, green 0x46 and blue
    // 0x5A. The palette gets the same colour that OnEraseBkgnd fills with when there is no skin.
    QPalette colors = palette();
    colors.setColor(QPalette::Window,
                    QColor(static_cast<int>(backgroundColor & 0xFF),
                           static_cast<int>((backgroundColor >> 8) & 0xFF),
                           static_cast<int>((backgroundColor >> 16) & 0xFF)));
    setPalette(colors);
}

// Defined here because the header only declares CMemDC, and destroying skinContext_ needs the
// complete type.
CSkinDialog::~CSkinDialog() = default;

// Loads into a fresh picture and hands it over only on success. A failed load also drops the skin
// shown before, so the dialog falls back to its plain background.
bool CSkinDialog::SetSkinBitmap(int32_t resourceId) {
    auto skin = std::make_unique<Picture>();
    if (!skin->LoadBitmapResource(resourceId)) {
        FreeSkinBitmap();
        return false;
    }
    SetOwnedSkin(std::move(skin));
    return true;
}

bool CSkinDialog::SetSkinBitmapFile(const std::string& path) {
    auto skin = std::make_unique<Picture>();
    if (!skin->LoadFile(path)) {
        FreeSkinBitmap();
        return false;
    }
    SetOwnedSkin(std::move(skin));
    return true;
}

void CSkinDialog::SetSkinBitmapCopy(const Picture& skin) {
    auto copy = std::make_unique<Picture>();
    copy->CopyFrom(skin, FrameCopy::CurrentOnly);
    SetOwnedSkin(std::move(copy));
}

// The picture is not copied: it must outlive its use here, and it must not be the dialog's own
// skin, which is released first. Since the pixels are cached at the first paint, a caller that
// changes the picture later has to set it again for the change to show.
void CSkinDialog::SetSkinBitmapRef(const Picture* skin) {
    ownedSkin_.reset();
    skin_ = skin;
    skinContext_.reset();
    Invalidate();
}

void CSkinDialog::FreeSkinBitmap() {
    SetSkinBitmapRef(nullptr);
}

// skin_ must point into ownedSkin_ from here on, so the two are replaced together. The cached
// context still holds the old pixels and is dropped, and the next paint builds a new one.
void CSkinDialog::SetOwnedSkin(std::unique_ptr<Picture> skin) {
    ownedSkin_ = std::move(skin);
    skin_ = ownedSkin_.get();
    skinContext_.reset();
    Invalidate();
}

// The text goes to the window system as the title and is also painted into the frame, the latter
// only while a skin with pixels is set.
void CSkinDialog::SetCaption(const std::string& caption) {
    caption_ = caption;
    setWindowTitle(QString::fromStdString(caption));
    Invalidate();
}

// Takes effect at the next TrackResize; the window keeps its present size until then.
void CSkinDialog::SetMinimumSize(int32_t width, int32_t height) {
    minimumWidth_ = width;
    minimumHeight_ = height;
}

void CSkinDialog::SetCursorShape(Qt::CursorShape shape) {
    // Mouse moves arrive here through ApplyCursor again and again, so an unchanged shape is not
    // set anew.
    if (cursor().shape() != shape) {
        setCursor(shape);
    }
}

void CSkinDialog::SetCursorFromResource(int32_t resourceId) {
    SetCursorShape(ResourceCursorShape(resourceId));
}

void CSkinDialog::SetRoundRegion(const PixelRect& rect) {
    // The offscreen platform (tests, screenshots) has no window shapes and warns of masks.
    if (childPage_ || QGuiApplication::platformName() == QLatin1String("offscreen")) {
        return;
    }
    const int32_t width = rect.Width();
    const int32_t height = rect.Height();
    QPainterPath outline;
    // The constant is a diameter, while addRoundedRect takes radii.
    const qreal radius = art::skin::kRegionCornerDiameter / 2.0;
    outline.addRoundedRect(QRectF(0, 0, width + 1, height), radius, radius);
    QRegion region(outline.toFillPolygon().toPolygon());
    if (state_.mainWindowMode) {
        // QRegion takes a width and height, not a far corner. For a 785 by 570 window this adds
        // 765 by 550 pixels from (20,20), which reaches the right and bottom edges and so fills
        // the bottom-right corner.
        region += QRegion(20, 20, width - 20, height - 20);
    }
    setMask(region);
}

void CSkinDialog::Maximize() {
    state_.maximized = true;
    // Has to be read before the move below, which overwrites the geometry that Restore returns to.
    restoreRect_ = GetWindowRect();
    const PixelRect screen = AvailableScreenRect();
    MoveToScreenRect({screen.left, screen.top, screen.right, screen.bottom - kTaskbarAllowance});
}

void CSkinDialog::Restore() {
    state_.maximized = false;
    MoveToScreenRect(KeptInside(restoreRect_, AvailableScreenRect()));
}

void CSkinDialog::FitToDesktop() {
    const PixelRect screen = AvailableScreenRect();
    restoreRect_ = KeptInside(restoreRect_, screen);
    MoveToScreenRect(KeptInside(GetWindowRect(), screen));
}

// The point and the rectangle are in client coordinates, so the window's screen origin is added
// before moving. When the limits leave the rectangle as it was, nothing is moved or repainted.
void CSkinDialog::TrackResize(int32_t x, int32_t y) {
    const PixelRect client = GetClientRect();
    const PixelRect sized = TrackResizeRect(client, sizingKind_, {x, y}, minimumWidth_,
                                            minimumHeight_);
    if (sized == client) {
        return;
    }
    const PixelPoint origin = ClientToScreen({0, 0});
    MoveToScreenRect({origin.x + sized.left, origin.y + sized.top, origin.x + sized.right,
                      origin.y + sized.bottom});
}

bool CSkinDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    SetRoundRegion(GetClientRect());
    return true;
}

void CSkinDialog::OnEraseBkgnd(CDC& dc) {
    // A picture that is set but holds no pixels counts as no skin. DrawSkin relies on this check,
    // since it uses skin_ without testing it; caption and boxes are painted there too, so a plain
    // dialog shows neither.
    if (skin_ == nullptr || !skin_->HasPixels()) {
        dc.FillSolidRect(GetClientRect(), backgroundColor_);
        return;
    }
    DrawSkin(dc);
}

void CSkinDialog::DrawSkin(CDC& dc) {
    const int32_t skinWidth = skin_->GetWidth();
    const int32_t skinHeight = skin_->GetHeight();
    // The skin is drawn at its own size once, and each later paint only stretches slices out of
    // this context. It has no target to copy back to.
    if (skinContext_ == nullptr) {
        const PixelRect bounds{0, 0, skinWidth, skinHeight};
        skinContext_ = std::make_unique<CMemDC>(nullptr, bounds, CopyBack::Never);
        skin_->Draw(*skinContext_, bounds, art::kDialogBackground, DrawFit::Stretch);
    }
    for (const SkinSlice& slice : SkinSlices(skinWidth, skinHeight, width(), height())) {
        // A window smaller than its corners gives edge slices of zero length, which are skipped.
        if (!slice.destination.IsEmpty() && !slice.source.IsEmpty()) {
            dc.StretchBlt(slice.destination, *skinContext_, slice.source);
        }
    }
    dc.FillSolidRect(SkinCentre(width(), height()), art::kDialogBackground);
    if (!caption_.empty()) {
        dc.SetBkMode(BackgroundMode::Transparent);
        dc.SetTextColor(kSkinDialogCaptionColor);
        dc.SelectLogFont(LogFont::Of("Verdana", -13, FW_BOLD));
        dc.TextOut(kCaptionOrigin.x, kCaptionOrigin.y, caption_);
    }
    // The boxes appear only where OnLButtonDown would answer them, as it checks the same flag.
    if (hitTesting_ && !childPage_) {
        for (const SkinBox& box : SkinBoxes(GetClientRect(), state_)) {
            DrawSkinBox(dc, box, state_.maximized);
        }
    }
}

void CSkinDialog::OnLButtonDown(uint32_t, PixelPoint point) {
    if (!hitTesting_) {
        return;
    }
    const SkinHitResult hit = HitTestSkin(GetClientRect(), point, state_);
    switch (hit.hit) {
        case SkinHit::Close:
            OnCloseBox();
            break;
        case SkinHit::Minimize:
            showMinimized();
            break;
        case SkinHit::Maximize:
            // The box toggles: HitTestSkin still reports it while the window is maximised.
            state_.maximized ? Restore() : Maximize();
            break;
        case SkinHit::Nothing:
            break;
        case SkinHit::Sizing:
            // The window system sizes the window where it can; elsewhere the edges follow
            // the mouse here.
            if (isWindow() && windowHandle() != nullptr &&
                windowHandle()->startSystemResize(EdgesOfSizingKind(hit.sizingKind))) {
                break;
            }
            // From here the dialog sizes itself. The kind is fixed at the press, and the capture
            // keeps the moves coming when the mouse leaves the window, as it must when an edge is
            // pulled outwards.
            sizing_ = true;
            sizingKind_ = hit.sizingKind;
            SetCapture();
            break;
        case SkinHit::Drag:
            if (isWindow() && windowHandle() != nullptr) {
                windowHandle()->startSystemMove();
            }
            break;
    }
}

void CSkinDialog::OnLButtonUp(uint32_t, PixelPoint point) {
    if (!sizing_) {
        return;
    }
    // Applies the release point too, in case no move event reported it, before the capture ends.
    // After a resize run by the window system sizing_ was not set, so this method returns early.
    TrackResize(point.x, point.y);
    ReleaseCapture();
    sizing_ = false;
}

void CSkinDialog::OnLButtonDblClk(uint32_t, PixelPoint point) {
    // The strip ends where the minimise box's area begins, so a double click on a box does not
    // toggle the window a second way.
    if (state_.mainWindowMode && IsInCaptionStrip(GetClientRect(), point)) {
        state_.maximized ? Restore() : Maximize();
    }
}

void CSkinDialog::OnMouseMove(uint32_t, PixelPoint point) {
    // A maximised window cannot be sized by its edges, so the cursor is left alone.
    if (state_.maximized) {
        return;
    }
    if (sizing_) {
        // While sizing, the cursor follows the kind chosen at the press, even when the mouse runs
        // past the edge or stops at the minimum size.
        ApplyCursor(CursorOfSizingKind(sizingKind_));
        TrackResize(point.x, point.y);
    } else if (hitTesting_) {
        ApplyCursor(CursorAtPoint(GetClientRect(), point, state_));
    } else if (!busy_) {
        ApplyCursor(SizingCursor::Arrow);
    }
}

void CSkinDialog::OnSize(int32_t width, int32_t height) {
    // Earlier sizes are ignored; OnInitDialog sets the first shape.
    if (IsInitialized()) {
        SetRoundRegion({0, 0, width, height});
    }
}

void CSkinDialog::OnCloseBox() {
    if (state_.mainWindowMode) {
        RunMainWindowClosePrompt(*this);
    } else {
        OnCancel();
    }
}

// Sets the shape itself instead of leaving it to OnSize, which does nothing before the dialog is
// initialised.
void CSkinDialog::MoveToScreenRect(const PixelRect& rect) {
    setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    SetRoundRegion({0, 0, rect.Width(), rect.Height()});
    Invalidate();
}

void CSkinDialog::ApplyCursor(SizingCursor cursor) {
    SetCursorShape(CursorOf(cursor).shape());
}

PixelRect CSkinDialog::AvailableScreenRect() const {
    const QScreen* screen = this->screen() != nullptr ? this->screen()
                                                      : QGuiApplication::primaryScreen();
    // With no screen at all, a rectangle of the minimum size at the origin stands in, 785 by 570
    // unless changed.
    if (screen == nullptr) {
        return {0, 0, minimumWidth_, minimumHeight_};
    }
    const QRect area = screen->availableGeometry();
    // Built from width and height because QRect's right() and bottom() lie one pixel short of the
    // exclusive edges used here.
    return PixelRect::FromSize(area.x(), area.y(), area.width(), area.height());
}

}  // namespace tarveny
