#pragma once

// The Qt side of the program's font names, shared by the text drawing of platform/.

#include <QFont>

#include <span>
#include <string_view>

namespace tarveny {

// A Windows font name the program's texts use, and the installed font drawn for it.
struct FontStandIn {
    const char* windowsName;
    const char* installedName;
};

std::span<const FontStandIn> WindowsFontStandIns();

// A font of the family, a Windows name (compared without case) replaced by its stand-in,
// so that "Verdana" draws with DejaVu Sans whether or not the imaging services have
// installed their font substitutions. Any other family is taken as it is.
QFont MakeMappedFont(std::string_view family);

}  // namespace tarveny
