#pragma once

#include <QStringList>

#include <cstdint>
#include <string>

class QComboBox;
class QWidget;

namespace tarveny {

// The authoring tools' choosers and lists, in the toolkit's own (non-native) form so that
// they look the same everywhere and tests can answer them.

// An open-file chooser for an existing file. The filter is pairs of description and
// patterns, each ended by "|" ("SWF clipart file (*.swf)|*.swf|"). The chosen path, or
// empty on Cancel.
std::string ChooseFileToOpen(QWidget* parent, const std::string& title, const std::string& filter,
                             const std::string& startFolder);

// The toolkit's form of such a filter ("SWF clipart file (*.swf)").
QStringList FileChooserFilters(const std::string& filter);

// The folder chooser (CFolderDialog); empty on Cancel.
std::string ChooseFolder(QWidget* parent, const std::string& startFolder);

// The colour chooser starting at the colour (red in the low byte); false on Cancel.
bool ChooseColor(QWidget* parent, uint32_t& color);

// A sorted list: the text goes in before the first entry that sorts after it, letter
// case ignored.
void AddSortedItem(QComboBox& combo, const std::string& text);
// The first entry that begins with the text, letter case ignored; -1 when none does.
int FindItemStartingWith(const QComboBox& combo, const std::string& text);

}  // namespace tarveny
