#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "platform/drawing/pixel_rect.h"
#include "show/template/template_item.h"

namespace tarveny {

class CDC;

// Item kind 1: a text field of the template movie whose placeholder ("**kvtext(" name
// ")") is replaced by the show's text. The user text is read under the item's lock, so
// that a page may draw it while another thread reads it.
class TextItem : public TemplateItem {
public:
    explicit TextItem(QuintaloeTemplate* owner);
    // A text of the owner's template with the other's place and texts; the user text
    // starts as the default text.
    TextItem(const TextItem& other, QuintaloeTemplate* owner);

    enum class AssignMode {
        UserText = 1,  // the other's user text
        Everything,    // as the copy constructor: the user text becomes the default text
        Definition,    // name, place, variable name, default text and prompt
    };
    void Assign(const TextItem& other, AssignMode mode);
    // Active, empty name, position and length 0, every text empty.
    void Reset();
    // The user text becomes the default text.
    void ResetText();

    // The byte position of the placeholder, and its length: the most bytes the text fills.
    int32_t GetTextPosition() const { return textPosition_; }
    void SetTextPosition(int32_t position) { textPosition_ = position; }
    int32_t GetTextLength() const { return textLength_; }
    void SetTextLength(int32_t length) { textLength_ = length; }
    const std::string& GetDefaultText() const { return defaultText_; }
    void SetDefaultText(std::string text) { defaultText_ = std::move(text); }
    // The name inside the placeholder, such as "title".
    const std::string& GetVariableName() const { return variableName_; }
    void SetVariableName(std::string name) { variableName_ = std::move(name); }
    const std::string& GetPrompt() const { return prompt_; }
    void SetPrompt(std::string prompt) { prompt_ = std::move(prompt); }

    // The user text becomes the text's first text-length characters (whole UTF-8
    // characters) and, when that changed it and when asked, the show is told.
    void SetText(const std::string& text, bool notify);
    std::string GetText() const;

    // Draws the user text in black in the content area and the prompt in blue above it,
    // both wrapped at words and centred vertically.
    void Draw(CDC& dc, const PixelRect& rect) const;

    int32_t GetPosition() const override { return textPosition_; }
    std::unique_ptr<TemplateItem> CopyFor(QuintaloeTemplate* owner) const override;
    // Record: kind 1, version 1, default text, text position, text length, variable name,
    // prompt (written empty), the user text unless templateOnly; then the base part.
    void Serialize(Archive& archive, bool withUserContent, bool templateOnly,
                   int32_t version) override;

private:
    void AssignDefinition(const TextItem& other);

    int32_t textPosition_ = 0;
    int32_t textLength_ = 0;
    std::string defaultText_;
    std::string variableName_;
    std::string prompt_;
    mutable std::recursive_mutex lock_;
    std::string userText_;
};

}  // namespace tarveny
