#pragma once

// The program's numbered bitmaps: what each one is and how the controls cut it. The art
// generator draws every bitmap from this table and these cut layouts, and the controls cut
// with the same constants, so a drawing and its use cannot drift apart.

#include <array>
#include <cstdint>
#include <span>

namespace tarveny::art {

// A rectangle of a bitmap: columns left..right - 1, rows top..bottom - 1.
struct ArtRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    constexpr int32_t Width() const { return right - left; }
    constexpr int32_t Height() const { return bottom - top; }
};

enum class ArtLook {
    // A dialog skin: a caption band and rounded corners cut as a nine-slice frame.
    Skin = 1,
    // A push button: four states side by side with its word painted on.
    Button,
    // A small push button with a sign in place of a word; the word names the sign:
    // "zoom-in", "zoom-out", "zoom-whole", "align-left", "align-centre", "align-right",
    // "forward", "behind".
    IconButton,
    // A message picture: an emblem on the left, the text box plain.
    ErrorPicture,
    WarningPicture,
    SuccessPicture,
    // The tip picture: a light bulb on the left, the text box plain.
    TipPicture,
    ScrollBarStrip,
    SliderStrip,
    CheckStrip,
    SkinLabelStrip,
    TabFrame,
    CornerPicture,
    // A grey photo frame with a question mark: a picture that could not be read.
    Placeholder,
    // A photo mount: a soft rounded card in the accent colour with a light window, drawn
    // behind a thumbnail.
    PhotoMount,
    // A photo mount of the print list with an empty check box under the window, and with
    // the box ticked.
    PhotoMountCheck,
    PhotoMountChecked,
    // A small icon of the folder tree: a folder, drive or computer in the accent colour.
    TreeIcon,
    // A template frame: a photo mount with a play and a delete icon at its bottom right.
    TemplateFrame,
    // The pictures of sound packages: a loudspeaker, a microphone.
    Speaker,
    Microphone,
    // The program's icon: a stack of photos with a play mark.
    ProgramIcon,
    // The template creator's strip of three panel tabs; the word names the selected one.
    PanelTabs,
    // The default logo of a produced show: the program's name on a gradient.
    Logo,
    // A picture tab of the customise page: the selected, normal and hover looks side by
    // side, each with the tab's word.
    PictureTab,
};

// Colour values: red in the low byte, green in the second, blue in the third.
inline constexpr uint32_t kDialogBackground = 0xFFFFFE;
inline constexpr uint32_t kPanelFill = 0xFBF8F3;
inline constexpr uint32_t kPanelBorder = 0xC8BBA9;

struct BitmapArt {
    int32_t id = 0;
    int32_t width = 0;
    int32_t height = 0;
    ArtLook look = ArtLook::Skin;
    // The word painted on a button; empty elsewhere.
    const char* word = "";
    // The look's main colour (a colour value).
    uint32_t accent = 0;
};

// Skins: a nine-slice frame. The dialog copies the corners as they are and stretches the
// one-pixel column at x = kSkinEdgeColumn and the row at y = kSkinEdgeRow along the edges.
namespace skin {
inline constexpr int32_t kTopLeftWidth = 200;
inline constexpr int32_t kTopRightWidth = 80;
inline constexpr int32_t kCornerHeight = 50;
inline constexpr int32_t kBottomCornerWidth = 50;
inline constexpr int32_t kEdgeColumn = 200;
inline constexpr int32_t kEdgeRow = 50;
// The smallest skin that holds both top corners and the edge column.
inline constexpr int32_t kMinimumWidth = kTopLeftWidth + kTopRightWidth + 1;
inline constexpr int32_t kMinimumHeight = 2 * kCornerHeight + 1;
// Height of the band behind the caption text.
inline constexpr int32_t kCaptionBandHeight = 26;
// The corner ellipses of the window's rounded region.
inline constexpr int32_t kRegionCornerDiameter = 27;
}  // namespace skin

// Buttons: four equal states side by side, normal, hover, disabled, pressed.
namespace button {
inline constexpr int32_t kStateCount = 4;
inline constexpr int32_t kStateWidth = 84;
inline constexpr int32_t kStateHeight = 28;
}  // namespace button

