#pragma once

#include <cstdint>
#include <string>

#include "ui/services/show_document_access.h"

namespace tarveny {

// The show document's operations that the pages call, with the document's own names. The
// application implements it over the one document; tests give a fake over real files.
class ShowDocument : public ShowDocumentAccess {
public:
    // Reads the show file; false (the document reset to an empty theme show) when it
    // cannot be read.
    virtual bool Load(const std::string& path) = 0;
    // Load of the document's own file.
    virtual bool Reload() = 0;
    // Resets every field; loads the card type's default template only when asked.
    virtual void New(bool loadDefaults, int32_t cardType) = 0;
    // A new show of the card type (3 theme, 4 custom) in the folder, with its default
    // template; marks it new and modified.
    virtual void CreateNew(const std::string& folder, int32_t cardType,
                           bool veryHighQuality) = 0;
    // The number of photo slots of the show's template (0 when it has none).
    virtual int32_t CountPhotoSlots() const = 0;
    virtual std::string GetTitle() const = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetModified() = 0;
    virtual void SetNewShowFlag() = 0;
    // Empties the template: while the player shows, the show lives only in its file.
    virtual void ResetTemplate() = 0;
    virtual void LoadServerConfig() = 0;
    // The e-card server text.
    virtual std::string GetHServer() const = 0;
    // Writes the movie stored in the show file as a plain movie file; false when there is
    // none or it cannot be written.
    virtual bool ExtractMovie(const std::string& path) = 0;
    virtual int32_t GetTemplateCardType() const = 0;
    // The show's file is open in another window of the program: it was loaded read-only,
    // and saving writes a new show beside it.
    virtual bool IsReadOnly() const = 0;
    // The show has no movie built for it (its file holds none); the next save builds it.
    virtual bool NeedsExport() const = 0;
    // Nothing when the template has the card type already (unless forced); else changes
    // it, marks the show modified and for 3 loads the default theme template.
    virtual void ChangeCardType(int32_t cardType, bool force, bool setDefaults) = 0;
};

// The process's document; nullptr until the application sets it. Setting it also sets the
// close prompt's document access.
ShowDocument* GetShowDocument();
void SetShowDocument(ShowDocument* document);

}  // namespace tarveny
