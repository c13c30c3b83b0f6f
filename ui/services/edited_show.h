#pragma once

namespace tarveny {

class QuintaloeDoc;

// The open show's document itself, for the pages that edit it (photos, template, music,
// texts); the other pages go through ShowDocument. nullptr until the application sets it.
QuintaloeDoc* GetEditedShow();
void SetEditedShow(QuintaloeDoc* document);

// After an output has exported the open show (an export changes the document: its photos
// compressed, its path taken), the show is read back from its own file and the memory the
// export freed goes back to the system. Nothing without an open show that has a file.
void ReloadEditedShowAfterExport();

}  // namespace tarveny
