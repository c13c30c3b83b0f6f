#pragma once

#include <QListWidget>

#include <string>
#include <vector>

namespace tarveny {

// The list of a disc's shows: each with its thumbnail and title. Activating one (double
// click or Enter) asks for it to be played.
class ShowChooser : public QListWidget {
    Q_OBJECT

public:
    struct Entry {
        std::string path;
        std::string title;
        std::vector<uint8_t> thumbnailJpeg;
    };

    explicit ShowChooser(std::vector<Entry> entries, QWidget* parent = nullptr);

    const std::vector<Entry>& Entries() const { return entries_; }

signals:
    void ShowChosen(const QString& path);

private:
    std::vector<Entry> entries_;
};

}  // namespace tarveny
