#include "ui/dialogs/dialog_prompt_handler.h"

#include <QApplication>
#include <QMetaObject>
#include <QThread>

#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr int32_t kTipPicture = 247;

}  // namespace

MessageKind DialogPromptHandler::MessageKindOf(PromptKind kind) {
    switch (kind) {
        case PromptKind::Warning:
            return MessageKind::Warning;
        case PromptKind::Error:
            return MessageKind::Error;
        default:
            return MessageKind::Success;
    }
}

ConfirmFlags DialogPromptHandler::ConfirmFlagsOf(PromptButtons buttons) {
    switch (buttons) {
        case PromptButtons::YesNoCancel:
            return {.withCancel = true, .secondButton = true};
        case PromptButtons::OkCancel:
            return {.singleButton = true, .secondButton = true};
        case PromptButtons::Close:
            return {.singleButton = true, .closeLabel = true};
        default:
            return {.secondButton = true};
    }
}

PromptAnswer DialogPromptHandler::AnswerOf(PromptButtons buttons, int32_t confirmResult) {
    if (buttons == PromptButtons::Ok || buttons == PromptButtons::Close) {
        return PromptAnswer::Ok;
    }
    const bool okForm = buttons == PromptButtons::OkCancel;
    switch (confirmResult) {
        case IDYES:
            return okForm ? PromptAnswer::Ok : PromptAnswer::Yes;
        case IDNO:
            return okForm ? PromptAnswer::Cancel : PromptAnswer::No;
        default:
            return buttons == PromptButtons::YesNo ? PromptAnswer::No : PromptAnswer::Cancel;
    }
}

PromptReply DialogPromptHandler::AskOnInterfaceThread(const PromptRequest& request) {
    QWidget* parent = QApplication::activeWindow();
    if (request.buttons == PromptButtons::Ok && request.checkLabel.empty()) {
        CMessageDlg box(parent, MessageKindOf(request.kind));
        box.SetMessage(request.text);
        if (!request.caption.empty()) {
            box.SetCaption(request.caption);
        }
        box.DoModal();
        return {PromptAnswer::Ok, request.checked};
    }
    ConfirmFlags flags = ConfirmFlagsOf(request.buttons);
    flags.checkBox = !request.checkLabel.empty();
    CConfirmDlg box(parent, flags);
    box.SetMessage(request.text);
    if (request.kind == PromptKind::Tip) {
        box.SetPicture(kTipPicture);
    }
    if (!request.caption.empty()) {
        box.SetCaption(request.caption);
    }
    if (flags.checkBox) {
        box.SetCheckLabel(request.checkLabel);
        box.SetChecked(request.checked);
    }
    box.DoModal();
    return {AnswerOf(request.buttons, box.GetResult()), box.IsChecked()};
}

PromptAnswer DialogPromptHandler::Ask(const PromptRequest& request) {
    return Reply(request).answer;
}

PromptReply DialogPromptHandler::Reply(const PromptRequest& request) {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || QThread::currentThread() == application->thread()) {
        return AskOnInterfaceThread(request);
    }
    if (request.buttons == PromptButtons::Ok || request.buttons == PromptButtons::Close) {
        QMetaObject::invokeMethod(
            application, [request] { AskOnInterfaceThread(request); }, Qt::QueuedConnection);
        return {PromptAnswer::Ok, request.checked};
    }
    PromptReply answer{PromptAnswer::Cancel, request.checked};
    QMetaObject::invokeMethod(
        application, [&answer, request] { answer = AskOnInterfaceThread(request); },
        Qt::BlockingQueuedConnection);
    return answer;
}

}  // namespace tarveny
