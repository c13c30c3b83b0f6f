/*
 * Holds one process-wide pointer to the open show without owning it; the reload after an export
 * reuses the same document object, so pointers handed out earlier stay valid.
 */
#include "ui/services/edited_show.h"

#include "platform/memory_reuse.h"
#include "show/document/quintaloe_doc.h"

namespace tarveny {
namespace {

QuintaloeDoc* editedShow = nullptr;

}  // namespace

QuintaloeDoc* GetEditedShow() {
    return editedShow;
}

void SetEditedShow(QuintaloeDoc* document) {
    editedShow = document;
}

void ReloadEditedShowAfterExport() {
    if (editedShow != nullptr && !editedShow->GetFilePath().empty()) {
        editedShow->Load(editedShow->GetFilePath());
    }
    ReturnFreedMemory();
}

}  // namespace tarveny
