/*
 * Wraps the toolkit's file, folder and colour dialogs in calls that take and return plain strings
 * and numbers, and keeps combo box lists sorted and searchable. A file filter is split into pairs,
 * and each usable pair is rewritten in the toolkit's form before the dialog opens.
 */
#include "authoring/dialogs/file_choosers.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QStringList>

#include "ui/dialogs/folder_dialog.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

// "Pictures (*.bmp; *.jpg)" and "*.bmp; *.jpg" become "Pictures (*.bmp *.jpg)": the
// toolkit reads the patterns from the last brackets, separated by blanks.
QString ChooserFilterEntry(QString description, QString patterns) {
    // Brackets at the end of the description are cut off, since the patterns are appended in
    // brackets again; other brackets stay.
    const qsizetype bracket = description.lastIndexOf(QLatin1String(" ("));
    if (bracket >= 0 && description.endsWith(QLatin1Char(')'))) {
        description.truncate(bracket);
    }
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    // Replacing ";" in "*.bmp; *.jpg" leaves two blanks, which simplified() reduces to one.
    return description + QLatin1String(" (") + patterns.simplified() + QLatin1Char(')');
}

}  // namespace

QStringList FileChooserFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList filters;
    // The closing "|" yields an empty last part: "A|*.a|" splits into three, and the third has no
    // partner, so the loop stops before it.
    for (qsizetype index = 0; index + 1 < parts.size(); index += 2) {
        if (!parts[index].isEmpty() && !parts[index + 1].trimmed().isEmpty()) {
            filters.append(ChooserFilterEntry(parts[index], parts[index + 1]));
        }
    }
    return filters;
}

std::string ChooseFileToOpen(QWidget* parent, const std::string& title, const std::string& filter,
                             const std::string& startFolder) {
    QFileDialog dialog(parent, QString::fromStdString(title), QString::fromStdString(startFolder));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(FileChooserFilters(filter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().front().toStdString();
}

std::string ChooseFolder(QWidget* parent, const std::string& startFolder) {
    std::string folder;
    CFolderDialog dialog(&folder, startFolder, parent);
    // The dialog writes through the pointer to folder, so the text counts only after OK.
    return dialog.DoModal() == IDOK ? folder : std::string();
}

bool ChooseColor(QWidget* parent, uint32_t& color) {
    // Red is the low byte: 0xFF8000 means red 0, green 128, blue 255.
    const QColor start(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                       static_cast<int>((color >> 16) & 0xFF));
    const QColor chosen = QColorDialog::getColor(start, parent, QString(), QColorDialog::DontUseNativeDialog);
    // Cancel gives an invalid colour, and the caller's value stays unchanged.
    if (!chosen.isValid()) {
        return false;
    }
    color = static_cast<uint32_t>(chosen.red()) | (static_cast<uint32_t>(chosen.green()) << 8) |
            (static_cast<uint32_t>(chosen.blue()) << 16);
    return true;
}

void AddSortedItem(QComboBox& combo, const std::string& text) {
    const QString item = QString::fromStdString(text);
    int position = 0;
    // The scan relies on the list being sorted already. Because of <=, a text equal to an entry
    // goes in after it.
    while (position < combo.count() && QString::compare(combo.itemText(position), item, Qt::CaseInsensitive) <= 0) {
        ++position;
    }
    combo.insertItem(position, item);
}

int FindItemStartingWith(const QComboBox& combo, const std::string& text) {
    // Without the case-sensitive flag Qt ignores letter case, so "sport" finds "Sports".
    return combo.findText(QString::fromStdString(text), Qt::MatchStartsWith);
}

}  // namespace tarveny
