/*
 * Collects the movie, thumbnail or folder to pack, with a name, group and kind, and passes them to
 * the packing functions. The flag multiple_ selects between one movie and a whole folder, and the
 * latest successful choice sets it. The button handlers call Apply before they use the fields, and
 * those that change the choice call UpdateControls afterwards. Automatic packing works from a
 * separately chosen source folder and takes just the name from the fields.
 */
#include "authoring/dialogs/clipart_packer_dlg.h"

#include <QComboBox>

#include <filesystem>

#include "authoring/dialogs/file_choosers.h"
#include "authoring/packing/batch_report.h"
#include "authoring/packing/clip_source_packing.h"
#include "authoring/packing/manual_clip_packing.h"
#include "authoring/packing/packing_files.h"
#include "core/files/path_names.h"
#include "platform/profile.h"
#include "ui/dialogs/busy_work.h"
#include "ui/mfc/data_exchange.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr std::string_view kClipPackerSection = "InsertSWF";
// Two folders are remembered separately: this one for the file choosers, the next for the folder
// choosers.
constexpr std::string_view kClipPackerPathKey = "Path";
constexpr std::string_view kClipPackerMultiPathKey = "MultiPath";
// The order matters: an entry's index is cast to ClipKind in OnOK, so a new or moved entry must
// agree with that enum.
const char* const kClipPackerTypes[] = {"Simple SWF", "Speech Bubble", "Sound", "Recordable Sound"};
const char* const kClipPackerGroups[] = {
    "Hair Fun",   "Facial Fun",  "Record Your Voice", "Speech Bubble", "Weather",     "Sports",
    "Special Effect", "Sign & Symbol", "Text Quote", "Misc",        "Love & Romance", "Interactive",
    "Party",      "Animal Sound", "Crowd Sound",      "Disgusting Sound", "Human Sound", "Misc Sound",
    "Animals",    "Dress Up"};

}  // namespace

CClipartPackerDlg::CClipartPackerDlg(QWidget* parent) : CAppDialog(kTemplateId, parent, 0xFFFFFE) {
    SetCaption("Clipart Packer");
}

bool CClipartPackerDlg::OnInitDialog() {
    CAppDialog::OnInitDialog();
    auto* types = qobject_cast<QComboBox*>(GetDlgItem(kClipTypeId));
    for (const char* type : kClipPackerTypes) {
        types->addItem(QString::fromLatin1(type));
    }
    types->setCurrentIndex(0);
    auto* groups = qobject_cast<QComboBox*>(GetDlgItem(kGroupId));
    for (const char* group : kClipPackerGroups) {
        // Groups are kept by their text, not their index, so sorting them is harmless; the kinds
        // above must stay in table order.
        AddSortedItem(*groups, group);
    }
    groups->setCurrentIndex(0);
    // Takes the first entry after sorting, "Animal Sound", rather than the first of the table,
    // "Hair Fun".
    group_ = groups->currentText().toStdString();
    SetSkinBitmap(kSkinBitmap);
    SetSkinHitTesting(true);
    setWindowTitle(QStringLiteral("Clipart Packer"));
    UpdateControls();
    return true;
}

void CClipartPackerDlg::DoDataExchange(DataExchange& exchange) {
    exchange.Text(kSwfFileId, swfFile_);
    exchange.Text(kNameId, name_);
    exchange.Text(kThumbnailFileId, thumbnail_);
    exchange.Text(kFolderId, folder_);
    auto* types = qobject_cast<QComboBox*>(GetDlgItem(kClipTypeId));
    auto* groups = qobject_cast<QComboBox*>(GetDlgItem(kGroupId));
    // Without the two lists, just the four text fields are exchanged, and the kind and group stay
    // as they are.
    if (types == nullptr || groups == nullptr) {
        return;
    }
    if (exchange.IsSaving()) {
        // A list with nothing selected reports -1, which becomes 0, the first kind.
        clipType_ = std::max(0, types->currentIndex());
        // A group no entry begins with stays as Browse found it.
        if (groups->currentIndex() >= 0) {
            group_ = groups->currentText().toStdString();
        }
    } else {
        // The group list is not refreshed here; the browse handlers select its entry themselves.
        types->setCurrentIndex(clipType_);
    }
}

