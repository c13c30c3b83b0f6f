/*
 * Forwards the pages' calls to the one QuintaloeDoc given at construction and hands back its
 * results unchanged. Nothing is cached here, so an edit made directly on the document shows in the
 * next query. Save and SetNewShowFlag are the two calls that supply an argument of their own.
 */
#include "ui/services/quintaloe_doc_access.h"

#include "show/document/quintaloe_doc.h"

namespace tarveny {

bool QuintaloeDocAccess::IsModified() const {
    return document_.IsModified();
}

bool QuintaloeDocAccess::IsNewShow() const {
    return document_.IsNewShow();
}

std::string QuintaloeDocAccess::GetFilePath() const {
    // Gives the caller a string of its own, which stays usable after a later Load or New changes
    // the document.
    return document_.GetFilePath();
}

bool QuintaloeDocAccess::Save(const ProgressCallback& progress) {
    return document_.Save(progress, "Saving");
}

bool QuintaloeDocAccess::Load(const std::string& path) {
    return document_.Load(path);
}

bool QuintaloeDocAccess::Reload() {
    return document_.Reload();
}

void QuintaloeDocAccess::New(bool loadDefaults, int32_t cardType) {
    document_.New(loadDefaults, cardType);
}

void QuintaloeDocAccess::CreateNew(const std::string& folder, int32_t cardType,
                                   bool veryHighQuality) {
    document_.CreateNew(folder, cardType, veryHighQuality);
}

int32_t QuintaloeDocAccess::CountPhotoSlots() const {
    return document_.CountPhotoSlots();
}

std::string QuintaloeDocAccess::GetTitle() const {
    return document_.GetTitle();
}

void QuintaloeDocAccess::SetTitle(const std::string& title) {
    document_.SetTitle(title);
}

void QuintaloeDocAccess::SetModified() {
    document_.SetModified();
}

void QuintaloeDocAccess::SetNewShowFlag() {
    // The flag can only be set through this class; clearing it takes a call on the document
    // itself.
    document_.SetNewShowFlag(true);
}

void QuintaloeDocAccess::ResetTemplate() {
    document_.ResetTemplate();
}

void QuintaloeDocAccess::LoadServerConfig() {
    document_.LoadServerConfig();
}

std::string QuintaloeDocAccess::GetHServer() const {
    return document_.GetHServer();
}

bool QuintaloeDocAccess::ExtractMovie(const std::string& path) {
    return document_.ExtractMovie(path);
}

int32_t QuintaloeDocAccess::GetTemplateCardType() const {
    return document_.GetTemplateCardType();
}

void QuintaloeDocAccess::ChangeCardType(int32_t cardType, bool force, bool setDefaults) {
    document_.ChangeCardType(cardType, force, setDefaults);
}

bool QuintaloeDocAccess::IsReadOnly() const {
    return document_.IsReadOnly();
}

bool QuintaloeDocAccess::NeedsExport() const {
    return document_.NeedsExport();
}

}  // namespace tarveny
