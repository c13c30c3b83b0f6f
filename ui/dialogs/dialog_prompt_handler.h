#pragma once

#include <cstdint>

#include "platform/prompt_service.h"
#include "ui/dialogs/confirm_dlg.h"
#include "ui/dialogs/message_dlg.h"

namespace tarveny {

// Shows the prompt service's requests in the program's boxes: a lone Ok in the message
// box (warning, error, else success), a choice, a lone Close or a check box in the
// confirmation box; a request's caption replaces the box's own. The answer is one
// of the request's buttons; Esc or the close box give Cancel where it is offered, else No
// or Ok. From another thread a notice is shown on the interface thread and answered Ok at
// once; a question blocks its thread until the user has answered.
class DialogPromptHandler final : public PromptHandler {
public:
    PromptAnswer Ask(const PromptRequest& request) override;
    PromptReply Reply(const PromptRequest& request) override;

    static MessageKind MessageKindOf(PromptKind kind);
    static ConfirmFlags ConfirmFlagsOf(PromptButtons buttons);
    // The request's answer for a confirmation box's result (IDYES, IDNO, IDCANCEL).
    static PromptAnswer AnswerOf(PromptButtons buttons, int32_t confirmResult);

private:
    static PromptReply AskOnInterfaceThread(const PromptRequest& request);
};

}  // namespace tarveny
