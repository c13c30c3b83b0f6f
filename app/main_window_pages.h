#pragma once

#include <vector>

class QWidget;

namespace tarveny {

class CPageDialog;

// The main window's sixteen pages in index order, each made with the main window as its
// owner; a page whose feature is not in the program yet is a placeholder. The caller owns
// the pages.
std::vector<CPageDialog*> MakeMainWindowPages(QWidget* mainWindow);

// False for a placeholder (and for no page).
bool IsBuiltPage(const CPageDialog* page);

}  // namespace tarveny
