#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace tarveny {

// Every message or question that code below the user interface must put to the user goes
// through this service. The dialog framework installs a handler that shows the program's
// message boxes on the user-interface thread; until then, and in tests, a recording
// handler answers.

// A tip shows the tip picture.
enum class PromptKind { Warning = 1, Error, Information, Question, Success, Tip };
// Close is one button reading "Close", answered Ok.
enum class PromptButtons { Ok = 1, OkCancel, YesNo, YesNoCancel, Close };
enum class PromptAnswer { Ok = 1, Cancel, Yes, No };

struct PromptRequest {
    PromptRequest() = default;
    PromptRequest(PromptKind kind, std::string text, PromptButtons buttons = PromptButtons::Ok,
                  std::string caption = {})
        : kind(kind), text(std::move(text)), buttons(buttons), caption(std::move(caption)) {}

    PromptKind kind = PromptKind::Warning;
    std::string text;
    PromptButtons buttons = PromptButtons::Ok;
    // The box's title; empty for the program's name.
    std::string caption;
    // A check box with this label when not empty, ticked at first when checked is set; its
    // state comes back in the reply.
    std::string checkLabel;
    bool checked = false;
};

struct PromptReply {
    PromptAnswer answer = PromptAnswer::Ok;
    bool checked = false;
};

// Shows one request and returns the user's answer. Called from any thread; a handler that
// needs the user-interface thread hands the request over and waits for the answer.
class PromptHandler {
public:
    virtual ~PromptHandler() = default;
    virtual PromptAnswer Ask(const PromptRequest& request) = 0;
    // The answer with the check box's state; a handler that shows no check box keeps the
    // request's state.
    virtual PromptReply Reply(const PromptRequest& request) {
        return {Ask(request), request.checked};
    }
};

// Records every request and answers it with a preset answer when the request's buttons
// offer it, else with the first button (Ok or Yes).
class RecordingPromptHandler final : public PromptHandler {
public:
    explicit RecordingPromptHandler(PromptAnswer answer = PromptAnswer::Ok) : answer_(answer) {}

    PromptAnswer Ask(const PromptRequest& request) override;
    // Ticks (or clears) the check box of every later request that has one.
    PromptReply Reply(const PromptRequest& request) override;

    void SetAnswer(PromptAnswer answer);
    void SetCheckAnswer(bool checked);
    std::vector<PromptRequest> Requests() const;
    // The texts of the requests so far, in order.
    std::vector<std::string> Texts() const;

private:
    mutable std::mutex mutex_;
    PromptAnswer answer_;
    int checkAnswer_ = -1;
    std::vector<PromptRequest> requests_;
};

// Installs the handler; nullptr puts back a fresh recording handler. Returns the old one.
std::shared_ptr<PromptHandler> SetPromptHandler(std::shared_ptr<PromptHandler> handler);

// Puts a request to the installed handler.
PromptAnswer Prompt(const PromptRequest& request);
// The same, with the check box's state.
PromptReply PromptWithReply(const PromptRequest& request);

// The warning box: the text with the warning icon and an OK button.
void WarningBox(const std::string& text);

}  // namespace tarveny
