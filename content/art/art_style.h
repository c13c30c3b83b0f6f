#pragma once

#include "content/art/art_paint.h"
#include "content/art/vector_art.h"

namespace tarveny::art {

// The shared look of the content's vector art: rounded forms lit from the upper left, with
// a darker outline of their own colour.

// A radial fill lit from the upper left of the bounds: light, base, then shade.
ArtPaint Glossy(ArtColor base, const ArtBounds& bounds);
// A top-to-bottom fill from a lighter to a darker tone of the base.
ArtPaint Shaded(ArtColor base, const ArtBounds& bounds);
// The outline that goes with a fill of this colour.
ArtStroke OutlineOf(ArtColor base, double width = 2.5);
// A soft white highlight ellipse, for shine on round forms.
ArtPaint Shine(const ArtBounds& bounds);
// The bounds of a path's points.
ArtBounds BoundsOf(const ArtPath& path);
// Adds the path filled glossy with its outline.
void AddGlossy(VectorArt& art, const ArtPath& path, ArtColor base, double outline = 2.5);

}  // namespace tarveny::art
