/*
 * Puts messages and questions to one process-wide handler and returns its answer. Prompt and
 * PromptWithReply fetch the handler through CurrentHandler, which makes a recording handler when
 * there is none, and SetPromptHandler swaps in another. Two kinds of lock are in play:
 * handlerMutex guards only the pointer, while a RecordingPromptHandler guards its own preset
 * answers and request list.
 */
#include "platform/prompt_service.h"

#include <algorithm>

namespace tarveny {
namespace {

bool Offers(PromptButtons buttons, PromptAnswer answer) {
    switch (buttons) {
        case PromptButtons::Ok:
        case PromptButtons::Close:
            return answer == PromptAnswer::Ok;
        case PromptButtons::OkCancel:
            return answer == PromptAnswer::Ok || answer == PromptAnswer::Cancel;
        case PromptButtons::YesNo:
            return answer == PromptAnswer::Yes || answer == PromptAnswer::No;
        case PromptButtons::YesNoCancel:
            // Ok is the one answer this box lacks.
            return answer != PromptAnswer::Ok;
    }
    return false;
}

PromptAnswer FirstButton(PromptButtons buttons) {
    return buttons == PromptButtons::YesNo || buttons == PromptButtons::YesNoCancel
               ? PromptAnswer::Yes
               : PromptAnswer::Ok;
}

std::mutex handlerMutex;
std::shared_ptr<PromptHandler> installedHandler;

// Hands out a shared pointer, so a handler replaced during a call stays alive until that call
// ends. The recording handler made here is stored, so later prompts add to the same list.
std::shared_ptr<PromptHandler> CurrentHandler() {
    std::lock_guard lock(handlerMutex);
    if (!installedHandler) {
        installedHandler = std::make_shared<RecordingPromptHandler>();
    }
    return installedHandler;
}

}  // namespace

PromptAnswer RecordingPromptHandler::Ask(const PromptRequest& request) {
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
    return Offers(request.buttons, answer_) ? answer_ : FirstButton(request.buttons);
}

PromptReply RecordingPromptHandler::Reply(const PromptRequest& request) {
    // Ask takes mutex_ itself and std::mutex is not recursive, so the lock comes only after it
    // returns.
    const PromptAnswer answer = Ask(request);
    std::lock_guard lock(mutex_);
    // A negative checkAnswer_ means none was set, so the request's own state comes back, as for a
    // request without a check box.
    const bool checked = request.checkLabel.empty() || checkAnswer_ < 0 ? request.checked
                                                                        : checkAnswer_ == 1;
    return {answer, checked};
}

void RecordingPromptHandler::SetCheckAnswer(bool checked) {
    std::lock_guard lock(mutex_);
    checkAnswer_ = checked ? 1 : 0;
}

void RecordingPromptHandler::SetAnswer(PromptAnswer answer) {
    std::lock_guard lock(mutex_);
    answer_ = answer;
}

std::vector<PromptRequest> RecordingPromptHandler::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<std::string> RecordingPromptHandler::Texts() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> texts(requests_.size());
    std::transform(requests_.begin(), requests_.end(), texts.begin(),
                   [](const PromptRequest& request) { return request.text; });
    return texts;
}

std::shared_ptr<PromptHandler> SetPromptHandler(std::shared_ptr<PromptHandler> handler) {
    std::lock_guard lock(handlerMutex);
    // After the swap the parameter holds the former handler, null when none was installed or made
    // by a prompt.
    std::swap(installedHandler, handler);
    return handler;
}

PromptAnswer Prompt(const PromptRequest& request) {
    // The handler is called outside the lock: it may wait for the user for a long time.
    return CurrentHandler()->Ask(request);
}

PromptReply PromptWithReply(const PromptRequest& request) {
    return CurrentHandler()->Reply(request);
}

void WarningBox(const std::string& text) {
    Prompt({PromptKind::Warning, text, PromptButtons::Ok});
}

}  // namespace tarveny