// Message pictures: the text is drawn into this box, which the picture leaves plain.
namespace message_picture {
inline constexpr ArtRect kTextBox = {165, 24, 405, 130};
inline constexpr int32_t kWidth = 410;
inline constexpr int32_t kHeight = 140;
}  // namespace message_picture

// Scroll bar strip 293: four columns of looks (normal, pressed, hover, disabled), each
// kColumnWidth wide; the arrows, thumb parts and track are cut from these rows.
namespace scroll_bar {
inline constexpr int32_t kColumnWidth = 18;
inline constexpr std::array<int32_t, 4> kColumnLefts = {1, 20, 39, 58};
inline constexpr int32_t kFirstArrowTop = 1, kFirstArrowBottom = 19;
inline constexpr int32_t kTrackTop = 20, kTrackBottom = 21;
inline constexpr int32_t kThumbStartTop = 22, kThumbStartBottom = 34;
inline constexpr int32_t kThumbMiddleTop = 35, kThumbMiddleBottom = 36;
inline constexpr int32_t kThumbEndTop = 37, kThumbEndBottom = 50;
inline constexpr int32_t kSecondArrowTop = 51, kSecondArrowBottom = 69;
inline constexpr int32_t kWidth = 77;
inline constexpr int32_t kHeight = 70;
}  // namespace scroll_bar

// Slider strip 296: an enabled look in the first band of rows, a disabled one in the second.
namespace slider {
inline constexpr int32_t kEnabledTop = 1, kDisabledTop = 16, kLookHeight = 14;
inline constexpr ArtRect kLeftCap = {1, 0, 7, 0};
inline constexpr ArtRect kMiddle = {9, 0, 10, 0};
inline constexpr ArtRect kRightCap = {11, 0, 17, 0};
inline constexpr ArtRect kCentreMark = {19, 0, 24, 0};
inline constexpr ArtRect kThumb = {26, 0, 40, 0};
inline constexpr int32_t kWidth = 41;
inline constexpr int32_t kHeight = 30;
}  // namespace slider

// Check strip 393: eight equal images, normal, pressed, hover, disabled, unchecked then
// checked.
namespace check_strip {
inline constexpr int32_t kImageCount = 8;
inline constexpr int32_t kImageSize = 16;
}  // namespace check_strip

// The template creator's panel tabs 226-228: three equal tabs side by side.
namespace panel_tabs {
inline constexpr int32_t kWidth = 238;
inline constexpr int32_t kHeight = 28;
inline constexpr int32_t kTabCount = 3;
}  // namespace panel_tabs

// Tab frame 661: a nine-slice frame of 15 × 15 corners with one-pixel edges.
namespace tab_frame {
inline constexpr int32_t kCorner = 15;
inline constexpr int32_t kSize = 2 * kCorner + 1;
}  // namespace tab_frame

// Picture tabs: one look's size.
namespace picture_tab {
inline constexpr int32_t kLookWidth = 110;
inline constexpr int32_t kHeight = 30;
}  // namespace picture_tab

