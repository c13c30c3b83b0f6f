#pragma once

namespace tarveny {

class QuintaloeDoc;

// The open show's document itself, for the pages that edit it (photos, template, music,
// texts); the other pages go through ShowDocument. nullptr until the application sets it.
QuintaloeDoc* GetEditedShow();
void SetEditedShow(QuintaloeDoc* document);

}  // namespace tarveny
