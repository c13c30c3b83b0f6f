#include "content/library/template_preview.h"

#include <QImage>

#include "content/art/art_canvas.h"
#include "content/movies/component_movie.h"
#include "core/picture/picture.h"
#include "flash/player/swf_player.h"
#include "flash/render/movie_renderer.h"
#include "media/picture/canvas.h"
#include "media/picture/resampling.h"

namespace tarveny {
namespace {

constexpr int32_t kPreviewQuality = 90;
// Frames played on the page before it is taken, so that its parts have settled.
constexpr int kSettlingFrames = 20;

// The template as the editing pages show it: edit mode, at the page of its look.
bool ShowEditingPage(SwfPlayer& player, const std::vector<uint8_t>& movie) {
    if (!player.Load(movie)) {
        return false;
    }
    player.SetVariable("_root.movie", "5");
    player.Advance();
    player.Advance();
    player.TGotoLabel("_root", "editCustom");
    for (int frame = 0; frame < kSettlingFrames; ++frame) {
        player.Advance();
    }
    return true;
}

}  // namespace

std::vector<uint8_t> TemplatePreviewJpeg(const std::vector<uint8_t>& movie, ArtColor stageColor) {
    SwfPlayer player;
    if (!ShowEditingPage(player, movie)) {
        return {};
    }
    Picture picture;
    CopyImageToPicture(MovieRenderer().RenderFrame(player, kStageWidth, kStageHeight), picture);
    if (!FitInto(picture, kTemplatePreviewWidth, kTemplatePreviewHeight, Enlarging::Refused) ||
        !CenterOnCanvas(picture, kTemplatePreviewWidth, kTemplatePreviewHeight,
                        {stageColor.red, stageColor.green, stageColor.blue})) {
        return {};
    }
    return picture.EncodeJpeg(kPreviewQuality);
}

}  // namespace tarveny
