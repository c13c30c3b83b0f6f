#include "ui/services/edited_show.h"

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

}  // namespace tarveny