void CClipartPackerDlg::UpdateControls() {
    // OK needs a source for the current mode: a folder for many clips, a movie for one. A missing
    // thumbnail does not disable it.
    EnableDlgItem(IDOK, multiple_ ? !folder_.empty() : !swfFile_.empty());
    ShowDlgItem(kBusyCancelButtonId, IsBusy());
    CAppDialog::UpdateControls();
}

void CClipartPackerDlg::SelectGroup(const std::string& group) {
    if (auto* groups = qobject_cast<QComboBox*>(GetDlgItem(kGroupId))) {
        // The whole text must match, letter case ignored. With no match findText gives -1, which
        // clears the selection, and DoDataExchange then leaves group_ alone.
        groups->setCurrentIndex(groups->findText(QString::fromStdString(group), Qt::MatchFixedString));
    }
}

void CClipartPackerDlg::StorePathFolder(const std::string& path) {
    AppProfile().SetString(kClipPackerSection, kClipPackerPathKey, GetFolderPath(path));
}

void CClipartPackerDlg::OnAutomatic(const ProgressCallback& progress) {
    const std::string source = ChooseSourceFolder();
    if (!source.empty()) {
        PackSourceFolder(source, progress);
    }
}

std::string CClipartPackerDlg::ChooseSourceFolder() {
    const std::string source =
        ChooseFolder(this, AppProfile().GetString(kClipPackerSection, kClipPackerMultiPathKey));
    // The folder is remembered as soon as it is chosen, whatever becomes of the packing; Cancel
    // keeps the previous one.
    if (!source.empty()) {
        AppProfile().SetString(kClipPackerSection, kClipPackerMultiPathKey, source);
    }
    return source;
}

void CClipartPackerDlg::PackSourceFolder(const std::string& source, const ProgressCallback& progress) {
    BatchReport report;
    PackClipSourceTree(source, name_, progress, report);
}

void CClipartPackerDlg::OnAutomaticBusy(CAppDialog& shownIn) {
    // The chooser is a dialog, so it runs here before the job starts; the worker receives just the
    // resulting path.
    const std::string source = ChooseSourceFolder();
    if (source.empty()) {
        return;
    }
    // The job keeps copies: the packer may be gone before it ends.
    shownIn.GetBusyWork().Start<bool>(
        [source, name = name_](const ProgressCallback& progress) {
            BatchReport report;
            PackClipSourceTree(source, name, progress, report);
            return true;
        },
        nullptr, BusyWorkShares::Nothing);
}

void CClipartPackerDlg::OnBrowseSwf() {
    Apply();
    const std::string movie = ChooseFileToOpen(this, "Choose an swf file to be used for clipart",
                                               "SWF clipart file (*.swf)|*.swf|",
                                               AppProfile().GetString(kClipPackerSection, kClipPackerPathKey));
    if (movie.empty()) {
        return;
    }
    // Set after the Cancel check, so a cancelled chooser leaves the mode and all the fields from
    // the earlier choice in place.
    multiple_ = false;
    StorePathFolder(movie);
    swfFile_ = movie;
    name_ = RemoveExtension(GetFileName(movie));
    // Proposes the picture beside the movie, Ball.jpg for Ball.swf, without checking that it
    // exists; OnBrowseThumbnail can replace it.
    thumbnail_ = WithExtension(movie, "jpg");
    const std::string folder = GetFileName(GetFolderPath(movie));
    auto* groups = qobject_cast<QComboBox*>(GetDlgItem(kGroupId));
    // The movie's own folder is the group if a list entry begins with its name, otherwise the
    // folder above is. Sports/Ball.swf gives "Sports"; in Sports/Balls/Ball.swf no entry begins
    // with "Balls", so "Sports" is taken again. A folder "Text" also counts, as it begins "Text
    // Quote".
    group_ = groups != nullptr && FindItemStartingWith(*groups, folder) >= 0
                 ? folder
                 : GetFileName(GetFolderPath(GetFolderPath(movie)));
    if (groups != nullptr) {
        // If the folder above fits no entry either, the index is -1 and the list shows no
        // selection, while group_ keeps the folder's name.
        groups->setCurrentIndex(FindItemStartingWith(*groups, group_));
    }
    UpdateControls();
}

