#include "platform/registry.h"

#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "platform/profile.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

// The name under which a key's default (unnamed) value is kept, as in exported registry
// files; it also marks a created key that has no other value.
constexpr const char* kDefaultValueName = "@";

const std::vector<std::string> kApplicationKey{"Software", "Ostrevane", "Tarveny 1.0"};

std::vector<std::string> KeyParts(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (const char c : path + '/') {
        if (c == '\\' || c == '/') {
            if (!part.empty()) {
                parts.push_back(part);
            }
            part.clear();
        } else {
            part += c;
        }
    }
    return parts;
}

// Key names compare without case, as the registry's do.
bool SameKeyName(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::string SectionOf(const std::string& keyPath) {
    std::vector<std::string> parts = KeyParts(keyPath);
    if (parts.size() >= kApplicationKey.size() &&
        std::equal(kApplicationKey.begin(), kApplicationKey.end(), parts.begin(), SameKeyName)) {
        parts.erase(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(kApplicationKey.size()));
    }
    std::string section;
    for (const std::string& part : parts) {
        section += (section.empty() ? "" : "/") + part;
    }
    return section;
}

std::string JoinKey(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "\\" + name;
}

// The application's settings file in the first system configuration folder that has one,
// else in the first system configuration folder.
fs::path MachineProfileFile() {
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    folders.removeAll(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    const fs::path name = fs::path("Ostrevane") / "Tarveny 1.0.conf";
    for (const QString& folder : folders) {
        const fs::path file = fs::path(folder.toStdString()) / name;
        std::error_code ignored;
        if (fs::exists(file, ignored)) {
            return file;
        }
    }
    return fs::path(folders.isEmpty() ? std::string("/etc/xdg") : folders.front().toStdString()) / name;
}

// Each helper opens, uses and closes its store within the call.
template <typename Action>
bool WithStore(RegistryRoot root, Action action) {
    if (root == RegistryRoot::CurrentUser) {
        return action(AppProfile());
    }
    IniProfile machine(MachineProfileFile());
    return action(machine);
}

}  // namespace

bool CreateRegistryKey(RegistryRoot root, const std::string& parent, const std::string& name) {
    const std::string section = SectionOf(JoinKey(parent, name));
    return WithStore(root, [&section](Profile& store) {
        return store.HasSection(section) || store.SetString(section, kDefaultValueName, "");
    });
}

bool SetRegistryString(RegistryRoot root, const std::string& keyPath, const std::string& valueName,
                       const std::string& text) {
    const std::string section = SectionOf(keyPath);
    const std::string value = valueName.empty() ? kDefaultValueName : valueName;
    return WithStore(root, [&](Profile& store) { return store.SetString(section, value, text); });
}

bool RegistryKeyExists(RegistryRoot root, const std::string& keyPath) {
    const std::string section = SectionOf(keyPath);
    return WithStore(root, [&section](Profile& store) { return store.HasSection(section); });
}

bool LocalMachineKeyExists(const std::string& keyPath) {
    return RegistryKeyExists(RegistryRoot::LocalMachine, keyPath);
}

bool DeleteRegistryKey(RegistryRoot root, const std::string& keyPath, const std::string& name) {
    const std::string section = SectionOf(JoinKey(keyPath, name));
    // An empty name, or the application's own key, whose deletion would wipe every setting.
    if (KeyParts(name).empty() || section.empty()) {
        return false;
    }
    return WithStore(root, [&section](Profile& store) { return store.RemoveSection(section); });
}

}  // namespace tarveny