// The size follows the list, so that lists added on two branches merge without a count.
inline constexpr auto kBitmaps = std::to_array<BitmapArt>({
    {169, 420, 300, ArtLook::Skin, "", 0xE8C89C},
    {355, 300, 160, ArtLook::Skin, "", 0xB4D8A8},
    {730, 300, 160, ArtLook::Skin, "", 0xE8C89C},
    {186, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "No", 0x9A806E},
    {187, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Yes", 0x46A03C},
    {189, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Close", 0xB4783C},
    {195, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Help", 0xB4783C},
    {260, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Cancel", 0x9A806E},
    {261, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Ok", 0x46A03C},
    {428, 4 * 100, 32, ArtLook::Button, "Close", 0x505050},
    {245, message_picture::kWidth, message_picture::kHeight, ArtLook::ErrorPicture, "", 0x3C3CD2},
    {246, message_picture::kWidth, message_picture::kHeight, ArtLook::WarningPicture, "",
     0x1EA0F0},
    {248, message_picture::kWidth, message_picture::kHeight, ArtLook::SuccessPicture, "",
     0x46AA3C},
    {247, message_picture::kWidth, message_picture::kHeight, ArtLook::TipPicture, "", 0x30C8F0},
    {293, scroll_bar::kWidth, scroll_bar::kHeight, ArtLook::ScrollBarStrip, "", 0xC8A078},
    {296, slider::kWidth, slider::kHeight, ArtLook::SliderStrip, "", 0xC8A078},
    {393, check_strip::kImageCount * check_strip::kImageSize, check_strip::kImageSize,
     ArtLook::CheckStrip, "", 0xC8A078},
    {647, 2 * 40, 24, ArtLook::SkinLabelStrip, "", 0xE8C89C},
    {649, 2 * 60, 28, ArtLook::SkinLabelStrip, "", 0xB4D8A8},
    {661, tab_frame::kSize, tab_frame::kSize, ArtLook::TabFrame, "", kPanelBorder},
    {237, 120, 80, ArtLook::CornerPicture, "", 0xE8C89C},
    {172, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Menu", 0xB4783C},
    {160, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Back", 0xB4783C},
    {161, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Next", 0x46A03C},
    {163, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Play", 0x46A03C},
    {397, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Full size", 0xB4783C},
    {164, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Stop", 0xB4783C},
    {336, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Edit", 0xB4783C},
    {192, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "E-mail", 0xB4783C},
    {783, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Print", 0xB4783C},
    {786, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Wallpaper", 0xB4783C},
    {784, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "CD", 0xB4783C},
    {788, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "VCD/AVI", 0xB4783C},
    {787, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Web", 0xB4783C},
    {785, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "EXE", 0xB4783C},
    {782, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Saver", 0xB4783C},
    {781, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Upload", 0xB4783C},
    {369, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Play show", 0x46A03C},
    {178, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Create", 0x46A03C},
    {681, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "New", 0xB4783C},
    {731, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Rename", 0xB4783C},
    {682, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Delete", 0xB4783C},
    {396, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Options", 0xB4783C},
    {365, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Browse", 0xB4783C},
    {724, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Online", 0xB4783C},
    {180, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Exit", 0xB4783C},
    {722, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Tutorial", 0xB4783C},
    {350, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Decorate", 0xB4783C},
    {338, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Template", 0xB4783C},
    {441, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Photos", 0xB4783C},
    {339, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Edit photo", 0xB4783C},
    {337, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Music", 0xB4783C},
    {340, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Save", 0x46A03C},
    {779, 420, 300, ArtLook::Skin, "", 0xD8B890},
    {775, 64, 64, ArtLook::ProgramIcon, "", 0xE8A040},
    {407, check_strip::kImageCount * check_strip::kImageSize, check_strip::kImageSize,
     ArtLook::CheckStrip, "", 0xC8A078},
    {690, check_strip::kImageCount * check_strip::kImageSize, check_strip::kImageSize,
     ArtLook::CheckStrip, "", 0x78A0C8},
    {231, 200, 60, ArtLook::CornerPicture, "", 0xE8C89C},
    {680, 120, 80, ArtLook::CornerPicture, "", 0xB4D8A8},
    {679, 120, 80, ArtLook::CornerPicture, "", 0xB4D8A8},
    {276, 32, 32, ArtLook::ProgramIcon, "", 0x3C8CE8},
    {234, 120, 80, ArtLook::CornerPicture, "", 0xE8C89C},
    {387, 100, 80, ArtLook::Placeholder, "", 0xA0A0A0},
    {298, 100, 90, ArtLook::PhotoMount, "", 0xE6D7C3},
    {299, 100, 90, ArtLook::PhotoMount, "", 0xDCDCDC},
    // The collect-photos page's buttons.
    {183, 4 * 100, button::kStateHeight, ArtLook::Button, "Rotate left", 0x9A806E},
    {184, 4 * 100, button::kStateHeight, ArtLook::Button, "Rotate right", 0x9A806E},
    {284, 4 * 32, button::kStateHeight, ArtLook::Button, "X", 0x3C3CC8},
    {285, 4 * 32, button::kStateHeight, ArtLook::Button, "<=", 0xB4783C},
    {286, 4 * 32, button::kStateHeight, ArtLook::Button, "=>", 0xB4783C},
    {751, 4 * 48, button::kStateHeight, ArtLook::Button, "All", 0x9A806E},
    // The photo-effects page: its buttons, banner and tip picture.
    {436, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Apply", 0x46A03C},
    {437, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Undo", 0x9A806E},
    {438, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Redo", 0x9A806E},
    {439, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Restore", 0xB4783C},
    {766, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Apply all", 0x46A03C},
    {442, 200, 60, ArtLook::CornerPicture, "", 0xC8B4E6},
    {652, 120, 80, ArtLook::CornerPicture, "", 0xC8B4E6},
    {307, 100, 95, ArtLook::PhotoMountCheck, "", 0xE6D7C3},
    {308, 100, 95, ArtLook::PhotoMountCheck, "", 0xDCDCDC},
    {309, 100, 95, ArtLook::PhotoMountChecked, "", 0xE6D7C3},
    {321, 118, 105, ArtLook::PhotoMount, "", 0xF0DCC8},
    {235, 100, 80, ArtLook::CornerPicture, "", 0x64B4E6},
    {236, 100, 80, ArtLook::CornerPicture, "", 0x9696A0},
    // Tree icons: the word names the shape (drive, disc, screen or folder).
    {753, 16, 14, ArtLook::TreeIcon, "drive", 0x3C8CDC},
    {754, 16, 14, ArtLook::TreeIcon, "screen", 0xC88C3C},
    {755, 16, 14, ArtLook::TreeIcon, "folder", 0x3CC8F0},
    {756, 16, 14, ArtLook::TreeIcon, "drive", 0x787878},
    {757, 16, 14, ArtLook::TreeIcon, "screen", 0x787878},
    {758, 16, 14, ArtLook::TreeIcon, "folder", 0xDC8C3C},
    {759, 16, 14, ArtLook::TreeIcon, "folder", 0x50B450},
    {760, 16, 14, ArtLook::TreeIcon, "folder", 0xA0A0A0},
    {761, 16, 14, ArtLook::TreeIcon, "disc", 0xB4B4B4},
    {768, 4 * 130, button::kStateHeight, ArtLook::Button, "Create new folder", 0xB4783C},
    // Template frames: installed, still loading, offered but not installed.
    {238, 180, 160, ArtLook::TemplateFrame, "", 0xE6D7C3},
    {292, 180, 160, ArtLook::PhotoMount, "", 0xDCDCDC},
    {658, 180, 160, ArtLook::PhotoMount, "", 0xC8E6C8},
    // Show lists: a show's frame when loaded and while loading, the empty main menu's
    // picture, and the disc list's frame and default show picture.
    {214, 200, 110, ArtLook::PhotoMount, "", 0xE6D7C3},
    {291, 200, 110, ArtLook::PhotoMount, "", 0xDCDCDC},
    {215, 520, 360, ArtLook::CornerPicture, "", 0xE8C89C},
    {243, 200, 90, ArtLook::PhotoMount, "", 0xC8DCF0},
    {295, 200, 90, ArtLook::CornerPicture, "", 0x9696A0},
    // Making a show: the banners of the template, music and photo pages, their buttons,
    // and the music menu's icons (a download, a song).
    {223, 200, 60, ArtLook::CornerPicture, "", 0xB4D8A8},
    {224, 200, 60, ArtLook::CornerPicture, "", 0x9CC8E8},
    {280, 200, 60, ArtLook::CornerPicture, "", 0xE8C89C},
    {283, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Add photos", 0x46A03C},
    {368, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Cancel", 0x9A806E},
    {705, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Customize", 0xB4783C},
    {190, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Create", 0x46A03C},
    {343, 16, 14, ArtLook::TreeIcon, "drive", 0x46A03C},
    {344, 16, 16, ArtLook::Speaker, "", 0x3C78C8},
    // The template creator: its skin and the panel tabs with Accesories, Photos or Text
    // selected.
    {177, 420, 300, ArtLook::Skin, "", 0xC8A0D0},
    {226, panel_tabs::kWidth, panel_tabs::kHeight, ArtLook::PanelTabs, "Accesories", 0xC8A078},
    {227, panel_tabs::kWidth, panel_tabs::kHeight, ArtLook::PanelTabs, "Photos", 0xC8A078},
    {228, panel_tabs::kWidth, panel_tabs::kHeight, ArtLook::PanelTabs, "Text", 0xC8A078},
    // Output settings: the compression dialog's preview and apply buttons and the default
    // logo (the branding dialog's browse button is 365 above).
    {394, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Preview", 0xB4783C},
    {395, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Apply", 0x46A03C},
    {765, 300, 50, ArtLook::Logo, "Tarveny", 0xE8A040},
    // The wallpaper page's banner and its button.
    {385, 200, 60, ArtLook::CornerPicture, "", 0x9CC8E8},
    {401, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Wallpaper", 0x46A03C},
    // The decorate page: its banner and tip picture (its side pictures are the customise
    // page's), its buttons, and the object menu's icons (a bubble, a clip-art, a sound, a
    // voice).
    {349, 200, 60, ArtLook::CornerPicture, "", 0xB4D8E8},
    {651, 120, 80, ArtLook::CornerPicture, "", 0xB4D8E8},
    {403, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "ClipArt", 0xB4783C},
    {404, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Sound", 0xB4783C},
    {405, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Bubble", 0xB4783C},
    {406, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Voice", 0xB4783C},
    {408, 4 * 28, button::kStateHeight, ArtLook::IconButton, "zoom-whole", 0x9A806E},
    {409, 4 * 28, button::kStateHeight, ArtLook::IconButton, "zoom-out", 0x9A806E},
    {410, 4 * 28, button::kStateHeight, ArtLook::IconButton, "zoom-in", 0x9A806E},
    {413, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Record", 0x3C3CC8},
    {419, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "New voice", 0x3C3CC8},
    {420, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Play", 0x46A03C},
    {429, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "More", 0xB4783C},
    {707, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Delete", 0x3C3CC8},
    {708, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Import", 0xB4783C},
    // The voice recording dialog.
    {414, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Record", 0x3C3CC8},
    {415, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Save", 0x46A03C},
    {732, 4 * 28, button::kStateHeight, ArtLook::IconButton, "align-centre", 0x9A806E},
    {733, 4 * 28, button::kStateHeight, ArtLook::IconButton, "align-left", 0x9A806E},
    {734, 4 * 28, button::kStateHeight, ArtLook::IconButton, "align-right", 0x9A806E},
    {740, 4 * 28, button::kStateHeight, ArtLook::IconButton, "forward", 0xB4783C},
    {741, 4 * 28, button::kStateHeight, ArtLook::IconButton, "behind", 0xB4783C},
    {736, 16, 14, ArtLook::TreeIcon, "screen", 0x3CA0DC},
    {737, 16, 14, ArtLook::TreeIcon, "folder", 0x3CC8F0},
    {738, 16, 16, ArtLook::Speaker, "", 0x3C78C8},
    {739, 16, 16, ArtLook::Microphone, "", 0x3C3CB4},
    // The print page's banner and its buttons.
    {322, 200, 60, ArtLook::CornerPicture, "", 0xE8C89C},
    {361, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Print all", 0xB4783C},
    {362, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Clear all", 0xB4783C},
    {399, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Print", 0x46A03C},
    {440, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Printer", 0xB4783C},
    // The customise page: its four tabs, banner and side-row pictures, and the transition
    // editor's "Apply to all photos".
    {663, 3 * picture_tab::kLookWidth, picture_tab::kHeight, ArtLook::PictureTab, "Appearance", 0xA9BBC8},
    {664, 3 * picture_tab::kLookWidth, picture_tab::kHeight, ArtLook::PictureTab, "Transition", 0xA9BBC8},
    {673, 3 * picture_tab::kLookWidth, picture_tab::kHeight, ArtLook::PictureTab, "Intro", 0xA9BBC8},
    {672, 3 * picture_tab::kLookWidth, picture_tab::kHeight, ArtLook::PictureTab, "Credits", 0xA9BBC8},
    {692, 200, 60, ArtLook::CornerPicture, "", 0xC8DCB4},
    {686, 32, 32, ArtLook::CornerPicture, "", 0xC8DCB4},
    {687, 32, 32, ArtLook::CornerPicture, "", 0xC8DCB4},
    {745, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Apply to all", 0x46A03C},
    // The video pages: the CD-type page's banner, the AVI Setup and the codec Change buttons.
    {364, 200, 60, ArtLook::CornerPicture, "", 0xC8DCF0},
    {367, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Setup", 0xB4783C},
    {366, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Change", 0xB4783C},
    // The online account's dialogs.
    {265, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Sign in", 0x46A03C},
    {282, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Sign up", 0xB4783C},
    {262, 4 * 180, button::kStateHeight, ArtLook::Button, "Forgot my password", 0x9A806E},
    {431, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Continue", 0x46A03C},
    {266, 4 * 165, button::kStateHeight, ArtLook::Button, "Other user", 0xB4783C},
    // The upload dialog.
    {418, 4 * 120, button::kStateHeight, ArtLook::Button, "Start uploading", 0x46A03C},
    {417, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Preview", 0xB4783C},
    {416, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Organize", 0xB4783C},
    {423, 4 * 114, button::kStateHeight, ArtLook::Button, "FTP Settings", 0xB4783C},
    // The e-card page: Send, the address book button and the page's picture.
    {194, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Send", 0x46A03C},
    {274, 4 * 130, button::kStateHeight, ArtLook::Button, "Address book", 0xB4783C},
    {229, 120, 80, ArtLook::CornerPicture, "", 0xC8DCF0},
    // The content download page's Refresh and the main menu's download buttons.
    {2342, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Refresh", 0xB4783C},
    {2343, 4 * 150, button::kStateHeight, ArtLook::Button, "More templates", 0x46A03C},
    {2344, 4 * 150, button::kStateHeight, ArtLook::Button, "More cliparts", 0x46A03C},
    // The CD making dialog's Burn button.
    {721, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Burn", 0x46A03C},
    // The e-card address book's buttons (its Close is 189).
    {273, 4 * 120, button::kStateHeight, ArtLook::Button, "Insert", 0x46A03C},
    {270, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Add", 0xB4783C},
    {271, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Remove", 0x9A806E},
    // The CD page: Add, Add all, Make CD Now, Remove, Remove all, its two side pictures,
    // the video banner and the AVI picture.
    {202, 4 * button::kStateWidth, button::kStateHeight, ArtLook::Button, "Add >>", 0x46A03C},
    {203, 4 * 100, button::kStateHeight, ArtLook::Button, "Add all >>", 0x46A03C},
    {204, 4 * 120, button::kStateHeight, ArtLook::Button, "Make CD Now", 0x46A03C},
    {205, 4 * 100, button::kStateHeight, ArtLook::Button, "<< Remove", 0xB4783C},
    {206, 4 * 120, button::kStateHeight, ArtLook::Button, "<< Remove All", 0xB4783C},
    {208, 60, 60, ArtLook::CornerPicture, "", 0xC8DCF0},
    {209, 60, 60, ArtLook::CornerPicture, "", 0xE8C89C},
    {706, 120, 80, ArtLook::CornerPicture, "", 0xC8DCF0},
    {767, 60, 60, ArtLook::CornerPicture, "", 0xB4D8A8},
});

// Template frames: where the play and delete icons lie (the delete icon 20 pixels right).
namespace template_frame {
inline constexpr ArtRect kPlayIcon = {135, 129, 153, 148};
inline constexpr int32_t kDeleteOffset = 20;
}  // namespace template_frame

// The pictures the "BUNDLE" resources carry as JPEG files (drawn by the same generator,
// then encoded): the sound clip and recorded voice packages' thumbnails.
inline constexpr std::array<BitmapArt, 2> kBundlePictures = {{
    {374, 80, 65, ArtLook::Speaker, "", 0x3C78C8},
    {377, 80, 65, ArtLook::Microphone, "", 0x3C3CB4},
}};

inline constexpr std::span<const BitmapArt> AllBitmapArt() {
    return kBitmaps;
}

// The entry of that id; nullptr when the program has no such bitmap.
inline constexpr const BitmapArt* FindBitmapArt(int32_t id) {
    for (const BitmapArt& art : kBitmaps) {
        if (art.id == id) {
            return &art;
        }
    }
    return nullptr;
}

}  // namespace tarveny::art
