#pragma once

#include "platform/drawing/cdc.h"
#include "platform/drawing/pixel_rect.h"

namespace tarveny {

enum class CopyBack { OnDestroy = 1, Never };

// An off-screen context: a bitmap of a rectangle's size that is drawn on in the
// coordinates of a target context, so that a window receives a finished picture in one
// copy and nothing flickers. A paint handler makes one over its rectangle with
// CopyBack::OnDestroy, draws everything and lets it go; a cached rendering is one made
// with CopyBack::Never, kept by its owner and shown with StretchTo().
//
// The bitmap starts black and is never cleared by the context itself: users draw their
// background first. It has the target's device pixel ratio, so that on a screen at scale 2
// a picture drawn off-screen is as sharp as one drawn on the window itself. It is a plain
// bitmap in memory, so a CMemDC works without a window and on any thread.
class CMemDC : public CDC {
  public:
    // A black bitmap of the rectangle's size, with the viewport origin at (-left, -top):
    // a pixel drawn at (left, top) is the bitmap's first. With CopyBack::OnDestroy the
    // target, which must then outlive this context, receives the bitmap on the same
    // rectangle when this context is destroyed; otherwise the target is not kept and may
    // be null. An empty rectangle gives a context without a surface.
    CMemDC(CDC* target, const PixelRect& rect, CopyBack copyBack);
    ~CMemDC() override;

    // The rectangle in the target's coordinates.
    const PixelRect& GetRect() const { return rect_; }

    // Copies the whole bitmap onto the destination rectangle of the target, stretched or
    // shrunk in the target's stretch mode. False when either context has no surface.
    bool StretchTo(CDC& target, const PixelRect& destination) const;

  private:
    CDC* target_;
    PixelRect rect_;
};

}  // namespace tarveny
