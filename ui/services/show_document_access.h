#pragma once

#include <string>

#include "platform/progress_callback.h"

namespace tarveny {

// What the main window's close prompt needs of the show document; the application
// implements it over the one document.
class ShowDocumentAccess {
public:
    virtual ~ShowDocumentAccess() = default;

    // The show has unsaved changes.
    virtual bool IsModified() const = 0;
    // The show was created and never kept: its file goes when the program closes.
    virtual bool IsNewShow() const = 0;
    virtual std::string GetFilePath() const = 0;
    // Saves the show to its file, reporting progress; false when it could not be saved
    // (the old file is then whole). Runs on a worker thread while the user-interface
    // thread leaves the document alone (the saving page's BusyWork).
    virtual bool Save(const ProgressCallback& progress) = 0;
};

// The process's document access; nullptr until the application sets it.
ShowDocumentAccess* GetShowDocumentAccess();
void SetShowDocumentAccess(ShowDocumentAccess* document);

}  // namespace tarveny
