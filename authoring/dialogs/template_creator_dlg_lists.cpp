// The template creator's lists and panels: what Apply reads from the fields of the panel
// being shown into the selected item, and what UpdateControls shows, hides and enables.
#include <QComboBox>

#include "authoring/dialogs/edit_panel_tab_view.h"
#include "authoring/dialogs/file_choosers.h"
#include "authoring/dialogs/picture_preview_view.h"
#include "authoring/dialogs/template_creator_dlg.h"
#include "core/text/file_names.h"
#include "show/template/captioned_picture.h"
#include "show/template/photo_slot.h"
#include "show/template/picture_list_item.h"
#include "show/template/quintaloe_template.h"
#include "show/template/text_item.h"
#include "ui/lists/picture_list_ctrl.h"
#include "ui/lists/picture_item.h"

namespace tarveny {
namespace {

// GetCardType returns these numbers. Type 2 hides the photo controls in ShowPanels; only 3 and 4
// have an entry in the card type box, at index 0 and 1.
constexpr int32_t kCreatorCardWithoutPhotos = 2;
constexpr int32_t kCreatorAlbumCard = 3;
constexpr int32_t kCreatorCustomCard = 4;

// The controls of each panel, and those of the Photos panel shown only for templates with
// photo slots or only for a replaceable picture.
constexpr int32_t kPhotoPanelControls[] = {3110, 1096, 1095, 1101, 3115, 1434, 1435};
constexpr int32_t kReplaceablePhotoControls[] = {3111, 1099, 3112, 3113, 1106, 3114};
constexpr int32_t kTextPanelControls[] = {3120, 1137, 3121, 1138, 3122, 1140, 3123, 1171, 3124, 1145};
constexpr int32_t kAccessoriesPanelControls[] = {3130, 1148, 3131, 1155, 3132, 1168, 3133, 1151,
                                                 1152, 1153, 3134, 1156, 3135, 1165, 1162, 1163};

// Red is in the lowest byte of the color and blue in the third, so the bytes are written out in
// reverse: 0x112233 gives "#332211". The zero padding keeps two digits per byte, so 0x000005 gives
// "#050000".
QString CreatorColorStyle(uint32_t color) {
    return QStringLiteral("background-color: #%1%2%3")
        .arg(color & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((color >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((color >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

}  // namespace

// The selection index is used directly as the slot index, which holds because FillLists adds
// exactly one picture per slot, in order. Null without a list, without a selection or when the
// index is past the last slot, so callers have to test the result.
PhotoSlot* CTemplateCreatorDlg::SelectedPhotoSlot() const {
    const int32_t index = imageList_ != nullptr ? imageList_->GetFirstSelectedIndex() : -1;
    return index >= 0 && index < made_.CountPhotoSlots() ? made_.GetPhotoSlot(index) : nullptr;
}

// Position in the box equals position in made_, as FillLists fills it. An empty box has index -1
// and gives null.
TextItem* CTemplateCreatorDlg::SelectedTextItem() const {
    const int index = Combo(kTextListId)->currentIndex();
    return index >= 0 && index < made_.CountTextItems() ? made_.GetTextItem(index) : nullptr;
}

PictureListItem* CTemplateCreatorDlg::SelectedPictureList() const {
    const int index = Combo(kAttributeListId)->currentIndex();
    return index >= 0 && index < made_.CountPictureLists() ? made_.GetPictureList(index) : nullptr;
}

// Rebuilds the picture list and the boxes from made_. The Selected... methods map positions back
// to made_ by index, so this has to run again whenever slots, texts or lists are added, removed or
// reordered. imageList_ must exist already.
void CTemplateCreatorDlg::FillLists() {
    {
        ThumbListUpdate update(*imageList_);
        imageList_->RemoveAll();
        for (int32_t index = 0; index < made_.CountPhotoSlots(); ++index) {
            const PhotoSlot& slot = *made_.GetPhotoSlot(index);
            const std::unique_ptr<Picture> picture = slot.CreateTemplatePictureImage();
            // A slot whose template picture cannot be made still gets an entry, a blank 1 by 1
            // picture. Skipping it would shift each later entry and make SelectedPhotoSlot return
            // the wrong slot.
            Picture blank;
            blank.CreateBlank(1, 1);
            imageList_->AddPicture(picture != nullptr ? *picture : blank, index == 0, false, slot.IsActive());
        }
    }
    imageList_->scrollToTop();
    QComboBox* texts = Combo(kTextListId);
    texts->clear();
    for (int32_t index = 0; index < made_.CountTextItems(); ++index) {
        texts->addItem(QString::fromStdString(made_.GetTextItem(index)->GetVariableName()));
    }
    texts->setCurrentIndex(texts->count() > 0 ? 0 : -1);
    QComboBox* lists = Combo(kAttributeListId);
    lists->clear();
    for (int32_t index = 0; index < made_.CountPictureLists(); ++index) {
        lists->addItem(QString::fromStdString(made_.GetPictureList(index)->GetVariableName()));
    }
    lists->setCurrentIndex(lists->count() > 0 ? 0 : -1);
    // Comes after the selection in the attribute list box, because it fills the items of the list
    // selected there.
    FillAttributeItems();
}

// Shows the choices of the selected picture list, in order, so that a position in the box is also
// a choice index. The box is emptied first and stays empty when no list is selected.
void CTemplateCreatorDlg::FillAttributeItems() {
    QComboBox* items = Combo(kAttributeItemsId);
    items->clear();
    const PictureListItem* list = SelectedPictureList();
    if (list == nullptr) {
        return;
    }
    for (int32_t index = 0; index < list->GetChoiceCount(); ++index) {
        items->addItem(QString::fromStdString(list->GetChoiceName(index)));
    }
    // The list's own edit index is selected if it names an item. Otherwise the first item is
    // taken, or -1 for an empty box: with 3 items, edit index 1 selects item 1, while -1 or 5
    // selects item 0.
    const bool editing = list->GetEditIndex() >= 0 && list->GetEditIndex() < items->count();
    items->setCurrentIndex(editing ? list->GetEditIndex() : (items->count() > 0 ? 0 : -1));
}

void CTemplateCreatorDlg::Apply() {
    // Kept before UpdateData replaces itemText_ with the field's content, so that
    // ApplyAccessoriesPanel can tell whether the author changed the text.
    const std::string previousItemText = itemText_;
    UpdateData(true);
    made_.SetName(cardTitle_);
    SetTemplatePath();
    // Only the panel being shown is stored. The members of the other panels are not refreshed
    // while hidden, so they may belong to an earlier selection and would overwrite the current
    // item with its values.
    switch (panel_) {
        case CEditPanelTabView::kPhotosPanel:
            ApplyPhotoPanel();
            break;
        case CEditPanelTabView::kTextPanel:
            ApplyTextPanel();
            break;
        default:
            ApplyAccessoriesPanel(previousItemText);
            break;
    }
    fileName_ = MakeValidFileName(fileName_, BlankRule::Replace);
}

// Category "Birthday" and file name "cake" give "Birthday/cake.afc". With no category chosen the
// path stays as it was. ShowCardTypeAndCategory later finds the category again from the part
// before the last slash.
void CTemplateCreatorDlg::SetTemplatePath() {
    const std::string category = Combo(kCategoryId)->currentText().toStdString();
    if (!category.empty()) {
        made_.SetPath(category + "/" + fileName_ + ".afc");
    }
}

void CTemplateCreatorDlg::ApplyPhotoPanel() {
    PhotoSlot* slot = SelectedPhotoSlot();
    if (slot == nullptr) {
        return;
    }
    slot->SetActive(replaceable_);
    slot->SetSlotName(imageName_);
    slot->SetName(imageFrameLabel_);
    // The thumbnail keeps its own enabled mark, which has to follow the slot's active state. The
    // cast gives null when nothing is selected or the item is of another type, and then only the
    // slot changes.
    if (auto* item = dynamic_cast<CPictureThumbItem*>(imageList_->GetFirstSelectedItem())) {
        item->SetEnabled(replaceable_);
        imageList_->Invalidate();
    }
}

void CTemplateCreatorDlg::ApplyTextPanel() {
    if (TextItem* text = SelectedTextItem()) {
        text->SetPrompt(textDescription_);
        text->SetDefaultText(initialText_);
        text->SetName(textFrameLabel_);
    }
}

// The description and frame label belong to the list and are stored even when no choice is being
// edited; the item text and value go to the choice at the list's edit index.
void CTemplateCreatorDlg::ApplyAccessoriesPanel(const std::string& previousItemText) {
    PictureListItem* list = SelectedPictureList();
    if (list == nullptr) {
        return;
    }
    list->SetPrompt(attributeDescription_);
    list->SetName(attributeFrameLabel_);
    const int32_t edited = list->GetEditIndex();
    CaptionedPicture* choice = list->GetChoice(edited);
    if (choice == nullptr) {
        return;
    }
    // The box holds its own copy of the choice names, so a changed name is written there too. An
    // unchanged text leaves the box alone.
    if (itemText_ != previousItemText) {
        QComboBox* items = Combo(kAttributeItemsId);
        items->setItemText(edited, QString::fromStdString(itemText_));
        items->setCurrentIndex(edited);
    }
    choice->SetName(itemText_);
    choice->SetValue(variableValue_);
}

// Brings the dialog in line with made_. The handlers change made_ first and call this afterwards,
// because the fields of the shown panel are loaded from it again and an edit not yet stored would
// be replaced. The field members are loaded before ShowPanels, which already uses one of them, and
// the base class runs last, when the members are final. Does nothing while there is no picture
// list.
void CTemplateCreatorDlg::UpdateControls() {
    if (imageList_ == nullptr) {
        return;
    }
    ShowPhotoPanelFields();
    ShowTextPanelFields();
    ShowAccessoriesPanelFields();
    ShowPanels();
    EnableControls();
    ShowCardTypeAndCategory();
    cardTitle_ = made_.GetName();
    panelTabs_->SetPanel(panel_);
    panelTabs_->Enable(templateLoaded_);
    imageList_->Invalidate();
    ShowDlgItem(kBusyCancelButtonId, IsBusy());
    CAppDialog::UpdateControls();
}

// Loads the members that ApplyPhotoPanel writes back. With another panel shown or no slot selected
// they keep their values.
void CTemplateCreatorDlg::ShowPhotoPanelFields() {
    const PhotoSlot* slot = SelectedPhotoSlot();
    if (panel_ != CEditPanelTabView::kPhotosPanel || slot == nullptr) {
        return;
    }
    replaceable_ = slot->IsActive();
    imageName_ = slot->GetSlotName();
    imageFrameLabel_ = slot->GetName();
}

void CTemplateCreatorDlg::ShowTextPanelFields() {
    const TextItem* text = SelectedTextItem();
    if (panel_ != CEditPanelTabView::kTextPanel || text == nullptr) {
        return;
    }
    maxTextLength_ = text->GetTextLength();
    textDescription_ = text->GetPrompt();
    initialText_ = text->GetDefaultText();
    textFrameLabel_ = text->GetName();
}

void CTemplateCreatorDlg::ShowAccessoriesPanelFields() {
    if (panel_ != CEditPanelTabView::kAccessoriesPanel) {
        return;
    }
    // Cleared before the list is looked at, so that a missing list or choice does not leave the
    // previous item's text, value and thumbnail on display.
    itemText_.clear();
    variableValue_.clear();
    Picture empty;
    itemThumbnail_->SetPicture(empty);
    const PictureListItem* list = SelectedPictureList();
    if (list == nullptr) {
        return;
    }
    attributeDescription_ = list->GetPrompt();
    attributeFrameLabel_ = list->GetName();
    if (const CaptionedPicture* choice = list->GetChoice(list->GetEditIndex())) {
        itemText_ = choice->GetName();
        variableValue_ = choice->GetValue();
        itemThumbnail_->SetPicture(choice->GetPicture());
    }
}

void CTemplateCreatorDlg::ShowPanels() {
    const bool photos = panel_ == CEditPanelTabView::kPhotosPanel;
    const bool withPhotoSlots = made_.GetCardType() != kCreatorCardWithoutPhotos;
    for (int32_t id : kPhotoPanelControls) {
        ShowDlgItem(id, photos && withPhotoSlots);
    }
    const PhotoSlot* slot = SelectedPhotoSlot();
    for (int32_t id : kReplaceablePhotoControls) {
        // These need a selected, active slot as well, so clearing the replaceable mark hides the
        // slot's name and label fields.
        ShowDlgItem(id, photos && withPhotoSlots && slot != nullptr && slot->IsActive());
    }
    for (int32_t id : kTextPanelControls) {
        ShowDlgItem(id, panel_ == CEditPanelTabView::kTextPanel);
    }
    for (int32_t id : kAccessoriesPanelControls) {
        ShowDlgItem(id, panel_ == CEditPanelTabView::kAccessoriesPanel);
    }
    // Relies on ShowTextPanelFields having loaded maxTextLength_ beforehand. The number is for
    // display: Apply does not store it in the text item.
    SetDlgItemText(kMaxTextLengthId, std::to_string(maxTextLength_));
}

// Every control needs a loaded template; the groups further down also need a selected slot, text,
// list or choice. A new control belongs in the group whose object its handler changes.
void CTemplateCreatorDlg::EnableControls() {
    const bool loaded = templateLoaded_;
    for (int32_t id : {kFileNameId, kCardTypeId, kCategoryId, kCardTitleId, kChooseThumbnailId, kPreviewId,
                       kReplaceableId, kImageListId, kTextListId, kAttributeListId, kReplaceSwfId}) {
        EnableDlgItem(id, loaded);
    }
    EnableDlgItem(kSaveId, loaded && !fileName_.empty());
    const bool slotSelected = SelectedPhotoSlot() != nullptr;
    for (int32_t id : {kImageNameId, kImageFrameLabelId, kBackgroundColorId, kApplyColorToAllId}) {
        EnableDlgItem(id, loaded && slotSelected);
    }
    const bool textSelected = SelectedTextItem() != nullptr;
    for (int32_t id : {kTextDescriptionId, kInitialTextId, kTextFrameLabelId}) {
        EnableDlgItem(id, loaded && textSelected);
    }
    const PictureListItem* list = SelectedPictureList();
    for (int32_t id : {kAttributeDescriptionId, kAttributeFrameLabelId, kAttributeItemsId, kAddItemId}) {
        EnableDlgItem(id, loaded && list != nullptr);
    }
    // A selected list is not enough here, as its edit index may name no choice. Adding an item
    // needs just the list, so an empty list can still be given its first item.
    const bool editing = list != nullptr && list->GetChoice(list->GetEditIndex()) != nullptr;
    for (int32_t id : {kDeleteItemId, kItemTextId, kVariableValueId, kItemThumbnailButtonId}) {
        EnableDlgItem(id, loaded && editing);
    }
    const PhotoSlot* slot = SelectedPhotoSlot();
    QWidget* colorButton = GetDlgItem(kBackgroundColorId);
    if (colorButton != nullptr) {
        // An empty style sheet takes the color off the button again when there is no slot to show.
        colorButton->setStyleSheet(loaded && slot != nullptr ? CreatorColorStyle(slot->GetBackgroundColor())
                                                             : QString());
    }
}

// Card types other than 3 and 4 leave the type box as it is. For the category, "Birthday/cake.afc"
// looks up "Birthday"; a path without a slash, or a category not in the box, leaves the selection
// alone.
void CTemplateCreatorDlg::ShowCardTypeAndCategory() {
    if (made_.GetCardType() == kCreatorAlbumCard) {
        Combo(kCardTypeId)->setCurrentIndex(0);
    } else if (made_.GetCardType() == kCreatorCustomCard) {
        Combo(kCardTypeId)->setCurrentIndex(1);
    }
    const std::string path = made_.GetPath();
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos) {
        const int index = FindItemStartingWith(*Combo(kCategoryId), path.substr(0, slash));
        if (index >= 0) {
            Combo(kCategoryId)->setCurrentIndex(index);
        }
    }
}

void CTemplateCreatorDlg::OnCardTypeChosen() {
    // Index 1 means a custom card; any other index, also -1 for no selection, means an album card.
    made_.SetCardType(Combo(kCardTypeId)->currentIndex() == 1 ? kCreatorCustomCard : kCreatorAlbumCard);
    UpdateControls();
}

void CTemplateCreatorDlg::OnCategoryChosen() {
    // The path has to change first: UpdateControls selects the category found in the path and
    // would otherwise put the box back to the old one.
    SetTemplatePath();
    UpdateControls();
}

void CTemplateCreatorDlg::OnAttributeListChosen() {
    // The items are refilled before UpdateControls, since they still belong to the list chosen
    // before.
    FillAttributeItems();
    UpdateControls();
}

void CTemplateCreatorDlg::OnAttributeItemChosen() {
    if (PictureListItem* list = SelectedPictureList()) {
        // The index is kept in the list itself, so FillAttributeItems can select the same item
        // when the author comes back to this list.
        list->SetEditIndex(Combo(kAttributeItemsId)->currentIndex());
    }
    UpdateControls();
}

void CTemplateCreatorDlg::OnBackgroundColor() {
    PhotoSlot* slot = SelectedPhotoSlot();
    if (slot == nullptr) {
        return;
    }
    uint32_t color = slot->GetBackgroundColor();
    // The color goes in as the starting choice and is stored only when ChooseColor returns true.
    if (ChooseColor(this, color)) {
        slot->SetBackgroundColor(color);
    }
    UpdateControls();
}

void CTemplateCreatorDlg::OnApplyColorToAll() {
    const PhotoSlot* selected = SelectedPhotoSlot();
    if (selected == nullptr) {
        return;
    }
    const ColorRef color = selected->GetBackgroundColor();
    for (int32_t index = 0; index < made_.CountPhotoSlots(); ++index) {
        made_.GetPhotoSlot(index)->SetBackgroundColor(color);
    }
    UpdateControls();
}

}  // namespace tarveny
