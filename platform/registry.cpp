#include "platform/registry.h"

#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/profile.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

// The name under which a key's default (unnamed) value is kept, as in exported registry
// files; it also marks a created key that has no other value.
constexpr const char* kDefaultValueName = "@";

const std::vector<std::string> kApplicationKey{"Software", "Ostrevane", "Tarveny 1.0"};
// Keys of other programs are kept apart from the application's sections.
constexpr std::string_view kForeignKeysGroup = "Registry Keys";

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

// Whether the first parts of the key are the whole of `prefix`. Key names compare without
// case, as the registry's do.
bool StartsWithKey(const std::vector<std::string>& parts, const std::vector<std::string>& prefix) {
    return parts.size() >= prefix.size() &&
           std::equal(
               prefix.begin(), prefix.end(), parts.begin(),
               [](const std::string& a, const std::string& b) { return EqualsNoCase(a, b); });
}

// The parts from `first` on, joined as nested sections after the prefix.
std::string JoinSection(std::string section, const std::vector<std::string>& parts,
                        std::size_t first) {
    for (std::size_t i = first; i < parts.size(); ++i) {
        section += (section.empty() ? "" : "/") + parts[i];
    }
    return section;
}

// Where a key lives in the store: the application's own key and the keys below it are the
// application's sections ("" and "GUI"); every other key lives in the foreign keys' group.
struct KeyPlace {
    std::string section;
    bool ofApplication = false;
    // A key above the application's key ("Software", "Software\Ostrevane"), which exists
    // while the application's key does.
    bool aboveApplication = false;
};

KeyPlace PlaceOf(const std::string& keyPath) {
    const std::vector<std::string> parts = KeyParts(keyPath);
    if (StartsWithKey(parts, kApplicationKey)) {
        return {JoinSection("", parts, kApplicationKey.size()), true, false};
    }
    return {JoinSection(std::string(kForeignKeysGroup), parts, 0), false,
            StartsWithKey(kApplicationKey, parts)};
}

// The application's key exists while any of its sections holds a value.
bool ApplicationKeyExists(const Profile& store) {
    const std::vector<std::string> sections = store.SectionNames();
    return std::any_of(sections.begin(), sections.end(), [](const std::string& section) {
        return section != kForeignKeysGroup &&
               !section.starts_with(std::string(kForeignKeysGroup) + "/");
    });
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
    const std::string keyPath = JoinKey(parent, name);
    return RegistryKeyExists(root, keyPath) || SetRegistryString(root, keyPath, "", "");
}

bool SetRegistryString(RegistryRoot root, const std::string& keyPath, const std::string& valueName,
                       const std::string& text) {
    const std::string section = PlaceOf(keyPath).section;
    const std::string value = valueName.empty() ? kDefaultValueName : valueName;
    return WithStore(root, [&](Profile& store) { return store.SetString(section, value, text); });
}

bool RegistryKeyExists(RegistryRoot root, const std::string& keyPath) {
    const KeyPlace place = PlaceOf(keyPath);
    return WithStore(root, [&place](Profile& store) {
        if (place.ofApplication && place.section.empty()) {
            return ApplicationKeyExists(store);
        }
        return store.HasSection(place.section) ||
               (place.aboveApplication && ApplicationKeyExists(store));
    });
}

bool LocalMachineKeyExists(const std::string& keyPath) {
    return RegistryKeyExists(RegistryRoot::LocalMachine, keyPath);
}

bool DeleteRegistryKey(RegistryRoot root, const std::string& keyPath, const std::string& name) {
    const KeyPlace place = PlaceOf(JoinKey(keyPath, name));
    // An empty name, or the application's own key, whose deletion would wipe every setting.
    if (KeyParts(name).empty() || (place.ofApplication && place.section.empty())) {
        return false;
    }
    return WithStore(root, [&place](Profile& store) { return store.RemoveSection(place.section); });
}

}  // namespace tarveny
