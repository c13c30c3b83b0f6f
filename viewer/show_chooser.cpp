/*
 * Fills an icon list with one item for each show and turns the activation of an item into
 * ShowChosen, carrying the path stored in that item.
 */
#include "viewer/show_chooser.h"

#include <QImage>
#include <QPixmap>

namespace tarveny {

ShowChooser::ShowChooser(std::vector<Entry> entries, QWidget* parent)
    : QListWidget(parent), entries_(std::move(entries)) {
    setViewMode(QListView::IconMode);
    setIconSize(QSize(150, 127));
    setResizeMode(QListView::Adjust);
    setWindowTitle(QStringLiteral("Tarveny shows"));
    for (const Entry& entry : entries_) {
        QImage thumbnail;
        // Data that does not decode leaves the image null, so the show is still listed, by its
        // title alone.
        thumbnail.loadFromData(entry.thumbnailJpeg.data(), static_cast<int>(entry.thumbnailJpeg.size()));
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(thumbnail)),
                                         QString::fromStdString(entry.title), this);
        item->setData(Qt::UserRole, QString::fromStdString(entry.path));
    }
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        emit ShowChosen(item->data(Qt::UserRole).toString());
    });
}

}  // namespace tarveny
