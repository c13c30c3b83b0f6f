/*
 * Keeps settings as values under a section and a key, either in an INI file through QSettings
 * (IniProfile) or in nested maps (MemoryProfile). Sections nest by '/' in their names, and both
 * classes treat a section as including those nested in it when asked whether it exists or told to
 * remove it. Public calls lock the profile's own mutex, but a read followed by a write is two
 * separate steps. IniProfile syncs each change to the file before it returns. The functions at the
 * end hold the one profile the application shares.
 */
#include "platform/profile.h"

#include <QByteArray>
#include <QSettings>
#include <QString>

#include <algorithm>

#include "platform/folders.h"

namespace tarveny {
namespace {

// QSettings separates groups and key by '/', so "Settings" and "WebSite" become
// "Settings/WebSite". The sizes are passed because a string_view need not end in a zero.
QString KeyPath(std::string_view section, std::string_view key) {
    return QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size())) + '/' +
           QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

QString ProfileQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Whether the section is the given one or nested in it; every section is in the empty one.
bool IsNestedIn(std::string_view name, std::string_view section) {
    // The character after the prefix must be '/': "Pages/Text" is in "Pages", but "PagesOld" is
    // not. The size comparison comes first so that the index is inside name.
    return section.empty() || name == section ||
           (name.size() > section.size() && name.starts_with(section) && name[section.size()] == '/');
}

}  // namespace

// The settings object together with the lock that guards it. A QSettings object must not be used
// by two threads at once, so HasGroup and Flush expect the caller to hold the mutex.
struct IniProfile::Store {
    explicit Store(const std::filesystem::path& file)
        : settings(QString::fromStdString(file.string()), QSettings::IniFormat) {}

    bool HasGroup(std::string_view section) {
        // allKeys lists the keys below the open group, nested groups included. endGroup has to
        // follow, since a group left open would be put before every later key.
        settings.beginGroup(ProfileQString(section));
        const bool found = !settings.allKeys().isEmpty();
        settings.endGroup();
        return found;
    }

    bool Flush() {
        // sync writes pending changes out and takes in those other processes made to the file. The
        // status is only meaningful for this write after it.
        settings.sync();
        return settings.status() == QSettings::NoError;
    }

    mutable std::mutex mutex;
    QSettings settings;
};

// The store is built from file_ because the parameter has been moved from by then, so file_ must
// be declared before store_.
IniProfile::IniProfile(std::filesystem::path file)
    : file_(std::move(file)), store_(std::make_unique<Store>(file_)) {}

// Defined here, where Store is a complete type, as the unique_ptr needs to delete it.
IniProfile::~IniProfile() = default;

int32_t IniProfile::GetInt(std::string_view section, std::string_view key,
                           int32_t defaultValue) const {
    std::lock_guard lock(store_->mutex);
    bool ok = false;
    // toInt fails for a missing key and for text that is no 32-bit integer; ok tells both from a
    // stored 0.
    const int value = store_->settings.value(KeyPath(section, key)).toInt(&ok);
    return ok ? value : defaultValue;
}

std::string IniProfile::GetString(std::string_view section, std::string_view key,
                                  std::string_view defaultValue) const {
    std::lock_guard lock(store_->mutex);
    const QVariant value = store_->settings.value(KeyPath(section, key));
    return value.isValid() ? value.toString().toStdString() : std::string(defaultValue);
}

bool IniProfile::SetInt(std::string_view section, std::string_view key, int32_t value) {
    std::lock_guard lock(store_->mutex);
    store_->settings.setValue(KeyPath(section, key), value);
    return store_->Flush();
}

bool IniProfile::SetString(std::string_view section, std::string_view key,
                           std::string_view value) {
    std::lock_guard lock(store_->mutex);
    store_->settings.setValue(KeyPath(section, key), ProfileQString(value));
    return store_->Flush();
}

std::optional<std::vector<uint8_t>> IniProfile::GetBinary(std::string_view section,
                                                          std::string_view key) const {
    std::lock_guard lock(store_->mutex);
    const QVariant value = store_->settings.value(KeyPath(section, key));
    if (!value.isValid()) {
        return std::nullopt;
    }
    // The strict option makes a single invalid character fail the whole value instead of being
    // skipped, so damaged text reads like a missing key rather than as altered bytes.
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        value.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return std::nullopt;
    }
    return std::vector<uint8_t>(decoded.decoded.begin(), decoded.decoded.end());
}

bool IniProfile::SetBinary(std::string_view section, std::string_view key,
                           std::span<const uint8_t> bytes) {
    // Base64 keeps arbitrary bytes, zeros included, intact in a text file; GetBinary reverses it.
    // The encoding must stay the same on both sides.
    const QByteArray raw(reinterpret_cast<const char*>(bytes.data()),
                         static_cast<qsizetype>(bytes.size()));
    std::lock_guard lock(store_->mutex);
    store_->settings.setValue(KeyPath(section, key), QString::fromLatin1(raw.toBase64()));
    return store_->Flush();
}

bool IniProfile::HasKey(std::string_view section, std::string_view key) const {
    std::lock_guard lock(store_->mutex);
    return store_->settings.contains(KeyPath(section, key));
}

bool IniProfile::HasSection(std::string_view section) const {
    std::lock_guard lock(store_->mutex);
    return store_->HasGroup(section);
}

bool IniProfile::RemoveKey(std::string_view section, std::string_view key) {
    std::lock_guard lock(store_->mutex);
    // Removing a key that is not there changes nothing, so the result tells only whether the file
    // could be synced.
    store_->settings.remove(KeyPath(section, key));
    return store_->Flush();
}

