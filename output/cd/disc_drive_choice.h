#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QWidget;

namespace tarveny {

// The drive menu of a disc, for a data disc and a Video CD alike: the writers by their
// descriptions, then the disc image entry. The first entry is chosen at first: the first
// writer, or the image when there is no writer.
class DiscDriveChoice {
public:
    DiscDriveChoice() = default;
    DiscDriveChoice(std::vector<std::string> writers, std::string imageEntry);

    std::vector<std::string> MenuEntries() const;
    // Takes the menu's command (1-based, in MenuEntries order); false for none.
    bool Select(int32_t command);
    bool IsImageSelected() const { return writer_ < 0; }
    // The chosen writer's index among the writers; -1 for the image.
    int32_t SelectedWriter() const { return writer_; }
    bool HasWriters() const { return !writers_.empty(); }
    // The chosen entry's text.
    const std::string& Description() const;

    // Opens the menu under `label`; gives the command chosen, 0 for none.
    int32_t RunMenu(QWidget* owner, QWidget* label) const;

private:
    std::vector<std::string> writers_;
    std::string imageEntry_;
    int32_t writer_ = -1;
};

}  // namespace tarveny
