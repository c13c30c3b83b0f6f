#pragma once

#include <vector>

class QWidget;

namespace tarveny {

class CPageDialog;

// The main window's sixteen pages in index order, each made with the main window as its
// owner. The caller owns the pages.
std::vector<CPageDialog*> MakeMainWindowPages(QWidget* mainWindow);

}  // namespace tarveny
