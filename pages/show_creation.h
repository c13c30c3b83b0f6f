#pragma once

#include <cstdint>
#include <string>

namespace tarveny {

class ShowDocument;

// What the new-show dialog chose.
struct NewShowChoice {
    std::string title;
    // The show folder's name, inside the shows folder.
    std::string folder;
    // 3 theme template, 4 custom template.
    int32_t cardType = 3;
    bool veryHighQuality = false;
};

// Forgets the file names and titles the output features keep per show ("********" is
// "not set" to them), before a show is created or played.
void ResetShowExportSettings();

// The create road of the main menu: the per-show export settings reset, the document made
// a new show of the card type with its default template, titled, saved into the folder
// and read back, then marked new and modified so that leaving it unkept deletes its file.
// Each failure is told: no default template ("Unable to create this show! The default
// template is missing.", nothing written), a failed save ("Unable to create this show!",
// the old file whole) or read ("Unable to open this show for editing! The file seems to be
// damaged."). True when the show is ready for its photos (NewShowCreated is set).
bool CreateNewShow(ShowDocument& document, const NewShowChoice& choice);

}  // namespace tarveny
