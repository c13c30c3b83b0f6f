#pragma once

#include <QPoint>

#include <cstdint>
#include <functional>
#include <string>

class QMenu;

namespace tarveny {

class CAppDialog;
class DecorationItem;
class PhotoSlot;
class QuintaloeDoc;

// What the decorate page's parts (the photo strip, the gallery, the bubble text and the
// voices) ask of the page: the show, the selected photo and decoration, the photo's
// decoration movie, pop-ups and the control refresh. The page implements it and owns the
// parts; a part never outlives the page.
class DecoratePageContext {
public:
    virtual ~DecoratePageContext() = default;

    // The page itself, as the parent of dialogs and the owner of controls and timers.
    virtual CAppDialog& PageDialog() = 0;
    virtual QuintaloeDoc* Document() const = 0;

    // The photo picked in the strip (-1: none) and its slot.
    virtual int32_t GetSelectedPhotoIndex() const = 0;
    virtual PhotoSlot* SelectedSlot() const = 0;
    // The decoration at the movie's selected place, or nullptr.
    virtual DecorationItem* GetSelectedDecoration() const = 0;
    virtual int32_t UsedPlaces(int32_t photo) const = 0;
    // The decoration with content at that place of that photo, or nullptr.
    virtual DecorationItem* DecorationAt(int32_t photo, int32_t place) const = 0;

    // The movie's selection ("_root.kvcsel"), read and written.
    virtual std::string SelectionText() const = 0;
    virtual void SetSelectionText(const std::string& text) = 0;
    // Builds and loads the photo's decoration movie again.
    virtual void LoadPhotoMovie(PhotoSlot* slot, bool selectFirst) = 0;
    // Adds the component to the selected photo at the stage point and reloads its movie
    // with the new decoration selected; false (the user told why) when it cannot.
    virtual bool AddDecorationToPhoto(const std::string& file, int32_t variant, double stageX, double stageY,
                                      bool refresh) = 0;

    // A long operation or an insert is under way: commands do nothing.
    virtual bool IsWorking() const = 0;
    // The poll of the movie stops while a part edits, and starts again at the editing
    // pace afterwards.
    virtual void PausePolling() = 0;
    virtual void ResumePolling() = 0;
    // A bubble's text changed: the movie is rebuilt once it has not changed for a while.
    virtual void WaitForTextToSettle() = 0;
    // Shows the controls of the page's state again.
    virtual void RefreshControls() = 0;
    // Runs the change with the page repainted once, after it.
    virtual void WithOneRepaint(const std::function<void()>& change) = 0;
    // Shows an error with the pop-up flag set.
    virtual void ShowError(const std::string& text) = 0;
    // Shows the menu at the point and gives the chosen entry's number (0: none).
    virtual int32_t RunMenu(QMenu& menu, QPoint at) = 0;
    // The pop-up flag, which keeps the page's timers still: OpenPopup gives whether it
    // was already set, which ClosePopup is handed back.
    virtual bool OpenPopup() = 0;
    virtual void ClosePopup(bool wasOpen) = 0;
};

// Runs a modal dialog, menu or question with the page's pop-up flag set; an enclosing
// pop-up keeps the flag.
template <class Run>
auto RunAsDecoratePopup(DecoratePageContext& page, Run run) {
    const bool wasOpen = page.OpenPopup();
    auto result = run();
    page.ClosePopup(wasOpen);
    return result;
}

}  // namespace tarveny
