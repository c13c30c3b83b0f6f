#pragma once

#include <iosfwd>

#include "platform/prompt_service.h"

namespace tarveny {

// Answers the prompt service on a terminal: information and questions are written to
// `out`, warnings and errors to `err`, and every request is answered Ok (or Yes).
class StreamPromptHandler final : public PromptHandler {
public:
    StreamPromptHandler(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    PromptAnswer Ask(const PromptRequest& request) override;

private:
    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace tarveny
