#include "tests/support/test_environment.h"

#include <QLibraryInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QString>

#include <cstdlib>
#include <fstream>

#include "core/files/program_folders.h"
#include "platform/profile.h"

namespace tarveny::test {
namespace {

// Qt keeps the folders of its own settings (QtProject.conf of the file dialogs, say) from
// their first use in the process: point them at the environment's folders each time.
void PointQtSettingsAt(const QString& userFolder, const QString& systemFolder) {
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, userFolder);
        QSettings::setPath(format, QSettings::SystemScope, systemFolder);
    }
}

// The temporary folder of the process before any environment: every environment's root
// goes there, so that the roots of nested environments do not nest (paths of local
// sockets inside them stay short).
const std::filesystem::path& SystemTemporaryFolder() {
    static const std::filesystem::path folder = std::filesystem::temp_directory_path();
    return folder;
}

}  // namespace

TestEnvironment::TestEnvironment() : root_(SystemTemporaryFolder()) {
    Set("TARVENY_PROGRAM_DIR", ProgramFolder());
    Set("TARVENY_DOCUMENTS_DIR", DocumentsFolder());
    Set("XDG_CACHE_HOME", CacheFolder());
    Set("XDG_CONFIG_HOME", ConfigFolder());
    Set("XDG_DATA_HOME", DataFolder());
    Set("XDG_CONFIG_DIRS", SystemConfigFolder());
    Set("XDG_RUNTIME_DIR", Root() / "runtime");
    std::filesystem::permissions(Root() / "runtime", std::filesystem::perms::owner_all);
    PointQtSettingsAt(QString::fromStdString(ConfigFolder().string()),
                      QString::fromStdString(SystemConfigFolder().string()));
    // The user's pictures folder is the documents folder, where the roads keep their photos:
    // the photo chooser opens there, and never on the real pictures folder.
    std::filesystem::create_directories(ConfigFolder());
    std::ofstream userFolders(ConfigFolder() / "user-dirs.dirs");
    userFolders << "XDG_PICTURES_DIR=\"" << DocumentsFolder().string() << "\"\n";
    userFolders.close();
    SetAppProfile(nullptr);
    ForgetTempFolder();
    prompts_ = std::make_shared<RecordingPromptHandler>();
    previousPrompts_ = SetPromptHandler(prompts_);
}

TestEnvironment::~TestEnvironment() {
    SetPromptHandler(previousPrompts_);
    SetAppProfile(nullptr);
    ForgetTempFolder();
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        if (it->second) {
            setenv(it->first.c_str(), it->second->c_str(), 1);
        } else {
            unsetenv(it->first.c_str());
        }
    }
    // Qt's own defaults in the environment that comes back.
    PointQtSettingsAt(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                      QLibraryInfo::path(QLibraryInfo::SettingsPath));
}

void TestEnvironment::HoldTemporaryFiles() { Set("TMPDIR", TemporaryFolder()); }

void TestEnvironment::Set(const char* name, const std::filesystem::path& value) {
    const char* previous = std::getenv(name);
    saved_.emplace_back(name, previous ? std::optional<std::string>(previous) : std::nullopt);
    std::filesystem::create_directories(value);
    setenv(name, value.c_str(), 1);
}

}  // namespace tarveny::test