bool IniProfile::RemoveSection(std::string_view section) {
    std::lock_guard lock(store_->mutex);
    // False therefore means either that the section held no keys or that the sync failed.
    if (!store_->HasGroup(section)) {
        return false;
    }
    // Qt removes the nested groups along with the named one.
    store_->settings.remove(ProfileQString(section));
    return store_->Flush();
}

std::vector<std::string> IniProfile::SectionNames() const {
    std::lock_guard lock(store_->mutex);
    std::vector<std::string> names;
    for (const QString& key : store_->settings.allKeys()) {
        // The last '/' parts section from key: "A/B/x" yields "A/B", and a key without a '/'
        // belongs to the empty section. A group that holds only nested groups is not listed
        // itself.
        const qsizetype slash = key.lastIndexOf('/');
        names.push_back(slash < 0 ? std::string() : key.left(slash).toStdString());
    }
    // unique drops only neighbouring duplicates, so the names are sorted first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

int32_t MemoryProfile::GetInt(std::string_view section, std::string_view key,
                              int32_t defaultValue) const {
    // GetString takes the lock for the lookup; the conversion works on the copy and needs none.
    // Text that is not a decimal 32-bit integer gives the default.
    const std::string text = GetString(section, key);
    bool ok = false;
    const int value = QString::fromStdString(text).toInt(&ok);
    return ok ? value : defaultValue;
}

std::string MemoryProfile::GetString(std::string_view section, std::string_view key,
                                     std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto found = sections_.find(section);
    if (found == sections_.end()) {
        return std::string(defaultValue);
    }
    const auto value = found->second.find(key);
    return value == found->second.end() ? std::string(defaultValue) : value->second;
}

bool MemoryProfile::SetInt(std::string_view section, std::string_view key, int32_t value) {
    return SetString(section, key, std::to_string(value));
}

bool MemoryProfile::SetString(std::string_view section, std::string_view key,
                              std::string_view value) {
    std::lock_guard lock(mutex_);
    auto found = sections_.find(section);
    if (found == sections_.end()) {
        // Reached only for a new section; emplace returns the iterator that the assignment below
        // needs.
        found = sections_.emplace(std::string(section), Section()).first;
    }
    found->second.insert_or_assign(std::string(key), std::string(value));
    return true;
}

std::optional<std::vector<uint8_t>> MemoryProfile::GetBinary(std::string_view section,
                                                             std::string_view key) const {
    // Asked first so that a stored empty value comes back as an empty vector and a missing key as
    // nullopt.
    if (!HasKey(section, key)) {
        return std::nullopt;
    }
    const std::string value = GetString(section, key);
    return std::vector<uint8_t>(value.begin(), value.end());
}

bool MemoryProfile::SetBinary(std::string_view section, std::string_view key,
                              std::span<const uint8_t> bytes) {
    // The bytes are kept as they are, without Base64, so GetString on such a key returns them raw.
    return SetString(section, key,
                     std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool MemoryProfile::HasKey(std::string_view section, std::string_view key) const {
    std::lock_guard lock(mutex_);
    const auto found = sections_.find(section);
    return found != sections_.end() && found->second.contains(key);
}

bool MemoryProfile::HasSection(std::string_view section) const {
    std::lock_guard lock(mutex_);
    // RemoveKey can leave a section without values in the map; such a section does not count as
    // existing, just as an INI group without keys does not.
    return std::any_of(sections_.begin(), sections_.end(), [section](const auto& entry) {
        return !entry.second.empty() && IsNestedIn(entry.first, section);
    });
}

bool MemoryProfile::RemoveKey(std::string_view section, std::string_view key) {
    std::lock_guard lock(mutex_);
    const auto found = sections_.find(section);
    if (found == sections_.end()) {
        // A missing section or key counts as success: the key is gone either way.
        return true;
    }
    const auto value = found->second.find(key);
    if (value != found->second.end()) {
        found->second.erase(value);
    }
    return true;
}

bool MemoryProfile::RemoveSection(std::string_view section) {
    std::lock_guard lock(mutex_);
    bool removedValues = false;
    // The sections are erased in the same pass that notes whether one of them held a value.
    // Sections left empty are erased too but do not make the result true.
    std::erase_if(sections_, [section, &removedValues](const auto& entry) {
        const bool nested = IsNestedIn(entry.first, section);
        removedValues = removedValues || (nested && !entry.second.empty());
        return nested;
    });
    return removedValues;
}

std::vector<std::string> MemoryProfile::SectionNames() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const auto& [name, values] : sections_) {
        // Sections emptied by RemoveKey are left out, in line with HasSection.
        if (!values.empty()) {
            names.push_back(name);
        }
    }
    return names;
}

namespace {

std::mutex appProfileMutex;
std::unique_ptr<Profile> appProfile;

}  // namespace

std::filesystem::path AppProfileFile() {
    return std::filesystem::path(ConfigFolder()) / "Tarveny 1.0.conf";
}

// The first call opens the INI file unless a profile was set before. The lock covers only the
// creation and the lookup; the caller uses the reference after it is released and relies on the
// profile's own lock.
Profile& AppProfile() {
    std::lock_guard lock(appProfileMutex);
    if (!appProfile) {
        appProfile = std::make_unique<IniProfile>(AppProfileFile());
    }
    return *appProfile;
}

// Takes ownership and destroys the previous profile, so no reference from AppProfile may still be
// in use. Passing null makes the next AppProfile call open the INI file again.
void SetAppProfile(std::unique_ptr<Profile> profile) {
    std::lock_guard lock(appProfileMutex);
    appProfile = std::move(profile);
}

}  // namespace tarveny
