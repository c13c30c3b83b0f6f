/*
 * Makes a borrowed painter usable as a CDC, which does the drawing.
 */
#include "platform/drawing/painter_dc.h"

#include "platform/drawing/cdc_impl.h"

namespace tarveny {

PainterDC::PainterDC(QPainter* painter) : CDC(Impl::OverPainter(painter)) {}

}  // namespace tarveny
