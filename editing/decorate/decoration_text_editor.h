#pragma once

#include <cstdint>

namespace tarveny {

class CColorButton;
class CFramedEdit;
class DecoratePageContext;
class DecorationItem;

// The text row of the decorate page: the edit of a speech bubble's text with its label
// (the bubble's own caption, else "Text"), the bubble's two colours and its alignment. A
// typed text goes into the bubble once it has settled, and the movie is rebuilt with it;
// a colour or alignment rebuilds it at once. The movie's selection survives each rebuild.
class DecorationTextEditor {
public:
    struct ControlIds {
        int32_t edit = 0;
        int32_t label = 0;
        int32_t color1 = 0;
        int32_t color2 = 0;
    };

    DecorationTextEditor(DecoratePageContext& page, const ControlIds& ids, int32_t maxCharacters);

    void Attach();
    CFramedEdit* Edit() const { return edit_; }
    CColorButton* Color1() const { return color1_; }
    CColorButton* Color2() const { return color2_; }

    // The user typed: a text longer than the limit is cut to it, and the page waits for
    // the typing to pause.
    void OnTextEdited();
    // The typing paused: the movie is rebuilt with the text when a place is selected.
    void ReloadWithSettledText();
    // Writes the edit's text into the bubble, and its colours when they changed (the movie
    // is then rebuilt).
    void WriteInto(DecorationItem& bubble);
    // 0 left, 1 centre, 2 right: the selected bubble's text alignment.
    void SetAlignment(int32_t alignment);
    // Shows the decoration's text, caption and (for a bubble) colours.
    void ShowValues(const DecorationItem& decoration);

private:
    DecoratePageContext& page_;
    ControlIds ids_;
    int32_t maxCharacters_;
    CFramedEdit* edit_ = nullptr;
    CColorButton* color1_ = nullptr;
    CColorButton* color2_ = nullptr;
};

}  // namespace tarveny
