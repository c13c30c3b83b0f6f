#include "ui/dialogs/dialog_prompt_handler.h"

#include <QApplication>
#include <QMetaObject>
#include <QThread>

#include "ui/mfc/mfc_constants.h"

namespace tarveny {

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
        default:
            return {.secondButton = true};
    }
}

PromptAnswer DialogPromptHandler::AnswerOf(PromptButtons buttons, int32_t confirmResult) {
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

PromptAnswer DialogPromptHandler::AskOnInterfaceThread(const PromptRequest& request) {
    QWidget* parent = QApplication::activeWindow();
    if (request.buttons == PromptButtons::Ok) {
        CMessageDlg box(parent, MessageKindOf(request.kind));
        box.SetMessage(request.text);
        box.DoModal();
        return PromptAnswer::Ok;
    }
    CConfirmDlg box(parent, ConfirmFlagsOf(request.buttons));
    box.SetMessage(request.text);
    box.DoModal();
    return AnswerOf(request.buttons, box.GetResult());
}

PromptAnswer DialogPromptHandler::Ask(const PromptRequest& request) {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || QThread::currentThread() == application->thread()) {
        return AskOnInterfaceThread(request);
    }
    if (request.buttons == PromptButtons::Ok) {
        QMetaObject::invokeMethod(
            application, [request] { AskOnInterfaceThread(request); }, Qt::QueuedConnection);
        return PromptAnswer::Ok;
    }
    PromptAnswer answer = PromptAnswer::Cancel;
    QMetaObject::invokeMethod(
        application, [&answer, request] { answer = AskOnInterfaceThread(request); },
        Qt::BlockingQueuedConnection);
    return answer;
}

}  // namespace tarveny
