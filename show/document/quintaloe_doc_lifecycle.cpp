/*
 * Resets the document to an untitled show, changes its card type and loads templates into it. New,
 * ChangeCardType and EnsureTemplateMatchesCardType go through LoadNewTemplate, which reads a
 * template file, applies it to template_ and then refreshes the fields of show_ that depend on it.
 * The card type is held twice: the copy in template_ picks the file to read, the copy in show_
 * decides how it is applied, so New and ChangeCardType set both before they load. Card type 4 also
 * gets a set of default components and music on top of its base template.
 */
#include <string>
#include <utility>
#include <vector>

#include "core/files/file_operations.h"
#include "core/files/folder_listing.h"
#include "core/files/path_names.h"
#include "core/files/program_folders.h"
#include "platform/file_lock.h"
#include "platform/trace.h"
#include "show/document/quintaloe_doc.h"
#include "show/document/template_names.h"
#include "show/template/photo_slot.h"
#include "show/template/text_item.h"

namespace tarveny {
namespace {

constexpr const char* kProductTeam = "Tarveny Team";

// The templates a theme show starts with, the first that exists.
constexpr const char* kPreferredTemplates[] = {"Elegant/Flip_Album", "Elegant/Stars_Highlight",
                                               "Events/Birthday"};

// LoadNewTemplate reads this one file for card types other than 3, whatever template name it was
// given.
std::string CustomBaseTemplatePath() {
    return ResolvePathNoCase(JoinPath(GetCDToolsFolder(), "custom.afc"));
}

}  // namespace

// Builds a fresh Show and moves it in, so a field that is not carried over or set here falls back
// to its default. The flag newShow, the show folder, the components, the music and the thumbnail
// survive. With loadDefaults false the template stays empty after its reset.
void QuintaloeDoc::New(bool loadDefaults, int32_t cardType) {
    Trace("IN QuintaloeDoc.New");
    Show fresh;
    fresh.newShow = show_.newShow;
    fresh.showFolder = std::move(show_.showFolder);
    fresh.components = std::move(show_.components);
    fresh.music = std::move(show_.music);
    fresh.thumbnail = std::move(show_.thumbnail);
    fresh.transitions.fill(kDefaultTransition);
    fresh.title = "Tarveny";
    fresh.filePath = kUntitledPath;
    fresh.directedBy = kProductTeam;
    fresh.musicAuthor = kProductTeam;
    fresh.musicTitle = "None";
    fresh.cardType = cardType;
    show_ = std::move(fresh);
    // The show's file is no longer open here.
    lock_.reset();
    readOnly_ = false;
    fileStamp_.reset();
    Trace("Mark 1");

    template_.Reset();
    // Must come before the load below, because LoadNewTemplate chooses its file by the template's
    // card type.
    template_.SetCardType(cardType);
    if (loadDefaults) {
        Trace("Mark 2");
        LoadNewTemplate(GetDefaultTemplateName());
        if (cardType == 4) {
            LoadCustomShowDefaults();
        }
    }
    Trace("OUT QuintaloeDoc.New");
}

void QuintaloeDoc::LoadCustomShowDefaults() {
    SetBackgroundComponent(GetDefaultBackgroundFile(), 0);
    SetPhotoFrameComponent(GetDefaultFrameFile(), 0);
    SetIntroComponent(GetDefaultIntroFile(), 0);
    SetCreditComponent(GetDefaultCreditsFile(), 0);
    SetLayoutComponent(GetDefaultLayoutFile(), 0);
    SetButtonComponent(GetDefaultButtonsFile(), 0);
    SetFontComponent(GetDefaultFontFile(), 0);
    SetMusicSource(1);
    // The extension is not one of a music bundle, so the file is read as plain MP3 data. With
    // updateTexts true a successful load sets the music title to "no music" and clears the author.
    SetMusicFile(JoinPath(GetCDToolsFolder(), "no music.dat"), nullptr, true);
}

void QuintaloeDoc::CreateNew(const std::string& showFolder, int32_t cardType,
                             bool veryHighQuality) {
    Trace("IN QuintaloeDoc.CreateNew");
    // Set before New, which carries these two fields over into the fresh show.
    show_.newShow = true;
    show_.showFolder = showFolder;
    New(true, cardType);
    // Set after New, which would otherwise put it back to its default.
    show_.veryHighQuality = veryHighQuality ? 1 : 0;
    SetModified();
    Trace("OUT QuintaloeDoc.CreateNew");
}

// Does nothing when the template already has this card type, unless force is set. A type other
// than 3 loads the custom base template under an empty name, and setDefaults only counts if that
// load worked.
void QuintaloeDoc::ChangeCardType(int32_t cardType, bool force, bool setDefaults) {
    if (template_.GetCardType() == cardType && !force) {
        return;
    }
    template_.SetCardType(cardType);
    show_.cardType = cardType;
    SetModified();
    if (cardType == 3) {
        LoadNewTemplate(GetDefaultTemplateName());
    } else if (LoadNewTemplate(std::string()) && setDefaults) {
        LoadCustomShowDefaults();
    }
}

bool QuintaloeDoc::EnsureTemplateMatchesCardType() {
    if (template_.GetCardType() == show_.cardType) {
        return false;
    }
    LoadNewTemplate(GetDefaultTemplateName());
    SetModified();
    return true;
}

// Tries the preferred templates in order, then the first template file found in any subfolder, and
// last the built-in name. Card type 4 gets an empty name, which is enough because its file does
// not depend on the name.
std::string QuintaloeDoc::GetDefaultTemplateName() const {
    if (show_.cardType == 4) {
        return {};
    }
    const std::string templates = GetTemplatesFolder();
    for (const char* name : kPreferredTemplates) {
        if (FileExists(ResolvePathNoCase(JoinPath(templates, std::string(name) + ".afc")))) {
            return name;
        }
    }
    std::vector<std::string> files;
    ListFolderFilesByExtension(templates, "afc", SubfolderHandling::Recurse, files);
    if (!files.empty()) {
        // A template name is the file's folder and its bare name: a file ending in
        // Events/Party.afc gives "Events/Party".
        return GetFileName(GetFolderPath(files.front())) + "/" +
               RemoveExtension(GetFileName(files.front()));
    }
    return kDefaultTemplateName;
}

std::string QuintaloeDoc::TemplatePathFromName(const std::string& name) const {
    return TemplatePathForCardType(name, show_.cardType);
}

std::string QuintaloeDoc::GetTemplateCategory() const {
    return TemplateCategoryOf(show_.templateName);
}

std::string QuintaloeDoc::GetCurrentTemplateCategoryPath() const {
    return GetTemplateCategoryPath(GetTemplateCategory());
}

std::string QuintaloeDoc::GetTemplateDisplayName() const {
    std::string name = GetTemplateCategory() + template_.GetName();
    std::string display;
    for (const char character : name) {
        // Either kind of slash becomes a spaced dash, so "Elegant/Flip_Album" is shown as "Elegant
        // - Flip_Album".
        display += character == '/' || character == '\\' ? std::string(" - ")
                                                         : std::string(1, character);
    }
    return display;
}

bool QuintaloeDoc::IsRemovableTemplate(const std::string& name) {
    return name != "Default/def" && name != kDefaultTemplateName;
}

bool QuintaloeDoc::ResetTemplate() {
    template_.Reset();
    return true;
}

// The file is read into a separate template first, so a failed load returns false with the
// document as it was.
bool QuintaloeDoc::LoadNewTemplate(const std::string& name) {
    Trace("IN QuintaloeDoc.LoadNewTemplate");
    const std::string path =
        template_.GetCardType() == 3 ? TemplatePathFromName(name) : CustomBaseTemplatePath();
    QuintaloeTemplate loaded;
    if (!loaded.LoadFromFile(path)) {
        Trace("OUT QuintaloeDoc.LoadNewTemplate");
        return false;
    }
    Trace("Mark 1");
    template_.ApplyTemplate(loaded, show_.cardType == 3 || show_.cardType == 4);
    // Counted after the new template is applied. A show of 12 photos goes down to 8 in a template
    // with 8 slots, while a show of 5 stays at 5.
    show_.photoCount = std::min(show_.photoCount, template_.CountPhotoSlots());
    show_.templateName = name;
    show_.thumbnail->CopyFrom(template_.GetPreviewPicture(), FrameCopy::CurrentOnly);
    show_.needsExport = true;
    show_.modified = true;
    // Music source 1 is the show's own music and keeps its texts. Otherwise the music comes from
    // the template, and so do title and author; a text item that is not found leaves the old text.
    if (show_.cardType == 3 && show_.musicSource != 1) {
        if (const TextItem* title = template_.FindTextItem("stitle")) {
            show_.musicTitle = title->GetText();
        }
        if (const TextItem* author = template_.FindTextItem("musicby")) {
            show_.musicAuthor = author->GetText();
        }
    }
    Trace("OUT QuintaloeDoc.LoadNewTemplate");
    return true;
}

bool QuintaloeDoc::ApplyTemplateFile(const std::string& path) {
    QuintaloeTemplate loaded;
    return loaded.LoadFromFile(path) && ApplyTemplate(loaded);
}

// Takes over a template already in memory. It has no template name to record, so the fixed word
// "nothing" stands in the name field.
bool QuintaloeDoc::ApplyTemplate(const QuintaloeTemplate& other) {
    template_.ApplyTemplate(other, false);
    show_.templateName = "nothing";
    show_.thumbnail->CopyFrom(template_.GetPreviewPicture(), FrameCopy::CurrentOnly);
    SetModified();
    return true;
}

}  // namespace tarveny
