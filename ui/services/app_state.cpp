/*
 * Holds the state shared by the pages in one function-local object, created on first use and
 * reached through static methods. Setting a value notifies nobody: a flag stays up until something
 * clears it, so readers have to poll. The online request is the exception, since its owner leaves
 * a callback here that CancelOnlineWork runs. There is no locking.
 */
#include "ui/services/app_state.h"

#include <utility>

#include "ui/services/photo_image_changes.h"

namespace tarveny {
namespace {

struct StateFields {
    std::string startupShow;
    // Kept apart from the path, so even an empty path counts as pending once set.
    bool startupShowPending = false;
    bool selectedPhotoValid = false;
    int32_t selectedPhoto = -1;
    bool ready = true;
    bool startMaximizedPending = false;
    bool newShowCreated = false;
    bool templateListStale = false;
    bool showListChanged = false;
    bool collectPageStale = false;
    bool printPageFlag = false;
    bool wallpaperPageFlag = false;
    bool showSaved = false;
    bool decoratePageStale = false;
    bool enhancePageStale = false;
    bool burnPageFlag = false;
    bool transitionEditorStale = false;
    const void* onlineOwner = nullptr;
    std::function<void()> onlineCancel;
};

StateFields& State() {
    static StateFields fields;
    return fields;
}

}  // namespace

void AppState::SetStartupShow(const std::string& path) {
    State().startupShow = path;
    State().startupShowPending = true;
}

bool AppState::HasStartupShow() {
    return State().startupShowPending;
}

std::string AppState::GetStartupShow() {
    return State().startupShow;
}

void AppState::ClearStartupShow() {
    State().startupShowPending = false;
    State().startupShow.clear();
}

void AppState::SetSelectedPhoto(int32_t index) {
    // Validity does not depend on the index: whatever is passed counts as a selection, and only
    // ClearSelectedPhoto withdraws it, putting the index back to -1.
    State().selectedPhotoValid = true;
    State().selectedPhoto = index;
}

void AppState::ClearSelectedPhoto() {
    State().selectedPhotoValid = false;
    State().selectedPhoto = -1;
}

bool AppState::HasSelectedPhoto() {
    return State().selectedPhotoValid;
}

int32_t AppState::GetSelectedPhoto() {
    return State().selectedPhoto;
}

bool AppState::IsReady() {
    return State().ready;
}

void AppState::SetReady(bool ready) {
    State().ready = ready;
}

void AppState::BeginOnlineWork(const void* owner, std::function<void()> cancel) {
    // A new request replaces the previous owner and callback without running that callback.
    State().onlineOwner = owner;
    State().onlineCancel = std::move(cancel);
}

void AppState::EndOnlineWork(const void* owner) {
    if (State().onlineOwner == owner) {
        State().onlineOwner = nullptr;
        State().onlineCancel = nullptr;
    }
}

bool AppState::IsOnlineWorkRunning() {
    return State().onlineOwner != nullptr;
}

void AppState::CancelOnlineWork() {
    // The callback is moved out and the owner cleared before the call, because the callback may
    // itself call EndOnlineWork, as ContentDownload does. That call then finds another owner and
    // changes nothing, and the running function is not destroyed under itself.
    const std::function<void()> cancel = std::move(State().onlineCancel);
    State().onlineOwner = nullptr;
    State().onlineCancel = nullptr;
    if (cancel) {
        cancel();
    }
}

void AppState::SetPhotoImageChanged() {
    // The namespace qualifier is needed: the bare name would find this method and recurse without
    // end.
    tarveny::SetPhotoImageChanged();
}

// Defines the three methods of one flag. (ShowSaved, showSaved) yields SetShowSaved,
// ClearShowSaved and IsShowSaved over State().showSaved, so every flag declared in the class needs
// a line below.
#define TARVENY_APP_STATE_FLAG(Name, field)          \
    void AppState::Set##Name() { State().field = true; }   \
    void AppState::Clear##Name() { State().field = false; } \
    bool AppState::Is##Name() { return State().field; }
TARVENY_APP_STATE_FLAG(StartMaximizedPending, startMaximizedPending)
TARVENY_APP_STATE_FLAG(NewShowCreated, newShowCreated)
TARVENY_APP_STATE_FLAG(TemplateListStale, templateListStale)
TARVENY_APP_STATE_FLAG(ShowListChanged, showListChanged)
TARVENY_APP_STATE_FLAG(CollectPageStale, collectPageStale)
TARVENY_APP_STATE_FLAG(PrintPageFlag, printPageFlag)
TARVENY_APP_STATE_FLAG(WallpaperPageFlag, wallpaperPageFlag)
TARVENY_APP_STATE_FLAG(ShowSaved, showSaved)
TARVENY_APP_STATE_FLAG(DecoratePageStale, decoratePageStale)
TARVENY_APP_STATE_FLAG(EnhancePageStale, enhancePageStale)
TARVENY_APP_STATE_FLAG(BurnPageFlag, burnPageFlag)
TARVENY_APP_STATE_FLAG(TransitionEditorStale, transitionEditorStale)
#undef TARVENY_APP_STATE_FLAG

void AppState::Reset() {
    // An online request is forgotten here too, without its cancel being run.
    State() = StateFields{};
}

}  // namespace tarveny
