/*
 * Decides from the command line whether to open one tool's dialog or hand the words to the batch
 * commands. ToolOfWord makes that choice before the toolkit starts, so a batch run creates no
 * QApplication here. In a window run the application, prompt handler and imaging session are set
 * up before the dialogs, which edit the one template AuthoringTools owns.
 */
#include "authoring/dialogs/authoring_tools.h"

#include <QApplication>

#include <iostream>

#include "authoring/command/authoring_command.h"
#include "authoring/dialogs/clipart_packer_dlg.h"
#include "authoring/dialogs/maker_dlg.h"
#include "authoring/dialogs/template_creator_dlg.h"
#include "platform/imaging/imaging_service.h"
#include "platform/prompt_service.h"
#include "show/template/quintaloe_template.h"
#include "ui/dialogs/dialog_prompt_handler.h"
#include "ui/mfc/ui_application.h"

namespace tarveny {

AuthoringTools::AuthoringTools() : made_(std::make_unique<QuintaloeTemplate>()) {}

AuthoringTools::~AuthoringTools() = default;

bool AuthoringTools::ToolOfWord(const std::vector<std::string>& arguments, Tool& tool) {
    if (arguments.empty() || (arguments.size() == 1 && arguments[0] == "creator")) {
        tool = Tool::Creator;
    } else if (arguments.size() == 1 && arguments[0] == "maker") {
        tool = Tool::Maker;
    } else if (arguments.size() == 1 && arguments[0] == "clip-packer") {
        tool = Tool::ClipPacker;
    } else {
        // Two or more words fail here even if the first names a tool, and tool keeps its old
        // value.
        return false;
    }
    return true;
}

std::unique_ptr<QWidget> AuthoringTools::MakeDialog(Tool tool, QWidget* parent) {
    switch (tool) {
        case Tool::Maker:
            return std::make_unique<CMakerDlg>(parent, *made_);
        case Tool::ClipPacker:
            return std::make_unique<CClipartPackerDlg>(parent);
        case Tool::Creator:
            break;
    }
    return std::make_unique<CTemplateCreatorDlg>(parent, *made_);
}

void AuthoringTools::Run(Tool tool) {
    const std::unique_ptr<QWidget> dialog = MakeDialog(tool);
    // The cast is unchecked, so whatever MakeDialog returns must derive from CDialog.
    static_cast<CDialog*>(dialog.get())->DoModal();
}

int RunAuthoringProgram(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    AuthoringTools::Tool tool = AuthoringTools::Tool::Creator;
    if (!AuthoringTools::ToolOfWord(arguments, tool)) {
        return RunAuthoringCommand(arguments, std::cout, std::cerr);
    }
    ChooseWindowPlatform();
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Ostrevane"));
    QApplication::setApplicationName(QStringLiteral("Tarveny"));
    PrepareUiApplication();
    SetPromptHandler(std::make_shared<DialogPromptHandler>());
    // Declared before tools and so destroyed after it: the session outlives the template and the
    // dialogs.
    const ImagingSession imaging;
    AuthoringTools tools;
    tools.Run(tool);
    // The dialog-based handler is dropped while the QApplication still exists.
    SetPromptHandler(nullptr);
    return 0;
}

}  // namespace tarveny
