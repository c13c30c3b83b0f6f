#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/controls/full_screen_player_dlg.h"

class QWidget;

namespace tarveny {

// One entry of the gallery: a dialog or control in one of its looks, built with sample
// data made in code. The builder returns a new top-level window, not yet shown; the caller
// owns it.
struct GalleryEntry {
    std::string name;
    std::function<std::unique_ptr<QWidget>()> build;
};

// A dialog's entry: the dialog built with its controls, not yet shown.
template <class Dialog>
std::unique_ptr<QWidget> Initialized(std::unique_ptr<Dialog> dialog) {
    dialog->EnsureInitialized();
    return dialog;
}

// Every entry, in the order the gallery lists them: the dialog framework's, then those the
// layers above add.
const std::vector<GalleryEntry>& GalleryEntries();
// Adds entries of a layer above the dialog framework; true, so that a layer can register
// from a static initialiser. Not after GalleryEntries was first called.
bool AddGalleryEntries(std::vector<GalleryEntry> entries);
const GalleryEntry* FindGalleryEntry(const std::string& name);
// The entries of the thumbnail lists, their items and the dialogs built on them.
void AppendListEntries(std::vector<GalleryEntry>& entries);
// The photo strip in each of its owners' looks.
void AppendPhotoStripEntries(std::vector<GalleryEntry>& entries);

// A movie player stand-in: a dark panel that shows the movie's name and "_root.movie"
// once they are set, and records what it was asked ("movie <path>", "<name>=<value>").
class FakeMoviePlayer final : public MoviePlayerControl {
public:
    FakeMoviePlayer();

    QWidget* Widget() override;
    void put_Movie(const std::string& path) override;
    void SetVariable(const std::string& name, const std::string& value) override;

    const std::vector<std::string>& Calls() const { return calls_; }

private:
    QWidget* screen_;
    std::vector<std::string> calls_;
};

}  // namespace tarveny
