/*
 * Turns a prompt request into a message box or a confirmation box and the box's result back into
 * one of the request's answers. Reply picks the thread: on the interface thread it calls
 * AskOnInterfaceThread directly, from others it posts that call, waiting for the answer only when
 * there is a choice to make. AskOnInterfaceThread finds a parent with PromptOwner, maps the
 * request through MessageKindOf or ConfirmFlagsOf, and maps a confirmation result through
 * AnswerOf.
 */
#include "ui/dialogs/dialog_prompt_handler.h"

#include <QApplication>
#include <QMetaObject>
#include <QThread>

#include "platform/thread_hand_off.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

// The window a box belongs to: the modal dialog on top, or the active window. When no
// window of the program is active (a long job ended while the user worked elsewhere), its
// shown window: the box is then still centred on it and kept above it, never under it.
QWidget* PromptOwner() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    QWidget* owner = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = widget->windowType();
        // Leaves out hidden widgets and top-level ones that are no real windows, such as tool
        // tips, popups and splash screens.
        if (!widget->isVisible() || (type != Qt::Window && type != Qt::Dialog)) {
            continue;
        }
        if (widget->isModal()) {
            return widget;
        }
        // Keeps the first match but goes on looking, since a modal window later in the list takes
        // precedence.
        owner = owner != nullptr ? owner : widget;
    }
    return owner;
}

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
            // secondButton makes the box count No as part of the row it centres.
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
    // The confirmation box knows just Yes, No and Cancel. In the OkCancel form its Yes button
    // reads Ok and its No button reads Cancel, so IDYES becomes Ok and IDNO becomes Cancel.
    const bool okForm = buttons == PromptButtons::OkCancel;
    switch (confirmResult) {
        case IDYES:
            return okForm ? PromptAnswer::Ok : PromptAnswer::Yes;
        case IDNO:
            return okForm ? PromptAnswer::Cancel : PromptAnswer::No;
        default:
            // Esc or the close box. A YesNo request offers no Cancel, so it gets No.
            return buttons == PromptButtons::YesNo ? PromptAnswer::No : PromptAnswer::Cancel;
    }
}

PromptReply DialogPromptHandler::AskOnInterfaceThread(const PromptRequest& request) {
    QWidget* parent = PromptOwner();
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
    // Other kinds keep the confirmation box's default picture.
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
    // The interface thread has to take the direct way: a blocking queued call to its own thread
    // would deadlock.
    if (application == nullptr || QThread::currentThread() == application->thread()) {
        return AskOnInterfaceThread(request);
    }
    // The question and its answer pass through Qt's event queue and, for the blocking
    // call, its semaphore: marked, so that ThreadSanitizer sees them ordered.
    if (request.buttons == PromptButtons::Ok || request.buttons == PromptButtons::Close) {
        // The request is captured by copy, because the caller goes on at once and its own may be
        // gone when the event loop runs the call.
        QMetaObject::invokeMethod(application, HandedOffCall([request] { AskOnInterfaceThread(request); }),
                                  Qt::QueuedConnection);
        // The user has not seen the box yet, so the check state goes back as it came.
        return {PromptAnswer::Ok, request.checked};
    }
    // Cancel is the reply should the call not be run.
    PromptReply answer{PromptAnswer::Cancel, request.checked};
    // Capturing the local answer by reference works because this thread waits until the call is
    // done. The interface thread must not be waiting for this thread meanwhile, or neither goes
    // on.
    QMetaObject::invokeMethod(application,
                              HandedOffCall([&answer, request] {
                                  answer = AskOnInterfaceThread(request);
                                  MarkThreadHandOff(&answer);
                              }),
                              Qt::BlockingQueuedConnection);
    // Pairs with the mark set after the write, on the same address, and has to come before the
    // answer is read.
    TakeThreadHandOff(&answer);
    return answer;
}

}  // namespace tarveny
