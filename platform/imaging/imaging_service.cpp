#include "platform/imaging/imaging_service.h"

#include <QFont>
#include <QGuiApplication>
#include <QImageReader>

#include <memory>
#include <mutex>

#include "platform/imaging/font_mapping.h"

namespace tarveny {
namespace {

// Picture records keep the RGB block size in 32 bits, so a picture holds at most
// (2^31 - 1) / 3 pixels; Qt's readers decode into 4 bytes a pixel. Qt's own default
// (256 MB) refuses the photos of a modern camera.
constexpr int kImageReaderLimitMegabytes =
    static_cast<int>(((2147483647LL / 3) * 4 + (1 << 20) - 1) >> 20);

struct ServiceState {
    std::mutex mutex;
    int startCount = 0;
    std::unique_ptr<QGuiApplication> ownApplication;
};

ServiceState& State() {
    static ServiceState state;
    return state;
}

// QGuiApplication keeps references to argc and argv for its whole life.
int applicationArgc = 3;
char applicationName[] = "tarveny";
char platformOption[] = "-platform";
char platformName[] = "offscreen";
char* applicationArgv[] = {applicationName, platformOption, platformName, nullptr};

void SubstituteWindowsFonts() {
    for (const FontStandIn& standIn : WindowsFontStandIns()) {
        const QString family = QString::fromLatin1(standIn.windowsName);
        QFont::removeSubstitutions(family);
        QFont::insertSubstitution(family, QString::fromLatin1(standIn.installedName));
    }
}

bool PrepareApplication(ServiceState& state) {
    if (QCoreApplication::instance() == nullptr) {
        // An application takes the options it knows out of argc and argv: a later one
        // would start without "-platform offscreen" and fail without a display.
        applicationArgc = 3;
        applicationArgv[0] = applicationName;
        applicationArgv[1] = platformOption;
        applicationArgv[2] = platformName;
        state.ownApplication = std::make_unique<QGuiApplication>(applicationArgc, applicationArgv);
    } else if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return false;
    }
    SubstituteWindowsFonts();
    QImageReader::setAllocationLimit(kImageReaderLimitMegabytes);
    return true;
}

}  // namespace

bool ImagingService::Start() {
    ServiceState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.startCount == 0 && !PrepareApplication(state)) {
        return false;
    }
    ++state.startCount;
    return true;
}

void ImagingService::Stop() {
    ServiceState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.startCount == 0) {
        return;
    }
    if (--state.startCount == 0) {
        state.ownApplication.reset();
    }
}

bool ImagingService::IsStarted() {
    ServiceState& state = State();
    std::lock_guard lock(state.mutex);
    return state.startCount > 0;
}

}  // namespace tarveny
