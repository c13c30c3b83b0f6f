#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/color/color_ref.h"
#include "platform/drawing/pixel_rect.h"
#include "show/template/captioned_picture.h"
#include "show/template/template_item.h"

namespace tarveny {

class CDC;

// Item kind 2: a "**kvvar(" placeholder of the template movie whose text becomes the
// value of the chosen picture. Choice indexes count from 0; an index that names no choice
// is ignored by every choice operation.
class PictureListItem : public TemplateItem {
public:
    explicit PictureListItem(QuintaloeTemplate* owner);
    // A list of the owner's template with the other's place, prompt and copies of its
    // choices; the show's choice starts again at the default choice.
    PictureListItem(const PictureListItem& other, QuintaloeTemplate* owner);

    // Active, empty name, positions, lengths and choices 0, empty texts, no choices.
    void Reset();

    // The byte position of the placeholder, and its length: the room the value has.
    int32_t GetTextPosition() const { return textPosition_; }
    void SetTextPosition(int32_t position) { textPosition_ = position; }
    int32_t GetTextLength() const { return textLength_; }
    void SetTextLength(int32_t length) { textLength_ = length; }
    int32_t GetDefaultChoice() const { return defaultChoice_; }
    void SetDefaultChoice(int32_t index) { defaultChoice_ = index; }
    const std::string& GetVariableName() const { return variableName_; }
    void SetVariableName(std::string name) { variableName_ = std::move(name); }
    // The caption shown above the chosen picture.
    const std::string& GetPrompt() const { return prompt_; }
    void SetPrompt(std::string prompt) { prompt_ = std::move(prompt); }

    int32_t GetSelectedIndex() const { return selectedChoice_; }
    // Stores the index and tells the show, when it differs from the selected one.
    void SetSelectedIndex(int32_t index);

    void AddChoice(std::unique_ptr<CaptionedPicture> choice);
    void RemoveChoice(int32_t index);
    void DeleteAllChoices();
    // Walk the choices; nullptr after the last (and for an empty list).
    CaptionedPicture* FirstChoice();
    CaptionedPicture* NextChoice();
    CaptionedPicture* GetChoice(int32_t index) const;
    int32_t GetChoiceCount() const { return static_cast<int32_t>(choices_.size()); }
    const Picture* GetChoicePicture(int32_t index) const;
    // Empty for an index that names no choice.
    std::string GetChoiceName(int32_t index) const;
    void RenameChoice(int32_t index, std::string name);
    // CaptionedPicture::LoadPictureFile into the choice; false when there is no such choice
    // or the file does not load.
    bool LoadChoicePicture(int32_t index, const std::string& path);

    // The choice the template creator edits; not saved.
    int32_t GetEditIndex() const { return editIndex_; }
    void SetEditIndex(int32_t index) { editIndex_ = index; }

    // Draws the selected choice for the template creator's preview: its picture shrunk to
    // fit the content area on the background colour, the prompt in blue above it. Draws
    // nothing when the selected choice does not exist.
    void DrawChoice(CDC& dc, const PixelRect& rect, ColorRef background) const;

    int32_t GetPosition() const override { return textPosition_; }
    std::unique_ptr<TemplateItem> CopyFor(QuintaloeTemplate* owner) const override;
    // Record: kind 2, version 1, text position, text length, default choice, selected
    // choice, variable name, prompt, the selected choice again unless templateOnly, the
    // choice count and each choice's record; then the base part. Reading keeps the second
    // selected choice.
    void Serialize(Archive& archive, bool withUserContent, bool templateOnly,
                   int32_t version) override;

private:
    int32_t textPosition_ = 0;
    int32_t textLength_ = 0;
    int32_t defaultChoice_ = 0;
    int32_t selectedChoice_ = 0;
    std::string variableName_;
    std::string prompt_;
    std::vector<std::unique_ptr<CaptionedPicture>> choices_;
    std::size_t choiceCursor_ = 0;
    int32_t editIndex_ = 0;
};

}  // namespace tarveny
