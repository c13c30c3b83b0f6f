#pragma once

#include "platform/drawing/cdc.h"

class QPainter;

namespace tarveny {

// A context that draws through a painter owned by someone else, typically the painter of
// a widget's paint event, so that ui/ hands its windows to the program's drawing code.
// The painter must be active and outlive this context; its state (transform, render
// hints) is saved when the context is made and restored when it ends. A null or inactive
// painter gives a context without a surface. The surface can be read (BitBlt from it,
// GetPixel) only when the painter paints on a QImage.
class PainterDC : public CDC {
  public:
    explicit PainterDC(QPainter* painter);
};

}  // namespace tarveny
