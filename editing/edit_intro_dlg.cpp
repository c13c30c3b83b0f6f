/*
 * Supplies the intro tab's control ids, folder function and document accessors to the shared style
 * editor; the constructor is all the code here, and the behaviour comes from CStyleEditorDlg.
 */
#include "editing/edit_intro_dlg.h"

#include "core/files/program_folders.h"
#include "show/document/quintaloe_doc.h"

namespace tarveny {

// The accessors are member pointers, so each getter and its setter must name the same document
// value.
CEditIntroDlg::CEditIntroDlg(CCustomizeTemplateTabDlg* page)
    : CStyleEditorDlg({.templateId = kTemplateId,
                       .flashId = kFlashId,
                       .rowLabelId = 1845,
                       .styleLabelId = kStyleLabelId,
                       .playId = kPlayId,
                       .textColorLabelId = 1893,
                       .colorButtonId = kColorButtonId,
                       .folder = GetIntrosFolder,
                       .getComponent = &QuintaloeDoc::GetIntroComponent,
                       .setComponent = &QuintaloeDoc::SetIntroComponent,
                       .getTextColour = &QuintaloeDoc::GetIntroTextColour,
                       .setTextColour = &QuintaloeDoc::SetIntroTextColour,
                       .label = "editIntro"},
                      page) {}

}  // namespace tarveny
