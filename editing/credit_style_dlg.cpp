/*
 * Sets up the shared style editor for the show's credits and adds no behaviour of its own.
 */
#include "editing/credit_style_dlg.h"

#include "core/files/program_folders.h"
#include "show/document/quintaloe_doc.h"

namespace tarveny {

// The base class reads and writes through these QuintaloeDoc member pointers, so getters and
// setters must stay matched pairs. The designated initialisers must follow the order in which the
// struct declares its fields.
CCreditStyleDlg::CCreditStyleDlg(CCustomizeTemplateTabDlg* page)
    : CStyleEditorDlg({.templateId = kTemplateId,
                       .flashId = kFlashId,
                       .rowLabelId = 1847,
                       .styleLabelId = kStyleLabelId,
                       .playId = kPlayId,
                       .textColorLabelId = 1895,
                       .colorButtonId = kColorButtonId,
                       .folder = GetCreditsFolder,
                       .getComponent = &QuintaloeDoc::GetCreditComponent,
                       .setComponent = &QuintaloeDoc::SetCreditComponent,
                       .getTextColour = &QuintaloeDoc::GetCreditsTextColour,
                       .setTextColour = &QuintaloeDoc::SetCreditsTextColour,
                       .label = "editEnd"},
                      page) {}

}  // namespace tarveny
