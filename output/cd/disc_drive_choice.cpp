/*
 * Keeps the choice between the disc writers and the image entry as one index, writer_, which
 * Select sets from a menu command and Description turns back into text.
 */
#include "output/cd/disc_drive_choice.h"

#include <QMenu>
#include <QWidget>

namespace tarveny {

DiscDriveChoice::DiscDriveChoice(std::vector<std::string> writers, std::string imageEntry)
    : writers_(std::move(writers)), imageEntry_(std::move(imageEntry)) {
    Select(1);
}

std::vector<std::string> DiscDriveChoice::MenuEntries() const {
    std::vector<std::string> entries = writers_;
    entries.push_back(imageEntry_);
    return entries;
}

bool DiscDriveChoice::Select(int32_t command) {
    // The range is checked before the index is used, so command 0, wrapped to a huge number here,
    // is refused.
    const auto index = static_cast<size_t>(command - 1);
    if (command < 1 || index > writers_.size()) {
        return false;
    }
    // With two writers, command 2 gives index 1 and command 3 gives -1, the image.
    writer_ = index == writers_.size() ? -1 : static_cast<int32_t>(index);
    return true;
}

const std::string& DiscDriveChoice::Description() const {
    return writer_ < 0 ? imageEntry_ : writers_[static_cast<size_t>(writer_)];
}

int32_t DiscDriveChoice::RunMenu(QWidget* owner, QWidget* label) const {
    QMenu menu(owner);
    const std::vector<std::string> entries = MenuEntries();
    for (size_t index = 0; index < entries.size(); ++index) {
        menu.addAction(QString::fromStdString(entries[index]))->setData(static_cast<int>(index + 1));
    }
    const QAction* chosen = menu.exec(label->mapToGlobal(QPoint(0, label->height() + 3)));
    // A dismissed menu gives 0, which Select refuses, so the earlier choice stays.
    return chosen != nullptr ? chosen->data().toInt() : 0;
}

}  // namespace tarveny
