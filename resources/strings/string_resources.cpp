/*
 * Keeps the program's fixed texts in one read-only table and finds them by number. A lookup walks
 * the table from the top, copies the first matching text into a new string and, for entries
 * flagged for it, appends the forum address, which is fetched at that moment instead of being
 * written into the text. Nothing is set up beforehand or cached here, so lookups may come in any
 * order.
 */
#include "resources/strings/string_resources.h"

#include <array>
#include <utility>

#include "platform/maker_addresses.h"

namespace tarveny {
namespace {

// A plain aggregate, so that the table can be constexpr. An entry that leaves out the last value
// gets false from the member's default.
struct StringEntry {
    int32_t id;
    // Points at a string literal, which lives as long as the program, so nothing frees it.
    const char* text;
    // The text ends with the maker's forum address.
    bool endsWithForum = false;
};

// The size must equal the number of entries. One entry too many does not compile; one too few
// leaves a zeroed element with id 0 and a null text, from which no std::string may be built. The
// tips need consecutive ids to fit the header's constants: 103 + 17 - 1 = 119.
constexpr std::array<StringEntry, 18> kStringTable = {{
    {101, "&About Tarveny..."},
    {103,
     "Do you know that you can record your own voice from microphone?\n\nOn the Decorate show "
     "page, please click Voice under the gallery on the right, then click New voice."},
    {104,
     "Do you know that you can import a WAV file into your show?\n\nOn the Decorate show page, "
     "please click Voice under the gallery on the right, then click Import."},
    {105,
     "Do you know that you can move a show from one folder to another?\n\nOn The Main Menu, "
     "click and drag the show thumbnail into the desired folder."},
    {106,
     "Do you know that you can download more templates, backgrounds, intros, fonts, photo "
     "frames, cliparts and musics?\n\nOn the Main Menu click More templates or More cliparts."},
    {107,
     "Do you know that you can make DVD video using Tarveny?\n\nOn the play show window click "
     "VCD/AVI, then choose DVD."},
    {108,
     "Do you know that your free online account comes with your own web space for shows?\n\n"
     "You get 25 MB, room for about 30 shows, to share with family and friends."},
    {109,
     "Do you know that you can send your show by email to friends?\n\nOn the play show window, "
     "click the E-mail button. You will be asked to register for an account for FREE."},
    {110,
     "Have you visited Tarveny Tips and Tricks page?\n\nIt contains lots of usefull tips and "
     "tricks about how to use Tarveny. Please visit Tarveny forum\n",
     true},
    {111,
     "Using custom template, you can create your own intro or credit animation. Choose NONE in "
     "the intro or credit animation selection, then use the first photo page as your new intro "
     "/ credit page."},
    {112,
     "Have you visited Tarveny forum?\n\nIf you have problems or difficulties you might find the "
     "answer quicker by visiting this forum at ",
     true},
    {113,
     "Do you know that you can make your show into a Video CD playable on TV?\n\nClick VCD/AVI "
     "on the play show window to start making a VCD."},
    {114,
     "Do you know that you can print photos from show with or without decoration?\n\nOn the "
     "print page, simply tick or clear Print decoration."},
    {115,
     "Tarveny can print photos from your show into variety of sizes such as wallet photo, "
     "label, greeting card, sticker, standard 4x6, jumbo, etc."},
    {116,
     "Do you know that you can turn your show into a screensaver?\n\nOn the play show window, "
     "click Saver and Tarveny makes a screensaver installation for you."},
    {117,
     "Some of Tarveny clipart move by themselves: balloons bob, hearts beat and snow falls. You "
     "find them in the clipart categories of the Decorate show page."},
    {118,
     "Some of Tarveny clipart and speech bubbles enable you to change their color.\nOn the "
     "Decorate show page, when you see a color box under the photo, click on it to change the "
     "color."},
    {119,
     "Some of Tarveny photo frames, backgrounds and buttons enable you to change their color. "
     "On the Customize Template page, when you see a color box next to the photo frame, "
     "background or button set, click on it to change the color."},
}};

}  // namespace

// Ids are compared, not used as positions (103 sits at index 1), so gaps do no harm: 102 passes
// all the entries and ends at the empty return.
std::string LoadStringResource(int32_t id) {
    for (const StringEntry& entry : kStringTable) {
        if (entry.id == id) {
            std::string text = entry.text;
            // The address is joined without a separator, so the stored text must end in one: tip
            // 110 ends with a line break, tip 112 with "at ".
            if (entry.endsWithForum) {
                text += ForumAddress();
            }
            return text;
        }
    }
    return {};
}

}  // namespace tarveny
