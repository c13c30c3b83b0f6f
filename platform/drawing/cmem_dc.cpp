/*
 * Lends a target context a bitmap addressed in the target's own coordinates, and hands the picture
 * over through the target's blit methods.
 */
#include "platform/drawing/cmem_dc.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "platform/drawing/cdc_impl.h"

namespace tarveny {
namespace {

// -value, kept in range for the smallest int32.
int32_t Negated(int32_t value) {
    // Negated in 64 bits, since -(-2147483648) does not fit an int32; it comes out as 2147483647.
    return static_cast<int32_t>(
        std::min<int64_t>(-static_cast<int64_t>(value), std::numeric_limits<int32_t>::max()));
}

}  // namespace

CMemDC::CMemDC(CDC* target, const PixelRect& rect, CopyBack copyBack)
    : CDC(Impl::OverNewBitmap(rect.Width(), rect.Height(), target != nullptr ? target->DevicePixelRatio() : 1.0)),
      target_(copyBack == CopyBack::OnDestroy ? target : nullptr),
      rect_(rect) {
    SetViewportOrigin({Negated(rect.left), Negated(rect.top)});
}

CMemDC::~CMemDC() {
    // The base class is destroyed after this body, so the bitmap can still be read.
    if (target_ != nullptr) {
        target_->BitBlt(rect_, *this, rect_.TopLeft());
    }
}

bool CMemDC::StretchTo(CDC& target, const PixelRect& destination) const {
    return target.StretchBlt(destination, *this, rect_);
}

}  // namespace tarveny
