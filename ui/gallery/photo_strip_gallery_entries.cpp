#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>

#include <deque>

#include "show/template/photo_slot.h"
#include "show/template/text_item.h"
#include "ui/gallery/gallery_entries.h"
#include "ui/gallery/gallery_sheet.h"
#include "ui/gallery/sample_pictures.h"
#include "ui/lists/photo_l_view.h"
#include "ui/lists/slot_thumb_item.h"

namespace tarveny {
namespace {

// Sample photos with captions, kept for the gallery's life: the strips point at them.
struct StripSamples {
    std::deque<PhotoSlot> photos;
    std::deque<TextItem> captions;
};

StripSamples& Samples() {
    static StripSamples samples = [] {
        StripSamples made;
        const char* texts[] = {"Beach", "Grandma\r\nat home", "Tower", "", "A very long caption for a photo",
                               "Garden", "Picnic", "Snow"};
        for (int i = 0; i < 8; ++i) {
            Picture photo;
            SamplePhoto(i % 3 == 1 ? 180 : 320, 240, photo);
            const std::string name = "strip photo " + std::to_string(i + 1) + ".jpg";
            made.photos.emplace_back(nullptr).LoadPhotoFileNow(WriteSampleFile(name, photo.EncodeJpeg(90)));
            TextItem& caption = made.captions.emplace_back(nullptr);
            caption.SetTextLength(190);
            caption.SetText(texts[i], false);
        }
        return made;
    }();
    return samples;
}

// A strip of the samples with the third current and the fifth marked; the last one still
// reading.
CPhotoLView* PlaceStrip(GallerySheet& sheet, const PhotoStripOptions& options, QRect where, int count) {
    auto* strip = sheet.Place(new CPhotoLView(&sheet, options), where.x(), where.y(), where.width(), where.height());
    {
        ThumbListUpdate update(*strip);
        for (int i = 0; i < count; ++i) {
            strip->AddItem(Samples().photos[static_cast<size_t>(i)], &Samples().captions[static_cast<size_t>(i)],
                           i == 2, false);
        }
    }
    for (int i = 0; i + 1 < count; ++i) {
        strip->GetItem(i)->Load();
    }
    strip->GetItem(4 % count)->Mark();
    return strip;
}

// The drag of the strip's photo at `row` held over the point, as the platform delivers it.
void DragStripPhotoOver(CPhotoLView& strip, int32_t row, QPoint point) {
    const std::unique_ptr<QMimeData> rows(strip.MakeRowsData({row}));
    QDragEnterEvent enter(point, Qt::MoveAction, rows.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(strip.viewport(), &enter);
    QDragMoveEvent move(point, Qt::MoveAction, rows.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(strip.viewport(), &move);
}

// The collect-photos strip in the middle of a drag: the current photo pressed and held
// over the zone before the second photo, where the drop bar shows.
std::unique_ptr<QWidget> PhotoStripEntry() {
    auto sheet = std::make_unique<GallerySheet>("Photo strip", 720, 520);
    sheet->AddCaption("Collect photos, dragging", 12, 30, 340);
    CPhotoLView* collect = PlaceStrip(*sheet, PhotoStripOptions::CollectPhotos(), {12, 50, 340, 220}, 8);
    const PixelRect target = collect->CellRect(1);
    DragStripPhotoOver(*collect, 2, {target.left + 10, target.top + 40});
    collect->KillTimer(CPhotoLView::kAutoScrollTimer);
    // The page would make the pressed photo current; the fifth stays marked.
    collect->SetSelected(2, true);
    collect->GetItem(4)->Mark();
    sheet->AddCaption("Wallpaper", 368, 30, 340);
    PlaceStrip(*sheet, PhotoStripOptions::Wallpaper(), {368, 50, 340, 220}, 6);
    sheet->AddCaption("Transitions", 12, 290, 340);
    PlaceStrip(*sheet, PhotoStripOptions::Transitions(), {12, 310, 340, 200}, 8);
    sheet->AddCaption("Decorate", 368, 290, 340);
    PlaceStrip(*sheet, PhotoStripOptions::Decorate(), {368, 310, 340, 200}, 8);
    return sheet;
}

// The print page's strip: check boxes, the second photo checked.
std::unique_ptr<QWidget> PrintPhotoStripEntry() {
    auto sheet = std::make_unique<GallerySheet>("Photo strip with check boxes", 380, 290);
    CPhotoLView* strip = PlaceStrip(*sheet, PhotoStripOptions::Print(), {12, 34, 356, 244}, 6);
    static_cast<CSlotThumbItem*>(strip->GetItem(1))->SetChecked(true);
    return sheet;
}

}  // namespace

void AppendPhotoStripEntries(std::vector<GalleryEntry>& entries) {
    entries.push_back({"photo-strip", PhotoStripEntry});
    entries.push_back({"photo-strip-print", PrintPhotoStripEntry});
}

}  // namespace tarveny