void CClipartPackerDlg::OnBrowseThumbnail() {
    Apply();
    const std::string picture = ChooseFileToOpen(this, "Choose a thumbnail 80x65 JPG file to be used for clipart",
                                                 "Thumbnail file (*.jpg)|*.jpg|",
                                                 AppProfile().GetString(kClipPackerSection, kClipPackerPathKey));
    if (picture.empty()) {
        return;
    }
    multiple_ = false;
    StorePathFolder(picture);
    thumbnail_ = picture;
    UpdateControls();
}

void CClipartPackerDlg::OnBrowseFolder() {
    Apply();
    const std::string folder =
        ChooseFolder(this, AppProfile().GetString(kClipPackerSection, kClipPackerMultiPathKey));
    // The empty test comes first, so Cancel never reaches the file system; a path that is no
    // folder is treated like Cancel.
    if (folder.empty() || !std::filesystem::is_directory(folder)) {
        return;
    }
    folder_ = folder;
    AppProfile().SetString(kClipPackerSection, kClipPackerMultiPathKey, folder);
    multiple_ = true;
    // For Sports/Balls the name becomes "Balls" and the group "Sports". Here the folder above is
    // always the group, and SelectGroup wants a full match, unlike the prefix search in
    // OnBrowseSwf.
    name_ = GetFileName(folder);
    group_ = GetFileName(GetFolderPath(folder));
    SelectGroup(group_);
    UpdateControls();
}

std::string CClipartPackerDlg::ChooseBundle() {
    const std::string bundle = ChooseFileToOpen(this, "Choose an swf file to be used for clipart",
                                                "SWF clipart file (*.qvc)|*.qvc|",
                                                AppProfile().GetString(kClipPackerSection, kClipPackerPathKey));
    if (!bundle.empty()) {
        // Choosing a bundle leaves folder mode, so OK then depends on swfFile_ again; this is why
        // both callers end with UpdateControls.
        multiple_ = false;
        StorePathFolder(bundle);
    }
    return bundle;
}

void CClipartPackerDlg::OnConvertOldClip() {
    Apply();
    const std::string bundle = ChooseBundle();
    if (!bundle.empty()) {
        BatchReport report;
        ConvertOldClip(bundle, report);
    }
    UpdateControls();
}

void CClipartPackerDlg::OnGetThumbnails() {
    Apply();
    const std::string bundle = ChooseBundle();
    if (!bundle.empty()) {
        BatchReport report;
        SaveFirstThumbnail(bundle, report);
    }
    UpdateControls();
}

void CClipartPackerDlg::OnOK() {
    Apply();
    // clipType_ is the list index that DoDataExchange stored, so it lies within the kind table.
    const ManualClip clip{name_, group_, static_cast<ClipKind>(clipType_)};
    BatchReport report;
    if (multiple_) {
        PackClipFolder(folder_, clip, report);
    } else {
        PackSingleClip(swfFile_, thumbnail_, clip, report);
    }
    UpdateControls();
}

void CClipartPackerDlg::OnCommand(int32_t id, int32_t code) {
    // Notifications other than clicks, such as edits and list changes, belong to the base class;
    // the cases below assume a button press.
    if (code != BN_CLICKED) {
        CAppDialog::OnCommand(id, code);
        return;
    }
    switch (id) {
        case kBrowseSwfId:
            return OnBrowseSwf();
        case kBrowseThumbnailId:
            return OnBrowseThumbnail();
        case kBrowseFolderId:
            return OnBrowseFolder();
        case kConvertOldClipId:
            return OnConvertOldClip();
        case kGetThumbnailsId:
            return OnGetThumbnails();
        case kBusyCancelButtonId:
            return EndProgress();
        case kAutomaticId:
            // Must come before the start, because the job copies name_ when it is created.
            Apply();
            return OnAutomaticBusy(*this);
        default:
            CAppDialog::OnCommand(id, code);
    }
}

}  // namespace tarveny
