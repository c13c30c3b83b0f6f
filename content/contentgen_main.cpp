#include <string>
#include "content/art/animal_art.h"
#include "content/art/art_canvas.h"
#include "content/art/bubble_art.h"
#include "content/art/celebration_art.h"
#include "content/art/face_art.h"
#include "content/art/frame_art.h"
#include "content/art/icon_art.h"
#include "content/art/nature_art.h"
using namespace tarveny;
int main(int argc, char** argv) {
    std::vector<VectorArt> arts;
    using namespace tarveny::art;
    arts.push_back(Star(ArtColor::Hex(0xF6C431)));
    arts.push_back(Heart(ArtColor::Hex(0xE8365D)));
    arts.push_back(Balloon(ArtColor::Hex(0xE94B5B)));
    arts.push_back(BalloonBunch());
    arts.push_back(GiftBox(ArtColor::Hex(0x4A90E2), ArtColor::Hex(0xF6C431)));
    arts.push_back(PartyHat(ArtColor::Hex(0x8E44AD), ArtColor::Hex(0xF6C431)));
    arts.push_back(Cake());
    arts.push_back(Sparkle(ArtColor::Hex(0xF6C431)));
    arts.push_back(Rose());
    arts.push_back(Cupid());
    arts.push_back(Cloud());
    arts.push_back(Sun());
    arts.push_back(RainDrop(40));
    arts.push_back(Snowflake());
    arts.push_back(Rainbow());
    arts.push_back(Flower(ArtColor::Hex(0xFF7EB6)));
    arts.push_back(Leaf(ArtColor::Hex(0x3E9B3A)));
    arts.push_back(Moon());
    arts.push_back(Glasses(GlassesStyle::Round));
    arts.push_back(Glasses(GlassesStyle::Star));
    arts.push_back(Glasses(GlassesStyle::Heart));
    arts.push_back(Moustache());
    arts.push_back(ClownNose());
    arts.push_back(TopHat());
    arts.push_back(Crown());
    arts.push_back(Portrait({ArtColor::Hex(0xF1C8A5), ArtColor::Hex(0x5A3A22), ArtColor::Hex(0x3B7DD8), 0, true}));
    arts.push_back(Portrait({ArtColor::Hex(0x8D5A3B), ArtColor::Hex(0x1E1A18), ArtColor::Hex(0xE85D75), 1, true}));
    arts.push_back(Portrait({ArtColor::Hex(0xE8B894), ArtColor::Hex(0xC9772E), ArtColor::Hex(0x4CAF50), 2, false}));
    arts.push_back(Portrait({ArtColor::Hex(0xF5D0B5), ArtColor::Hex(0x2E2E2E), ArtColor::Hex(0x9B59B6), 3, true}));
    arts.push_back(CatFace());
    arts.push_back(DogFace());
    arts.push_back(BunnyFace());
    arts.push_back(Bird(ArtColor::Hex(0x4FA3E0)));
    arts.push_back(Butterfly(ArtColor::Hex(0xFF8C42)));
    for (auto style : {BubbleStyle::Speech, BubbleStyle::Thought, BubbleStyle::Shout, BubbleStyle::Message, BubbleStyle::Banner, BubbleStyle::NameTag}) {
        BubbleShape b = MakeBubble(style, 160, 100);
        VectorArt a; a.Add(b.outline, ArtPaint::Solid(ArtColor::Hex(0xFFF3A0))); a.Add(BubbleShading(b)); a.Add(BubbleOutline(style, b));
        arts.push_back(a);
    }
    for (auto style : {FrameStyle::Bevel, FrameStyle::Classic, FrameStyle::SimpleLine}) {
        TintedPiece e = FrameEdge(style), c = FrameCorner(style);
        double t = FrameThickness(style);
        VectorArt a;
        auto addPiece = [&](const TintedPiece& p, ArtTransform tr) { VectorArt f = p.flat; VectorArt col; for (auto& l : f.Layers()) col.Add(l.path, ArtPaint::Solid(ArtColor::Hex(0xB5651D))); a.Add(col, tr); a.Add(p.shade, tr); };
        double w = 120, h = 90;
        addPiece(e, ArtTransform::Scale(w/100,1).Then(ArtTransform::Translate(-w/2, -h/2 - t)));
        addPiece(e, ArtTransform::Scale(h/100,1).Then(ArtTransform::Rotate(90)).Then(ArtTransform::Translate(w/2 + t, -h/2)));
        addPiece(e, ArtTransform::Scale(w/100,1).Then(ArtTransform::Rotate(180)).Then(ArtTransform::Translate(w/2, h/2 + t)));
        addPiece(e, ArtTransform::Scale(h/100,1).Then(ArtTransform::Rotate(270)).Then(ArtTransform::Translate(-w/2 - t, h/2)));
        addPiece(c, ArtTransform::Translate(-w/2 - t, -h/2 - t));
        addPiece(c, ArtTransform::Rotate(90).Then(ArtTransform::Translate(w/2 + t, -h/2 - t)));
        addPiece(c, ArtTransform::Rotate(180).Then(ArtTransform::Translate(w/2 + t, h/2 + t)));
        addPiece(c, ArtTransform::Rotate(270).Then(ArtTransform::Translate(-w/2 - t, h/2 + t)));
        arts.push_back(a);
    }
    for (auto style : {ButtonStyle::Round, ButtonStyle::Square}) {
        TintedPiece p = ShowButton(style); VectorArt a; for (auto& l : p.flat.Layers()) a.Add(l.path, ArtPaint::Solid(ArtColor::Hex(0x2E86DE))); a.Add(p.shade); a.Add(ButtonSymbol(style)); arts.push_back(a);
    }
    arts.push_back(Speaker()); arts.push_back(Microphone()); arts.push_back(MusicNote(ArtColor::Hex(0x8E44AD))); arts.push_back(Bell()); arts.push_back(Badge(ArtColor::Hex(0x4FA3E0)));
    const int cell = 160, cols = 8;
    const int rows = (arts.size() + cols - 1) / cols;
    ArtCanvas sheet(cols * cell, rows * cell, ArtColor::Hex(0xDDE6EE));
    for (size_t i = 0; i < arts.size(); ++i) {
        ArtCanvas c(cell - 6, cell - 6, ArtColor::Hex(0xFFFFFF));
        c.DrawFitted(arts[i], 10);
        sheet.DrawCanvas(c, (i % cols) * cell + 3, (i / cols) * cell + 3);
    }
    sheet.SavePng(argc > 1 ? argv[1] : "/tmp/art.png");
}
