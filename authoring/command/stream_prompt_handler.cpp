/*
 * Answers prompts from the request alone, writing the text to one of two streams and waiting for
 * no input.
 */
#include "authoring/command/stream_prompt_handler.h"

#include <ostream>

namespace tarveny {

PromptAnswer StreamPromptHandler::Ask(const PromptRequest& request) {
    if (request.kind == PromptKind::Error) {
        err_ << "Error: " << request.text << '\n';
    } else if (request.kind == PromptKind::Warning) {
        err_ << request.text << '\n';
    } else {
        out_ << request.text << '\n';
    }
    // The button set decides the answer, whatever the kind: a warning with Yes and No gets Yes.
    const bool yesNo = request.buttons == PromptButtons::YesNo || request.buttons == PromptButtons::YesNoCancel;
    return yesNo ? PromptAnswer::Yes : PromptAnswer::Ok;
}

}  // namespace tarveny
