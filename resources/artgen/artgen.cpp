// Draws every numbered bitmap of the program into a folder as <id>.png:
//   tarveny_artgen <output folder>
// or the desktop's icons of the program and of its show files, drawn like icon 775, into
// <folder>/hicolor/<size>x<size>/{apps,mimetypes}/:
//   tarveny_artgen --icons <folder>
// The looks are drawn with QPainter from the art table and its cut layouts
// (resources/art/bitmap_art.h), so the controls always find what they cut.
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRadialGradient>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "resources/art/bitmap_art.h"

namespace {

using tarveny::art::ArtLook;
using tarveny::art::BitmapArt;

// The lowest byte is red, then green, then blue, so 0x112233 gives red 0x33, green 0x22 and blue
// 0x11. The top byte is ignored and the colour comes out opaque. Swapping the shifts would
// exchange red and blue in each colour taken from the art table.
QColor FromColorValue(uint32_t value) {
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

// These colours are built before main runs. That works because a QColor needs no application
// object; a QFont does, which is why fonts are made on demand in ArtFont instead.
const QColor kArtBackground = FromColorValue(tarveny::art::kDialogBackground);
const QColor kArtBorder = FromColorValue(tarveny::art::kPanelBorder);
const QColor kArtInk(60, 56, 52);

// The size is in pixels, not points, so text keeps its place in the bitmaps whatever the screen's
// resolution. The size has to be above zero. If the named family is not installed, Qt picks
// another font, and the words then come out with other widths.
QFont ArtFont(int pixelSize, QFont::Weight weight) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

// A dialog skin: white body, a soft caption band, a thin border with round corners.
void DrawSkin(QPainter& painter, const BitmapArt& art) {
    namespace skin = tarveny::art::skin;
    const QColor accent = FromColorValue(art.accent);
    painter.fillRect(QRect(0, 0, art.width, art.height), kArtBackground);
    // addRoundedRect takes a radius while the shared constant is a diameter, hence the halving.
    const qreal radius = skin::kRegionCornerDiameter / 2.0;
    // The half-pixel inset puts a one-pixel pen exactly on the outermost pixels: for a width of
    // 100 the path runs from 0.5 to 99.5 and the stroke covers columns 0 and 99. On whole
    // coordinates the line would smear over two columns.
    const QRectF outline(0.5, 0.5, art.width - 1.0, art.height - 1.0);
    QPainterPath body;
    body.addRoundedRect(outline, radius, radius);
    painter.save();
    // The clip keeps the band and the fade out of the rounded corners, which stay in the plain
    // background colour. It has to be lifted again before the outline is stroked, since half of
    // the pen lies outside this path and would be cut off.
    painter.setClipPath(body);
    QLinearGradient band(0, 0, 0, skin::kCaptionBandHeight);
    // lighter() raises the brightness by a percentage, so the band starts at 112% and grows paler
    // towards its lower edge at 135%. A black accent would stay black, because its brightness of
    // zero is multiplied.
    band.setColorAt(0.0, accent.lighter(112));
    band.setColorAt(1.0, accent.lighter(135));
    painter.fillRect(QRectF(0, 0, art.width, skin::kCaptionBandHeight), band);
    painter.fillRect(QRectF(0, skin::kCaptionBandHeight, art.width, 1), accent);
    // The fade begins one row lower than the band because that row is the solid accent line. It
    // covers seven rows and its gradient ends where they end, so it runs into the body without a
    // visible step.
    QLinearGradient fade(0, skin::kCaptionBandHeight + 1, 0, skin::kCaptionBandHeight + 8);
    fade.setColorAt(0.0, accent.lighter(150));
    fade.setColorAt(1.0, kArtBackground);
    painter.fillRect(QRectF(0, skin::kCaptionBandHeight + 1, art.width, 7), fade);
    painter.restore();
    painter.setPen(QPen(accent.darker(125), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(body);
}

QPainterPath RoundedBox(const QRectF& rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

enum class ButtonState { Normal, Hover, Disabled, Pressed };

// Between a button's word and the ends of its face, and the smallest size a word shrinks to.
constexpr qreal kButtonWordMargin = 5;
// The shrinking stops here even if the word is still too wide; such a word is drawn at this size
// all the same.
constexpr int kSmallestButtonWordSize = 8;

// The sign of an icon button, centred in the cell: a magnifier with plus or minus, four
// corners of a frame (the whole picture), lines of text aligned left, centred or right, or
// an arrow up (forward) or down (behind) over a stack of two cards.
void DrawButtonSign(QPainter& painter, const QRectF& cell, std::string_view sign, const QColor& ink) {
    // The signs are built from fixed pixel offsets around this centre, so they do not grow or
    // shrink with the cell. A sign name that matches none of the branches draws nothing and leaves
    // a bare button face.
    const QPointF c = cell.center();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (sign == "zoom-in" || sign == "zoom-out") {
        // The lens sits up and to the left so that lens and handle together look centred. The
        // handle starts 4.5 pixels away on both axes, about 6.4 along the diagonal, which is just
        // outside the lens radius of 6.
        const QPointF lens = c + QPointF(-2, -2);
        painter.drawEllipse(lens, 6, 6);
        painter.drawLine(lens + QPointF(4.5, 4.5), lens + QPointF(9, 9));
        painter.drawLine(lens + QPointF(-3, 0), lens + QPointF(3, 0));
        if (sign == "zoom-in") {
            painter.drawLine(lens + QPointF(0, -3), lens + QPointF(0, 3));
        }
    } else if (sign == "zoom-whole") {
        const QRectF frame(c.x() - 8, c.y() - 6, 16, 12);
        const qreal arm = 4;
        for (const QPointF corner : {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()}) {
            // The frame straddles the centre, so comparing a corner with it tells the side. A left
            // corner gets an arm of +4 to the right and a right corner one of -4, and likewise
            // vertically, so both arms run along the frame's edges towards the other corners.
            const qreal dx = corner.x() < c.x() ? arm : -arm;
            const qreal dy = corner.y() < c.y() ? arm : -arm;
            painter.drawPolyline(QPolygonF({corner + QPointF(dx, 0), corner, corner + QPointF(0, dy)}));
        }
    } else if (sign.starts_with("align-")) {
        // The longest lines are 14 wide and span 7 to each side of the centre, which sets the
        // margins. The line of 9 then starts at -7 when aligned left, at -4.5 when centred and at
        // -2 when aligned right. Another ending after "align-" is drawn as left.
        const qreal lengths[] = {14, 9, 14, 7};
        for (int line = 0; line < 4; ++line) {
            const qreal y = c.y() - 6 + line * 4;
            const qreal length = lengths[line];
            qreal left = c.x() - 7;
            if (sign == "align-centre") {
                left = c.x() - length / 2;
            } else if (sign == "align-right") {
                left = c.x() + 7 - length;
            }
            // Flat caps keep the lines at their exact lengths; round ones would lengthen them and
            // blur the common margin.
            painter.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(QPointF(left, y), QPointF(left + length, y));
        }
    } else if (sign == "forward" || sign == "behind") {
        const bool up = sign == "forward";
        painter.setPen(QPen(ink, 1.2));
        // The outlined card is drawn first and the filled one over it, moved up 3 pixels for
        // forward or down 3 for behind. The order matters, because the filled card hides the part
        // of the outline that it overlaps.
        painter.drawRect(QRectF(c.x() - 8, c.y() - 1, 9, 7));
        painter.setBrush(ink);
        painter.drawRect(QRectF(c.x() - 5, up ? c.y() - 4 : c.y() + 2, 9, 7));
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const qreal x = c.x() + 7;
        const qreal tip = up ? c.y() - 8 : c.y() + 8;
        const qreal tail = up ? c.y() + 6 : c.y() - 6;
        painter.drawLine(QPointF(x, tail), QPointF(x, tip));
        // The arrow head's ends lie 3.5 pixels behind the tip, so the sign follows the direction:
        // pointing up, the tip is at -8 and the ends at -4.5; pointing down, they are at +8 and
        // +4.5.
        const qreal back = up ? 3.5 : -3.5;
        painter.drawPolyline(QPolygonF({QPointF(x - 3.5, tip + back), QPointF(x, tip), QPointF(x + 3.5, tip + back)}));
    }
    painter.restore();
}

// One state of a push button: a rounded, softly shaded face with its word.
void DrawButtonState(QPainter& painter, const QRectF& cell, const BitmapArt& art,
                     ButtonState state, const QColor& surround) {
    // The face is inset and has round corners, so the cell is filled first; otherwise whatever was
    // there before would show around the button.
    painter.fillRect(cell, surround);
    QColor face = FromColorValue(art.accent);
    QColor ink = Qt::white;
    qreal offset = 0;
    // Disabled drops the accent for fixed greys, so a disabled button looks alike whatever its
    // colour. Pressed also sets an offset that moves the word or sign one pixel right and down,
    // while the face itself stays in place.
    switch (state) {
        case ButtonState::Normal:
            break;
        case ButtonState::Hover:
            face = face.lighter(118);
            break;
        case ButtonState::Disabled:
            face = QColor(196, 196, 196);
            ink = QColor(245, 245, 245);
            break;
        case ButtonState::Pressed:
            face = face.darker(118);
            offset = 1;
            break;
    }
    const QRectF shape = cell.adjusted(2.5, 2.5, -2.5, -2.5);
    QLinearGradient shade(shape.topLeft(), shape.bottomLeft());
    // The shade normally runs from light at the top to the face colour at the bottom. For the
    // pressed state it is turned round, dark above and lighter below, which makes the face look
    // sunk in.
    shade.setColorAt(0.0, state == ButtonState::Pressed ? face : face.lighter(125));
    shade.setColorAt(1.0, state == ButtonState::Pressed ? face.lighter(110) : face);
    painter.setPen(QPen(face.darker(130), 1.0));
    painter.setBrush(shade);
    painter.drawPath(RoundedBox(shape, 7));
    if (state == ButtonState::Hover) {
        painter.setPen(QPen(QColor(255, 255, 255, 170), 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(RoundedBox(shape.adjusted(1, 1, -1, -1), 6));
    }
    // For an icon button the word field holds the name of a sign, not text to show, so it goes to
    // DrawButtonSign and the text fitting below is skipped.
    if (art.look == ArtLook::IconButton) {
        DrawButtonSign(painter, cell.translated(offset, offset), art.word, ink);
        return;
    }
    // The word fits between the face's rounded ends; a long word is drawn smaller.
    const QString word = QString::fromUtf8(art.word);
    // The inset takes 5 pixels off the cell's width and the margins 10 more: a cell 80 wide leaves
    // 65 for the word. Height sets the starting size, so a cell 30 high starts at 13 and goes down
    // one pixel at a time. A cell of 19 or lower starts at 8 or less and is not shrunk at all.
    const qreal room = shape.width() - 2 * kButtonWordMargin;
    int size = static_cast<int>(cell.height() * 0.46);
    while (size > kSmallestButtonWordSize && QFontMetricsF(ArtFont(size, QFont::DemiBold)).horizontalAdvance(word) > room) {
        --size;
    }
    painter.setPen(ink);
    painter.setFont(ArtFont(size, QFont::DemiBold));
    painter.drawText(cell.translated(offset, offset), Qt::AlignCenter, word);
}

void DrawButton(QPainter& painter, const BitmapArt& art) {
    // The division keeps fractions: a strip 150 wide has cells of 37.5. Rounding down here would
    // let the later states drift left of the quarters of the bitmap.
    const qreal stateWidth = art.width / 4.0;
    // The full-screen player's button sits on black.
    const QColor surround = art.id == 428 ? QColor(Qt::black) : kArtBackground;
    // The order of this array is the order of the looks in the strip from left to right. Changing
    // it would show the wrong look for a state to code that cuts the strip by position.
    const ButtonState states[] = {ButtonState::Normal, ButtonState::Hover, ButtonState::Disabled,
                                  ButtonState::Pressed};
    for (int i = 0; i < 4; ++i) {
        DrawButtonState(painter, QRectF(i * stateWidth, 0, stateWidth, art.height), art,
                        states[i], surround);
    }
}

// A message picture: a round emblem on the left; the text box stays plain.
void DrawMessagePicture(QPainter& painter, const BitmapArt& art) {
    painter.fillRect(QRect(0, 0, art.width, art.height), kArtBackground);
    const QColor accent = FromColorValue(art.accent);
    // The emblem is centred vertically but has a fixed place and size across: with a radius of 46
    // it spans x from 34 to 126. A bitmap lower than 92 pixels would cut off its top and bottom.
    const QPointF centre(80, art.height / 2.0);
    const qreal radius = 46;
    // The light comes from the upper left, so the gradient's centre is shifted there. Its radius
    // of about 64 nearly reaches the far lower right edge, some 67 pixels away, and the plain
    // accent is therefore met just before that edge.
    QRadialGradient glow(centre - QPointF(14, 16), radius * 1.4);
    glow.setColorAt(0.0, accent.lighter(140));
    glow.setColorAt(1.0, accent);
    painter.setPen(QPen(accent.darker(130), 1.5));
    painter.setBrush(glow);
    // The tip has its own inside and leaves early, so it gets neither the circle or triangle nor
    // the white mark below.
    if (art.look == ArtLook::TipPicture) {
        // A light bulb: the glass, its screw base and a glint.
        const QPointF glass = centre - QPointF(0, 10);
        painter.drawEllipse(glass, radius * 0.72, radius * 0.72);
        painter.setBrush(QColor(150, 150, 160));
        painter.setPen(QPen(QColor(110, 110, 120), 1.5));
        // The glass has a radius of about 33 and the base begins about 28.5 below the glass's
        // centre. This overlap of some 4.6 pixels, with the base drawn second, joins the two
        // without a gap.
        painter.drawRoundedRect(QRectF(centre.x() - 14, glass.y() + radius * 0.62, 28, 22), 5, 5);
        painter.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The
        // glint runs from 100 to 170 degrees, along the upper left of the glass and on the side
        // where the glow is brightest.
        painter.drawArc(QRectF(glass.x() - 20, glass.y() - 20, 40, 40), 100 * 16, 70 * 16);
        painter.drawLine(QPointF(centre.x() - 7, glass.y() + radius * 0.62 + 8),
                         QPointF(centre.x() + 7, glass.y() + radius * 0.62 + 8));
        return;
    }
    if (art.look == ArtLook::WarningPicture) {
        QPainterPath triangle;
        triangle.moveTo(centre + QPointF(0, -radius));
        triangle.lineTo(centre + QPointF(radius * 1.05, radius * 0.8));
        triangle.lineTo(centre + QPointF(-radius * 1.05, radius * 0.8));
        triangle.closeSubpath();
        painter.drawPath(triangle);
    } else {
        painter.drawEllipse(centre, radius, radius);
    }
    // The wide pen with round caps shapes the marks: a single drawPoint becomes a dot 9 pixels
    // across, which is how the exclamation mark gets its point.
    QPen mark(Qt::white, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(mark);
    painter.setBrush(Qt::NoBrush);
    switch (art.look) {
        case ArtLook::ErrorPicture:
            painter.drawLine(centre + QPointF(-17, -17), centre + QPointF(17, 17));
            painter.drawLine(centre + QPointF(17, -17), centre + QPointF(-17, 17));
            break;
        case ArtLook::WarningPicture:
            painter.drawLine(centre + QPointF(0, -16), centre + QPointF(0, 10));
            painter.drawPoint(centre + QPointF(0, 26));
            break;
        // The tick is the fallback, so it belongs to the success picture and would also be given
        // to any new look sent here without a case of its own.
        default:
            painter.drawPolyline(QPolygonF({centre + QPointF(-20, 2), centre + QPointF(-5, 17),
                                            centre + QPointF(22, -16)}));
            break;
    }
}

// One column of scroll bar looks: arrows, thumb parts and (first column only) the track.
void DrawScrollColumn(QPainter& painter, int left, const QColor& face, bool withTrack) {
    namespace bar = tarveny::art::scroll_bar;
    const qreal width = bar::kColumnWidth;
    // Here bottom is the first row after the arrow's box, not its last row. The triangle is
    // mirrored by the sign of dy: pointing up, its tip is 3.5 above the centre and its base 2.5
    // below.
    auto arrow = [&](int top, int bottom, bool up) {
        const QRectF box(left + 0.5, top + 0.5, width - 1, bottom - top - 1);
        painter.setPen(QPen(face.darker(125), 1));
        painter.setBrush(face.lighter(150));
        painter.drawPath(RoundedBox(box, 4));
        const QPointF c = box.center();
        const qreal dy = up ? -1 : 1;
        painter.setPen(Qt::NoPen);
        painter.setBrush(face.darker(160));
        painter.drawPolygon(QPolygonF({c + QPointF(0, 3.5 * dy), c + QPointF(4.5, -2.5 * dy),
                                       c + QPointF(-4.5, -2.5 * dy)}));
    };
    arrow(bar::kFirstArrowTop, bar::kFirstArrowBottom, true);
    arrow(bar::kSecondArrowTop, bar::kSecondArrowBottom, false);
    if (withTrack) {
        // The track is a single row. Its whole width is filled first and the two end pixels are
        // recoloured after that; in the other order the fill would wipe them out.
        painter.fillRect(QRect(left, bar::kTrackTop, bar::kColumnWidth, 1), QColor(243, 240, 236));
        painter.fillRect(QRect(left, bar::kTrackTop, 1, 1), face.lighter(130));
        painter.fillRect(QRect(left + bar::kColumnWidth - 1, bar::kTrackTop, 1, 1),
                         face.lighter(130));
    }
    // The thumb: a pill whose ends are the caps and whose body is the middle row.
    const QColor thumb = face.lighter(115);
    const QRectF pill(left + 3.5, bar::kThumbStartTop + 0.5, width - 7,
                      bar::kThumbEndBottom - bar::kThumbStartTop - 1);
    painter.save();
    // Each cap is the same pill seen through its own clip. The pill is lengthened by 20 pixels on
    // the side away from the cap, which moves its other rounded end further from the clip. The
    // second setClipRect replaces the first instead of narrowing it.
    painter.setClipRect(QRect(left, bar::kThumbStartTop, bar::kColumnWidth,
                              bar::kThumbStartBottom - bar::kThumbStartTop));
    painter.setPen(QPen(face.darker(120), 1));
    painter.setBrush(thumb);
    painter.drawPath(RoundedBox(pill.adjusted(0, 0, 0, 20), 5));
    painter.setClipRect(QRect(left, bar::kThumbEndTop, bar::kColumnWidth,
                              bar::kThumbEndBottom - bar::kThumbEndTop));
    painter.drawPath(RoundedBox(pill.adjusted(0, -20, 0, 0), 5));
    painter.restore();
    // These rows are all alike, with a border pixel at each side. They start 3 pixels in because
    // the pill's pen is centred at 3.5 and so covers that same column; caps and body would not
    // line up with another inset.
    for (int row = bar::kThumbMiddleTop; row < bar::kThumbMiddleBottom; ++row) {
        painter.fillRect(QRect(left + 3, row, bar::kColumnWidth - 6, 1), face.darker(120));
        painter.fillRect(QRect(left + 4, row, bar::kColumnWidth - 8, 1), thumb);
    }
}

void DrawScrollBarStrip(QPainter& painter, const BitmapArt& art) {
    namespace bar = tarveny::art::scroll_bar;
    painter.fillRect(QRect(0, 0, art.width, art.height), kArtBackground);
    const QColor accent = FromColorValue(art.accent);
    // There is one colour for each column, four in all, so kColumnLefts must not have more entries
    // than this array. The last look is a fixed grey that does not follow the accent.
    const QColor looks[] = {accent, accent.darker(125), accent.lighter(115), QColor(190, 190, 190)};
    for (size_t i = 0; i < bar::kColumnLefts.size(); ++i) {
        DrawScrollColumn(painter, bar::kColumnLefts[i], looks[i], i == 0);
    }
}

void DrawSliderLook(QPainter& painter, int top, const QColor& face) {
    namespace sl = tarveny::art::slider;
    // The groove is 5 rows high and sits in the middle of the look. For a look 21 high, 21 / 2 - 2
    // gives 8, so the groove takes rows 8 to 12 around the middle row 10.
    const int groove = top + sl::kLookHeight / 2 - 2;
    const QColor grooveColor = face.lighter(140);
    // Caps: the rounded ends of the groove.
    painter.setPen(QPen(face.darker(115), 1));
    painter.setBrush(grooveColor);
    painter.drawPath(RoundedBox(QRectF(sl::kLeftCap.left + 0.5, groove + 0.5, 12, 4), 2));
    // The rounded box may reach past the cap's edge. The two columns beyond it are painted over,
    // so the cap ends in a straight cut that meets the middle piece. fillRect leaves pen and brush
    // alone, so the right cap is drawn with the same ones.
    painter.fillRect(QRect(sl::kLeftCap.right, groove, 2, 5), kArtBackground);
    painter.drawPath(RoundedBox(QRectF(sl::kRightCap.right - 12.5, groove + 0.5, 12, 4), 2));
    painter.fillRect(QRect(sl::kRightCap.left - 2, groove, 2, 5), kArtBackground);
    // The middle piece is one column of edge, three fill pixels and edge, on the same rows as the
    // outlines of the caps. Changing the groove's height means changing these offsets together
    // with the boxes above.
    painter.fillRect(QRect(sl::kMiddle.left, groove, 1, 1), face.darker(115));
    painter.fillRect(QRect(sl::kMiddle.left, groove + 1, 1, 3), grooveColor);
    painter.fillRect(QRect(sl::kMiddle.left, groove + 4, 1, 1), face.darker(115));
    painter.fillRect(QRect(sl::kCentreMark.left + 2, top + 1, 1, sl::kLookHeight - 2),
                     face.darker(130));
    QRadialGradient knob(QPointF(sl::kThumb.left + 5, top + 5), 9);
    knob.setColorAt(0.0, face.lighter(150));
    knob.setColorAt(1.0, face);
    painter.setPen(QPen(face.darker(140), 1));
    painter.setBrush(knob);
    painter.drawEllipse(QRectF(sl::kThumb.left + 0.5, top + 0.5, sl::kThumb.Width() - 1,
                               sl::kLookHeight - 1));
}

void DrawSliderStrip(QPainter& painter, const BitmapArt& art) {
    namespace sl = tarveny::art::slider;
    painter.fillRect(QRect(0, 0, art.width, art.height), kArtBackground);
    DrawSliderLook(painter, sl::kEnabledTop, FromColorValue(art.accent));
    // The disabled look has the same geometry and differs in its face colour alone, a fixed grey,
    // so both rows can be cut with the same columns.
    DrawSliderLook(painter, sl::kDisabledTop, QColor(190, 190, 190));
}

void DrawCheckStrip(QPainter& painter, const BitmapArt& art) {
    namespace cs = tarveny::art::check_strip;
    painter.fillRect(QRect(0, 0, art.width, art.height), Qt::white);
    const QColor accent = FromColorValue(art.accent);
    for (int i = 0; i < cs::kImageCount; ++i) {
        // The strip holds four looks without a tick and then the same four with one. Image 6, for
        // example, is look 2, the dark border, with a tick. Look 1 has a tinted fill and look 3 is
        // grey.
        const int look = i % 4;
        const bool checked = i >= 4;
        const QRectF box(i * cs::kImageSize + 1.5, 1.5, cs::kImageSize - 3, cs::kImageSize - 3);
        QColor border = look == 2 ? accent.darker(140) : QColor(150, 140, 128);
        QColor fill = Qt::white;
        if (look == 1) {
            fill = accent.lighter(160);
        } else if (look == 3) {
            fill = QColor(228, 228, 228);
            border = QColor(180, 180, 180);
        }
        painter.setPen(QPen(border, 1));
        painter.setBrush(fill);
        painter.drawPath(RoundedBox(box, 3));
        if (checked) {
            painter.setPen(QPen(look == 3 ? QColor(160, 160, 160) : accent.darker(170), 2.2,
                                Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // The tick is placed from the box's corner in fixed pixels, reaching 10 across and 9.5
            // down. It does not follow kImageSize, so a smaller image would need other points.
            const QPointF o = box.topLeft();
            painter.drawPolyline(QPolygonF({o + QPointF(3, 6.5), o + QPointF(5.5, 9.5),
                                            o + QPointF(10, 3)}));
        }
    }
}

void DrawSkinLabelStrip(QPainter& painter, const BitmapArt& art) {
    painter.fillRect(QRect(0, 0, art.width, art.height), kArtBackground);
    // The halves are whole pixels. With an odd width of 101 each is 50 wide and the last column
    // stays in the background colour. The left half has the accent and the right half a light
    // grey.
    const int half = art.width / 2;
    const QColor looks[] = {FromColorValue(art.accent), QColor(222, 222, 222)};
    for (int i = 0; i < 2; ++i) {
        const QRectF pill(i * half + 0.5, 0.5, half - 1, art.height - 1);
        QLinearGradient shade(pill.topLeft(), pill.bottomLeft());
        shade.setColorAt(0.0, looks[i].lighter(125));
        shade.setColorAt(1.0, looks[i]);
        painter.setPen(QPen(looks[i].darker(125), 1));
        painter.setBrush(shade);
        // The radius is slightly less than half the pill's height, which gives nearly round ends:
        // for a bitmap 20 high it is 9, against a box 19 high.
        painter.drawPath(RoundedBox(pill, art.height / 2.0 - 1));
    }
}

void DrawTabFrame(QPainter& painter, const BitmapArt& art) {
    painter.fillRect(QRect(0, 0, art.width, art.height), Qt::white);
    painter.setPen(QPen(FromColorValue(art.accent), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(RoundedBox(QRectF(0.5, 0.5, art.width - 1, art.height - 1), 7));
}

// The template creator's panel tabs: three tabs with black outlines on the dialog's
// background; the selected one is white and open towards the panel below it.
void DrawPanelTabs(QPainter& painter, const BitmapArt& art) {
    namespace tabs = tarveny::art::panel_tabs;
    painter.fillRect(QRect(0, 0, art.width, art.height), kArtBackground);
    // These words are both drawn and compared with the entry's own word to find the selected tab.
    // The comparison is exact, so the spelling has to agree with the art table; with no match, no
    // tab is white and the line below stays closed.
    const char* words[tabs::kTabCount] = {"Photos", "Text", "Accesories"};
    const qreal tabWidth = static_cast<qreal>(art.width) / tabs::kTabCount;
    for (int tab = 0; tab < tabs::kTabCount; ++tab) {
        const bool selected = std::strcmp(words[tab], art.word) == 0;
        // The shape reaches more than 10 pixels below the bitmap, so its lower round corners are
        // cut away and the tab looks open at the foot. It is 2 pixels narrower than its share,
        // which leaves a gap between neighbours.
        const QRectF shape(tab * tabWidth + 0.5, 2.5, tabWidth - 2, art.height + 8);
        painter.save();
        // Unselected tabs stop one row above the bottom, where the black line will run; the
        // selected one goes right down to the panel.
        painter.setClipRect(QRectF(0, 0, art.width, art.height - (selected ? 0 : 1)));
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(selected ? QColor(Qt::white) : FromColorValue(art.accent).lighter(140));
        painter.drawPath(RoundedBox(shape, 6));
        painter.restore();
        painter.setPen(kArtInk);
        painter.setFont(ArtFont(12, selected ? QFont::Bold : QFont::Normal));
        // Taking 10 off the height brings the text box back to about the visible part of the tab.
        // Centred in the full shape, the word would sit too low.
        painter.drawText(shape.adjusted(0, 0, 0, -10), Qt::AlignCenter, QString::fromLatin1(words[tab]));
    }
    // The line is drawn across the whole width after the tabs, and the stretch under the selected
    // tab is then painted white again. The order is needed, or the line would close off the open
    // tab.
    painter.fillRect(QRectF(0, art.height - 1, art.width, 1), Qt::black);
    const QString selectedWord = QString::fromLatin1(art.word);
    for (int tab = 0; tab < tabs::kTabCount; ++tab) {
        if (selectedWord == QLatin1String(words[tab])) {
            painter.fillRect(QRectF(tab * tabWidth + 1.5, art.height - 1, tabWidth - 3, 1), Qt::white);
        }
    }
}

// The corner picture: a small stack of photos.
void DrawCornerPicture(QPainter& painter, const BitmapArt& art) {
    painter.fillRect(QRect(0, 0, art.width, art.height), kArtBackground);
    const QColor accent = FromColorValue(art.accent);
    const qreal angles[] = {-12, 6};
    // The two photos take about 90 × 66; a smaller picture shows them smaller.
    const qreal scale = std::min({1.0, art.width / 90.0, art.height / 66.0});
    for (qreal angle : angles) {
        // Saving and restoring around each photo keeps its shift, scale and turn from adding to
        // the next one's. The origin is moved to the middle before turning, so a photo tilts about
        // its own centre. The second one partly covers the first.
        painter.save();
        painter.translate(art.width / 2.0, art.height / 2.0);
        painter.scale(scale, scale);
        painter.rotate(angle);
        painter.setPen(QPen(kArtBorder, 1));
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(-38, -26, 76, 52));
        QLinearGradient sky(0, -22, 0, 22);
        sky.setColorAt(0.0, accent.lighter(120));
        sky.setColorAt(1.0, accent.darker(110));
        painter.fillRect(QRectF(-34, -22, 68, 44), sky);
        painter.restore();
    }
}

// The program's icon in a square of that size: two tilted photos and a play mark; the show
// file's icon puts the same on a sheet of paper.
void DrawIcon(QPainter& painter, int size, const QColor& accent, bool onSheet) {
    // Everything below is in units of a 64 × 64 square, and pens scale too: at size 16 a unit is a
    // quarter pixel. Nothing is filled behind the icon, so its surroundings are whatever the
    // caller put into the image.
    const qreal unit = size / 64.0;
    painter.save();
    painter.scale(unit, unit);
    if (onSheet) {
        painter.setPen(QPen(kArtBorder.darker(120), 1.5));
        painter.setBrush(Qt::white);
        painter.drawPath(RoundedBox(QRectF(8, 2, 48, 60), 4));
        // These three steps shrink the picture to 70% about its centre and move it 2 units down.
        // Points pass through them in reverse order: (32, 32) lands on (32, 34), and (6, 12) on
        // (13.8, 20), inside the sheet's left edge at 8.
        painter.translate(32, 34);
        painter.scale(0.7, 0.7);
        painter.translate(-32, -32);
    }
    const qreal angles[] = {-14, 8};
    for (qreal angle : angles) {
        painter.save();
        painter.translate(32, 32);
        painter.rotate(angle);
        painter.setPen(QPen(kArtBorder.darker(130), 1.5));
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(-26, -20, 52, 40));
        QLinearGradient sky(0, -17, 0, 17);
        sky.setColorAt(0.0, accent.lighter(130));
        sky.setColorAt(1.0, accent.darker(115));
        painter.fillRect(QRectF(-23, -17, 46, 34), sky);
        painter.restore();
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 230));
    // The corners average to (32, 32), so the triangle balances on the icon's centre although its
    // box lies to the right. It is slightly see-through and drawn last, over both photos.
    painter.drawPolygon(QPolygonF({QPointF(26, 21), QPointF(44, 32), QPointF(26, 43)}));
    painter.restore();
}

// The placeholder of an unreadable picture: an empty photo frame with a question mark.
void DrawPlaceholder(QPainter& painter, const BitmapArt& art) {
    painter.fillRect(QRect(0, 0, art.width, art.height), QColor(236, 236, 236));
    const QColor accent = FromColorValue(art.accent);
    painter.setPen(QPen(accent, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(6, 6, art.width - 12, art.height - 12));
    // The question mark follows the bitmap's height: 60 pixels give a font of 30.
    painter.setFont(ArtFont(art.height / 2, QFont::Bold));
    painter.drawText(QRectF(0, 0, art.width, art.height), Qt::AlignCenter, QStringLiteral("?"));
}

// A photo mount: a rounded card with a light window where the thumbnail goes.
void DrawPhotoMount(QPainter& painter, const BitmapArt& art) {
    painter.fillRect(QRect(0, 0, art.width, art.height), QColor(243, 248, 251));
    const QColor accent = FromColorValue(art.accent);
    painter.setPen(QPen(accent.darker(115), 1));
    painter.setBrush(accent);
    painter.drawRoundedRect(QRectF(1.5, 1.5, art.width - 3, art.height - 3), 6, 6);
    // Without a pen the window gets exactly the size of its rectangle. It starts 5 pixels from the
    // top and takes 72% of the height, so in a mount 100 high it ends at 77 and leaves a band of
    // card below.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255));
    painter.drawRect(QRectF(6, 5, art.width - 12, art.height * 0.72));
}

// The print list's mount: the check box sits in the band under the thumbnail window.
void DrawCheckPhotoMount(QPainter& painter, const BitmapArt& art, bool checked) {
    DrawPhotoMount(painter, art);
    // The box has a fixed place, with its outline from row 80 to 90, while window and card follow
    // the height. The two fit together for mounts about 93 to 104 high: a lower one loses the card
    // under the box, and a higher one lets the window run into it.
    const QRectF box(8.5, 80.5, 10, 10);
    painter.setPen(QPen(QColor(90, 90, 90), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    if (checked) {
        painter.setPen(QPen(QColor(30, 120, 30), 2));
        painter.drawPolyline(QPolygonF({box.topLeft() + QPointF(2, 5), box.topLeft() + QPointF(4.5, 8),
                                        box.topLeft() + QPointF(8.5, 2)}));
    }
}

// A template frame: the photo mount with a green play triangle and a red delete cross.
void DrawTemplateFrame(QPainter& painter, const BitmapArt& art) {
    DrawPhotoMount(painter, art);
    // The place comes from the shared layout, so the drawn sign and the area cut or clicked by
    // that layout agree. Moving the sign means changing the constant, not the numbers here.
    const tarveny::art::ArtRect play = tarveny::art::template_frame::kPlayIcon;
    const QRectF playBox(play.left, play.top, play.Width(), play.Height());
    painter.setPen(QPen(QColor(40, 120, 40), 1));
    painter.setBrush(QColor(90, 190, 90));
    painter.drawEllipse(playBox.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    const QPointF centre = playBox.center();
    painter.drawPolygon(QPolygonF({centre + QPointF(-3, -5), centre + QPointF(-3, 5), centre + QPointF(5, 0)}));
    // The delete sign is the play sign's box moved sideways, so the two share their size and
    // height and a change to the play icon carries over.
    const QRectF deleteBox = playBox.translated(tarveny::art::template_frame::kDeleteOffset, 0);
    painter.setPen(QPen(QColor(150, 40, 40), 1));
    painter.setBrush(QColor(220, 80, 80));
    painter.drawEllipse(deleteBox.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setPen(QPen(Qt::white, 2));
    const QPointF middle = deleteBox.center();
    painter.drawLine(middle + QPointF(-4, -4), middle + QPointF(4, 4));
    painter.drawLine(middle + QPointF(-4, 4), middle + QPointF(4, -4));
}

// A tree icon: a folder, a drive, a disc or a screen.
void DrawTreeIcon(QPainter& painter, const BitmapArt& art) {
    painter.fillRect(QRect(0, 0, art.width, art.height), Qt::white);
    const QColor accent = FromColorValue(art.accent);
    painter.setPen(QPen(accent.darker(150), 1));
    painter.setBrush(accent);
    // The entry's word chooses the shape, and any word not listed falls through to the drive. The
    // coordinates are fixed pixels for an icon 16 wide and 14 high; nothing is scaled to the
    // bitmap.
    const QString shape = QString::fromLatin1(art.word);
    if (shape == "folder") {
        painter.drawRect(QRectF(1.5, 2.5, 6, 3));
        // The folder's body is drawn over its tab, hiding the tab's lower edge so that the two
        // read as one outline.
        painter.drawRect(QRectF(1.5, 4.5, 13, 8));
    } else if (shape == "disc") {
        painter.drawEllipse(QRectF(1.5, 0.5, 13, 13));
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(6, 5, 4, 4));
    } else if (shape == "screen") {
        painter.drawRect(QRectF(1.5, 1.5, 13, 8));
        painter.drawRect(QRectF(5.5, 10.5, 5, 2));
    } else {
        painter.drawRect(QRectF(0.5, 4.5, 15, 6));
        painter.setPen(QPen(Qt::green, 1));
        painter.drawPoint(QPointF(13, 7.5));
    }
}

// A loudspeaker with sound waves, designed on an 80 x 65 thumbnail and scaled to the
// bitmap (the music menu's 16 x 16 icon too).
void DrawSpeaker(QPainter& painter, const BitmapArt& art) {
    constexpr qreal kSpeakerDesignWidth = 80;
    constexpr qreal kSpeakerDesignHeight = 65;
    painter.fillRect(QRect(0, 0, art.width, art.height), Qt::white);
    // The background is filled before this, while coordinates are still bitmap pixels. Each axis
    // has its own factor, so 16 x 16 gives 0.2 across and about 0.25 down and the shape is
    // slightly stretched. The scale is not undone here; it ends with the painter, which main makes
    // anew for each bitmap.
    painter.scale(art.width / kSpeakerDesignWidth, art.height / kSpeakerDesignHeight);
    const QColor accent = FromColorValue(art.accent);
    painter.setPen(QPen(accent.darker(140), 2));
    painter.setBrush(accent);
    const QPolygonF body({QPointF(14, 24), QPointF(26, 24), QPointF(40, 12), QPointF(40, 53), QPointF(26, 41),
                          QPointF(14, 41)});
    painter.drawPolygon(body);
    painter.setBrush(Qt::NoBrush);
    for (int wave = 0; wave < 3; ++wave) {
        // The waves have radii of 8, 16 and 24 around one point just right of the cone, level with
        // its middle. Each arc covers 90 degrees from -45, so they open to the right.
        const qreal radius = 8 + wave * 8;
        painter.drawArc(QRectF(44 - radius, 32.5 - radius, 2 * radius, 2 * radius), -45 * 16, 90 * 16);
    }
}

// A microphone on its stand, drawn at 80 x 65 and scaled to the bitmap (the menu icon is
// 16 x 16).
void DrawMicrophone(QPainter& painter, const BitmapArt& art) {
    constexpr qreal kMicrophoneDesignWidth = 80;
    constexpr qreal kMicrophoneDesignHeight = 65;
    painter.fillRect(QRect(0, 0, art.width, art.height), Qt::white);
    painter.scale(art.width / kMicrophoneDesignWidth, art.height / kMicrophoneDesignHeight);
    const QColor accent = FromColorValue(art.accent);
    painter.setPen(QPen(accent.darker(140), 2));
    painter.setBrush(accent);
    painter.drawRoundedRect(QRectF(31, 6, 18, 32), 9, 9);
    painter.setBrush(Qt::NoBrush);
    // Starting at 180 degrees and going on for 180 more draws the lower half of the oval, the
    // holder under the microphone. Its lowest point is (40, 46), exactly where the stem begins.
    painter.drawArc(QRectF(25, 18, 30, 28), 180 * 16, 180 * 16);
    painter.drawLine(QPointF(40, 46), QPointF(40, 56));
    painter.drawLine(QPointF(30, 58), QPointF(50, 58));
}

// The default logo: the word in white on a gradient of the accent colour.
void DrawLogo(QPainter& painter, const BitmapArt& art) {
    const QColor accent = FromColorValue(art.accent);
    QLinearGradient band(0, 0, art.width, 0);
    band.setColorAt(0.0, accent.darker(150));
    band.setColorAt(1.0, accent.lighter(115));
    painter.fillRect(QRect(0, 0, art.width, art.height), band);
    // The letters take three fifths of the height in whole pixels, so a logo 50 high gets a font
    // of 30. Unlike a button's word it is not shrunk to the width, so a longer word needs a wider
    // bitmap.
    painter.setFont(ArtFont(art.height * 3 / 5, QFont::Bold));
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, art.width, art.height), Qt::AlignCenter, QString::fromUtf8(art.word));
}

// The customise page's tabs: a rounded tab open at the bottom in each look, white when
// selected, the word bold on the selected one.
void DrawPictureTab(QPainter& painter, const BitmapArt& art) {
    namespace tabs = tarveny::art::picture_tab;
    painter.fillRect(QRect(0, 0, art.width, art.height), Qt::white);
    const QColor faces[] = {Qt::white, QColor(232, 236, 242), QColor(214, 228, 246)};
    for (int look = 0; look < 3; ++look) {
        // The tab is 8 pixels taller than the bitmap, the same as its corner radius, so the lower
        // corners begin to round just below the visible edge. The looks are kLookWidth apart
        // whatever the bitmap's width, with a small gap after each.
        const QRectF tab(look * tabs::kLookWidth + 0.5, 0.5, tabs::kLookWidth - 3, art.height + 8);
        painter.setPen(QPen(FromColorValue(art.accent), 1));
        painter.setBrush(faces[look]);
        painter.drawPath(RoundedBox(tab, 8));
        painter.setFont(ArtFont(12, look == 0 ? QFont::Bold : QFont::Normal));
        painter.setPen(QColor(50, 50, 50));
        // The word gets a rectangle of the real height instead of the tab's, since centring it in
        // the lengthened shape would push it down.
        painter.drawText(QRectF(look * tabs::kLookWidth, 0, tabs::kLookWidth - 3, art.height),
                         Qt::AlignCenter, QString::fromUtf8(art.word));
    }
}

void DrawArt(QPainter& painter, const BitmapArt& art) {
    // There is no default, so a look without a case leaves the bitmap in the background colour
    // that main filled in, with no error. A new look needs its case here.
    switch (art.look) {
        case ArtLook::Skin:
            DrawSkin(painter, art);
            break;
        case ArtLook::Button:
        case ArtLook::IconButton:
            DrawButton(painter, art);
            break;
        case ArtLook::ErrorPicture:
        case ArtLook::WarningPicture:
        case ArtLook::SuccessPicture:
        case ArtLook::TipPicture:
            DrawMessagePicture(painter, art);
            break;
        case ArtLook::ScrollBarStrip:
            DrawScrollBarStrip(painter, art);
            break;
        case ArtLook::SliderStrip:
            DrawSliderStrip(painter, art);
            break;
        case ArtLook::CheckStrip:
            DrawCheckStrip(painter, art);
            break;
        case ArtLook::SkinLabelStrip:
            DrawSkinLabelStrip(painter, art);
            break;
        case ArtLook::TabFrame:
            DrawTabFrame(painter, art);
            break;
        case ArtLook::CornerPicture:
            DrawCornerPicture(painter, art);
            break;
        case ArtLook::ProgramIcon:
            // The icon is square and starts at the top left, so the shorter side sets its size; in
            // a bitmap that is not square the rest keeps the background.
            DrawIcon(painter, std::min(art.width, art.height), FromColorValue(art.accent), false);
            break;
        case ArtLook::Placeholder:
            DrawPlaceholder(painter, art);
            break;
        case ArtLook::PhotoMount:
            DrawPhotoMount(painter, art);
            break;
        case ArtLook::PhotoMountCheck:
            DrawCheckPhotoMount(painter, art, false);
            break;
        case ArtLook::PhotoMountChecked:
            DrawCheckPhotoMount(painter, art, true);
            break;
        case ArtLook::TreeIcon:
            DrawTreeIcon(painter, art);
            break;
        case ArtLook::TemplateFrame:
            DrawTemplateFrame(painter, art);
            break;
        case ArtLook::Speaker:
            DrawSpeaker(painter, art);
            break;
        case ArtLook::Microphone:
            DrawMicrophone(painter, art);
            break;
        case ArtLook::PanelTabs:
            DrawPanelTabs(painter, art);
            break;
        case ArtLook::Logo:
            DrawLogo(painter, art);
            break;
        case ArtLook::PictureTab:
            DrawPictureTab(painter, art);
            break;
    }
}

bool SaveImage(const QImage& image, const QString& path) {
    // mkpath also succeeds for a folder that is already there, and makes missing parents on the
    // way. If it fails, no saving is tried. A file of the same name is replaced.
    if (!QDir().mkpath(QFileInfo(path).path()) || !image.save(path, "PNG")) {
        std::fprintf(stderr, "tarveny_artgen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// The desktop icons, with transparent surroundings.
int DrawDesktopIcons(const QString& folder) {
    // The table entry supplies the accent colour alone; the sizes come from the list below, not
    // from the entry.
    const BitmapArt* icon = tarveny::art::FindBitmapArt(775);
    const int sizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
    for (int size : sizes) {
        // The second arg call fills both places marked %2, so size 48 gives
        // <folder>/hicolor/48x48/.
        const QString base = QStringLiteral("%1/hicolor/%2x%2/").arg(folder).arg(size);
        for (bool onSheet : {false, true}) {
            QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
            // A new QImage holds undefined pixels, so it must be cleared first; DrawIcon leaves
            // the surroundings untouched and they would otherwise contain noise.
            image.fill(Qt::transparent);
            {
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing);
                DrawIcon(painter, size, FromColorValue(icon->accent), onSheet);
            }
            const QString name = onSheet ? QStringLiteral("mimetypes/application-x-tarveny-show.png")
                                         : QStringLiteral("apps/tarveny.png");
            // The first failure ends the run with exit code 1. Icons written before it stay on
            // disk.
            if (!SaveImage(image, base + name)) {
                return 1;
            }
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The count is tested before the words, so a missing argument is not read. If both options are
    // given, --icons wins, because it is handled first below. Exit code 2 means wrong usage and 1
    // a failure to write.
    const bool icons = argc == 3 && std::strcmp(argv[1], "--icons") == 0;
    const bool bundlePictures = argc == 3 && std::string(argv[2]) == "--bundle-pictures";
    if (argc != 2 && !icons && !bundlePictures) {
        std::fprintf(stderr,
                     "usage: tarveny_artgen <output folder> [--bundle-pictures]\n"
                     "       tarveny_artgen --icons <output folder>\n");
        return 2;
    }
    // Qt needs this object before fonts can be measured and drawn. The arguments were counted
    // before Qt could take out its own options, so a -platform option ends in the usage text; on a
    // machine without a display the QT_QPA_PLATFORM variable can choose the platform instead.
    QGuiApplication application(argc, argv);
    if (icons) {
        return DrawDesktopIcons(QString::fromLocal8Bit(argv[2]));
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "tarveny_artgen: cannot make %s\n", argv[1]);
        return 1;
    }
    // The explicit span gives both branches of the conditional the same type. The option replaces
    // the full table with the bundle's pictures; it does not add them to it.
    const std::span<const BitmapArt> pictures =
        bundlePictures ? std::span<const BitmapArt>(tarveny::art::kBundlePictures) : tarveny::art::AllBitmapArt();
    for (const BitmapArt& art : pictures) {
        QImage image(art.width, art.height, QImage::Format_RGB32);
        // This format has no transparency, so areas that a look leaves bare, such as those around
        // the program icon, need this colour.
        image.fill(kArtBackground);
        {
            // The inner block ends the painter before the image is saved, so that all drawing is
            // finished by then. A new painter for each bitmap also starts without the scale, pen
            // or font left by the one before.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            DrawArt(painter, art);
        }
        // The id is written as a plain number without padding, so entry 428 becomes 428.png. Two
        // entries with one id would share a file, and the later one would stay.
        if (!SaveImage(image, QStringLiteral("%1/%2.png").arg(folder).arg(art.id))) {
            return 1;
        }
    }
    return 0;
}
