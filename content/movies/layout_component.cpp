/*
 * Builds a layout's movie piece and its thumbnail from one photo rectangle. LayoutComponent
 * returns a writer that places the shadow and publishes the rectangle's text on _root when it
 * runs, while LayoutPicture draws the same shadow into a still. Both turn their shapes through
 * TurnAboutCenter, so shadow and photo tilt together.
 */
#include "content/movies/layout_component.h"

#include "authoring/swf/action_builder.h"
#include "authoring/swf/swf_control_tags.h"
#include "content/movies/component_protocol.h"
#include "content/movies/stage_placement.h"

namespace tarveny {
namespace {

// The rectangle's outline through a transform that turns it about its centre.
ArtTransform TurnAboutCenter(const StagePhotoRect& rect) {
    // The centre is moved to the origin, turned there and moved back; for 126, 60, 480 by 360 it
    // is (366, 240).
    const double cx = rect.x + rect.width / 2;
    const double cy = rect.y + rect.height / 2;
    return ArtTransform::Translate(-cx, -cy).Then(ArtTransform::Rotate(rect.rotation)).Then(ArtTransform::Translate(cx, cy));
}

}  // namespace

VectorArt PhotoShadow(const StagePhotoRect& rect) {
    VectorArt shadow;
    // Rings of falling darkness make the soft edge.
    for (int ring = 0; ring < 5; ++ring) {
        // The growth runs 14, 11, 8, 5, 2, so the faint rings overlap most inside and the edge
        // thins outwards.
        const double grow = 14.0 - ring * 3.0;
        shadow.Add(ArtPath::RoundedRectangle(rect.x + 7 - grow, rect.y + 10 - grow, rect.width + 2 * grow,
                                             rect.height + 2 * grow, grow + 4)
                       .Transformed(TurnAboutCenter(rect)),
                   ArtPaint::Solid(ArtColor::Hex(0x000000, 14)));
    }
    return shadow;
}

ComponentWriter LayoutComponent(const StagePhotoRect& rect) {
    // The rectangle is captured by value, since the writer can run after the caller's reference is
    // gone.
    return [rect](MovieDictionary& dictionary, SwfTimeline& body) {
        PlaceAt(body, 1, dictionary.Shape(PhotoShadow(rect)));
        ActionBuilder code;
        code.SetMember(as::Path("_root"), protocol::kPhotoRect, rect.Text());
        body.Add(DoAction(code.Finish()));
    };
}

VectorArt LayoutPicture(const StagePhotoRect& rect) {
    VectorArt picture;
    picture.Add(ArtPath::Rectangle(0, 0, kStageWidth, kStageHeight),
                ArtPaint::Linear({0, 0}, {0, kStageHeight}, std::vector<ArtColor>{ArtColor::Hex(0xEEF3F8), ArtColor::Hex(0xC9D6E3)}));
    picture.Add(PhotoShadow(rect));
    picture.Add(ArtPath::Rectangle(rect.x, rect.y, rect.width, rect.height).Transformed(TurnAboutCenter(rect)),
                ArtPaint::Linear({0, rect.y}, {0, rect.y + rect.height},
                                 std::vector<ArtColor>{ArtColor::Hex(0x8EC5F0), ArtColor::Hex(0x4F8FC9)}),
                ArtStroke{6, ArtColor::Hex(0xFFFFFF)});
    // The caption bar is not turned with the photo; for the default rectangle it starts at y 450.
    const double captionY = rect.y + rect.height + 30;
    picture.Add(ArtPath::RoundedRectangle(rect.x + rect.width * 0.2, captionY, rect.width * 0.6, 16, 8),
                ArtPaint::Solid(ArtColor::Hex(0x5A6B7C)));
    return picture;
}

}  // namespace tarveny
