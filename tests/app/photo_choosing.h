#pragma once

namespace tarveny {

class CCollectingPhotoTabDlg;
class CSelectPhotosDlg;

namespace test {

// Ctrl-clicks every photo the chooser lists, then presses OK.
void SelectEveryPhoto(CSelectPhotosDlg& chooser);

// Opens the page's photo chooser, as its timer does, takes every photo of the documents
// folder and prepares them all.
void AddEveryDocumentPhoto(CCollectingPhotoTabDlg& photos);

}  // namespace test
}  // namespace tarveny
