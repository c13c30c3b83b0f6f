#pragma once

// What the neighbouring pages offer the controls placed on them. A control finds the
// service on its owner dialog with ServiceOf, which the page implements.

#include <QtGlobal>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class QWidget;

namespace tarveny {

class CThumbItemBase;

// The main menu page, for its show list.
class MainMenuServices {
public:
    virtual ~MainMenuServices() = default;
    // Plays the show selected in the page's show list.
    virtual void PlaySelectedShow() = 0;
    // Asks, then deletes the selected show.
    virtual void DeleteSelectedShow() = 0;
    // Runs the new-show road.
    virtual void CreateNew() = 0;
    // Marks (or unmarks) the folder row under the screen point while a show is dragged.
    virtual void HighlightDropFolder(int32_t screenX, int32_t screenY, bool on) = 0;
    // Moves the dropped show into the folder under the screen point.
    virtual void MoveShowToFolder(int32_t screenX, int32_t screenY, CThumbItemBase* show) = 0;
};

// The template choice page, for its template list.
class TemplateChoiceServices {
public:
    virtual ~TemplateChoiceServices() = default;
    // Makes the selected template the show's; with goOn, goes on to the photos.
    virtual void SelectTemplate(bool goOn) = 0;
    virtual void PreviewTemplate(const std::string& templatePath,
                                 const std::string& templateName) = 0;
    // Asks, then deletes the template of the item (its delete icon).
    virtual void DeleteTemplate(CThumbItemBase* /*item*/) {}
    // The id of the show's template, whose cell the list marks; empty: none.
    virtual std::string GetCurrentTemplateId() const { return {}; }
    // Starts the download of a template that is only offered; false when the page cannot
    // download (the list then opens the template's web page).
    virtual bool StartDownload(const std::string& /*templatePath*/) { return false; }
};

// The photo-effects page, for its parameter dialog and photo strip.
class PhotoEffectsServices {
public:
    virtual ~PhotoEffectsServices() = default;
    virtual void UpdateEffectPreview() = 0;
    // A photo of the strip was chosen.
    virtual void OnPhotoSelected(CThumbItemBase* item) = 0;
};

// The effects menu of the photo-effects page: menu ids 1 to 23 in this order.
inline constexpr std::array<std::string_view, 23> kEffectMenuNames = {
    "Mozaik",       "Blur",         "Sharpen",       "Old Film",       "Black and White",
    "Noise",        "Posterize",    "Crystalize",    "Cylinder",       "Dip in Water",
    "Dithered",     "Fish Eye",     "Frosted Glass", "Ghost",          "Negative",
    "Oil Painting", "Rain Drops",   "Ripple",        "Stone Engraved", "Silhouette",
    "Twister",      "Wavy",         "Add Color"};
// The catalogue id of the effect behind a menu id; -1 for an id outside the menu.
int32_t CatalogueIdOfEffectMenu(int32_t menuId);

// The decorate page, for the clip-art package dialog.
class DecorateServices {
public:
    virtual ~DecorateServices() = default;
    // Inserts the entry of the dropped item where the screen point lies on the movie.
    virtual void DropDecoration(int32_t screenX, int32_t screenY, CThumbItemBase* item,
                                int32_t entryIndex) = 0;
    // Shows the whole movie again, so that a drop point maps onto it.
    virtual void OnZoomReset() = 0;
};

// The CD page, for its disc show lists.
class DiscPageServices {
public:
    virtual ~DiscPageServices() = default;
    virtual void CanAddShow(int32_t unused) = 0;
    virtual void OnShowListDoubleClick(int32_t unused) = 0;
    // Data CD (false) or video (true): set by whoever leads to the page for a new disc.
    virtual void SetVideoMode(bool /*video*/) {}
};

// The service of the owner dialog. The owners of these controls always offer it; a
// missing one is a programming error (asserted in debug builds) and gives nullptr.
template <class Service>
Service* ServiceOf(QWidget* owner) {
    auto* service = dynamic_cast<Service*>(owner);
    Q_ASSERT_X(service != nullptr, "ServiceOf", "the owner dialog does not offer the service");
    return service;
}

}  // namespace tarveny
