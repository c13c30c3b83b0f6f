/*
 * Maps template names to paths and back to the parts and spellings that the program and show files
 * use. The default template and category lead to fixed places; other names are joined to the
 * templates folder.
 */
#include "show/document/template_names.h"

#include <algorithm>

#include "core/files/folder_listing.h"
#include "core/files/path_names.h"
#include "core/files/program_folders.h"

namespace tarveny {
namespace {

std::string WithSeparator(std::string_view name, char from, char to) {
    std::string result(name);
    std::replace(result.begin(), result.end(), from, to);
    return result;
}

}  // namespace

std::string TemplatePathForCardType(const std::string& name, int32_t cardType) {
    std::string path;
    if (name == "Default/Default" && (cardType == 0 || cardType == 3)) {
        path = JoinPath(GetCDToolsFolder(), "init.dat");
    } else if (name == "Default/Default" && (cardType == 1 || cardType == 5)) {
        path = JoinPath(GetProgramFolder(), "def2.afc");
    } else if (name == "Default/Default" && cardType == 2) {
        path = JoinPath(GetProgramFolder(), "def3.afc");
    } else {
        // "Default/Default" also comes here for a card type not handled above, such as 4.
        path = JoinPath(GetTemplatesFolder(), name + ".afc");
    }
    return ResolvePathNoCase(path);
}

std::string TemplateCategoryOf(const std::string& name) {
    // Either separator is accepted and the last one counts: "A/B/C" gives "A/B/", and "A\B" gives
    // "A/", since the result is ended with a slash.
    const auto separator = name.find_last_of("/\\");
    return separator == std::string::npos ? std::string() : name.substr(0, separator) + "/";
}

std::string GetTemplateCategoryPath(const std::string& category) {
    if (category == "Default/" || category == "Default") {
        return GetProgramFolder();
    }
    return ResolvePathNoCase(JoinPath(GetTemplatesFolder(), WithoutTrailingSeparator(category)));
}

std::string TemplateNameForFile(std::string_view name) { return WithSeparator(name, '/', '\\'); }

std::string TemplateNameFromFile(std::string_view name) { return WithSeparator(name, '\\', '/'); }

}  // namespace tarveny
