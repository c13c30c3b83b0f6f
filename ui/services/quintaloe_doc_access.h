/*
 * Adapts the show document to the ShowDocument interface, so that a page can work with the
 * interface alone; a forward declaration is enough here because the document is held only by
 * reference.
 */
#pragma once

#include "ui/services/show_document.h"

namespace tarveny {

class QuintaloeDoc;

// The show document's operations the pages call, over the application's document.
class QuintaloeDocAccess final : public ShowDocument {
public:
    // Stores the reference and does not touch the document.
    explicit QuintaloeDocAccess(QuintaloeDoc& document) : document_(document) {}

    bool IsModified() const override;
    bool IsNewShow() const override;
    std::string GetFilePath() const override;
    // Saves with the text "Saving".
    bool Save(const ProgressCallback& progress) override;
    bool Load(const std::string& path) override;
    bool Reload() override;
    void New(bool loadDefaults, int32_t cardType) override;
    void CreateNew(const std::string& folder, int32_t cardType, bool veryHighQuality) override;
    int32_t CountPhotoSlots() const override;
    std::string GetTitle() const override;
    void SetTitle(const std::string& title) override;
    void SetModified() override;
    void SetNewShowFlag() override;
    void ResetTemplate() override;
    void LoadServerConfig() override;
    std::string GetHServer() const override;
    bool ExtractMovie(const std::string& path) override;
    int32_t GetTemplateCardType() const override;
    bool IsReadOnly() const override;
    bool NeedsExport() const override;
    void ChangeCardType(int32_t cardType, bool force, bool setDefaults) override;

private:
    // Not owned: the document must outlive this object. The binding is fixed for life, so a later
    // SetEditedShow with another document does not redirect it.
    QuintaloeDoc& document_;
};

}  // namespace tarveny
