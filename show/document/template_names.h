#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarveny {

// Template names: the category folder and the file title below the templates folder,
// "Category/Name" inside the program and "Category\Name" in show files.

// The template file a name stands for. "Default/Default" depends on the card type: the
// CDTools folder's "init.dat" for 0 and 3, the program folder's "def2.afc" for 1 and 5 and
// "def3.afc" for 2; every other name is "<templates>/<name>.afc". Found without case.
std::string TemplatePathForCardType(const std::string& name, int32_t cardType);
// The category of a name with its separator ("Elegant/" for "Elegant/Flip_Album"); empty
// for a name without one.
std::string TemplateCategoryOf(const std::string& name);
// The folder of a category: "<templates>/<category>", but the program folder for
// "Default" (with or without its separator).
std::string GetTemplateCategoryPath(const std::string& category);
// The name as show files store it, and back.
std::string TemplateNameForFile(std::string_view name);
std::string TemplateNameFromFile(std::string_view name);

}  // namespace tarveny
