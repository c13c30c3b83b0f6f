/*
 * Turns a movie's matrices into affine maps and chains them, so that nested objects can be placed
 * by one map.
 */
#include "flash/render/render_list.h"

namespace tarveny {

RenderTransform RenderTransform::From(const SwfMatrix& matrix) {
    return RenderTransform{matrix.scaleX.ToDouble(),      matrix.rotateSkew0.ToDouble(),
                           matrix.rotateSkew1.ToDouble(), matrix.scaleY.ToDouble(),
                           static_cast<double>(matrix.translateX.value),
                           static_cast<double>(matrix.translateY.value)};
}

// Applies inner first, then this map: doubling and adding 10 after an inner shift of 5 gives a
// shift of 2 * 5 + 10 = 20.
RenderTransform RenderTransform::After(const RenderTransform& inner) const {
    return RenderTransform{a * inner.a + c * inner.b,           b * inner.a + d * inner.b,
                           a * inner.c + c * inner.d,           b * inner.c + d * inner.d,
                           a * inner.tx + c * inner.ty + tx,    b * inner.tx + d * inner.ty + ty};
}

}  // namespace tarveny
