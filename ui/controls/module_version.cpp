/*
 * Answers version questions for the program itself only; each query by module name goes through
 * Read, which overwrites the stored parts.
 */
#include "ui/controls/module_version.h"

#include "platform/program_version.h"

namespace tarveny {

bool ModuleVersion::Read(const std::string& moduleName) {
    // Clearing first means a failed read leaves zeros, not the parts of an earlier one.
    parts_ = {};
    codePage_ = 1252;
    if (!moduleName.empty()) {
        return false;
    }
    parts_ = kProgramVersionParts;
    return true;
}

bool ModuleVersion::GetVersion(const std::string& moduleName, Parts& parts) {
    if (!Read(moduleName)) {
        return false;
    }
    parts = parts_;
    return true;
}

bool ModuleVersion::IsAtLeast(const std::string& moduleName, const Parts& wanted) {
    return Read(moduleName) && IsAtLeast(parts_, wanted);
}

bool ModuleVersion::IsAtLeast(const Parts& version, const Parts& wanted) {
    for (size_t index = 0; index < version.size(); ++index) {
        if (version[index] != wanted[index]) {
            return version[index] > wanted[index];
        }
    }
    return true;
}

bool GetDllVersion(const std::string&, ModuleVersion::Parts&) {
    return false;
}

}  // namespace tarveny
