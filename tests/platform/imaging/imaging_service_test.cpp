/*
 * Checks that the imaging service supplies a Qt application where the program has none, and sets
 * up fonts and image reading. Start and Stop are counted, so the application lives until the last
 * Stop. ImagingSession holds one such start for the length of a scope, which keeps the tests from
 * leaving an application behind for one another.
 */
#include "platform/imaging/imaging_service.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGuiApplication>
#include <QImageReader>

namespace tarveny {
namespace {

// This executable has no Qt application object of its own, as a tool would not.

TEST(ImagingServiceTest, StartMakesAnOffscreenApplicationUntilTheLastStop) {
    // Start would use an application that is already there, so the test only means something if
    // none exists yet.
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    EXPECT_FALSE(ImagingService::IsStarted());

    ASSERT_TRUE(ImagingService::Start());
    ASSERT_NE(qobject_cast<QGuiApplication*>(QCoreApplication::instance()), nullptr);
    EXPECT_EQ(QGuiApplication::platformName(), "offscreen");
    // The second Start raises the count to two. The first Stop therefore leaves the application
    // running and the second one ends it.
    ASSERT_TRUE(ImagingService::Start());

    ImagingService::Stop();
    EXPECT_TRUE(ImagingService::IsStarted());
    EXPECT_NE(QCoreApplication::instance(), nullptr);

    ImagingService::Stop();
    EXPECT_FALSE(ImagingService::IsStarted());
    EXPECT_EQ(QCoreApplication::instance(), nullptr);

    // One Stop too many must change nothing.
    ImagingService::Stop();
    EXPECT_FALSE(ImagingService::IsStarted());
}

TEST(ImagingServiceTest, AStartAfterTheLastStopIsOffscreenAgain) {
    for (int round = 0; round < 2; ++round) {
        // Ends with each round, so the second round has to choose the offscreen platform anew.
        const ImagingSession session;
        ASSERT_TRUE(session.IsStarted());
        EXPECT_EQ(QGuiApplication::platformName(), "offscreen") << "round " << round;
    }
}

TEST(ImagingServiceTest, WindowsFontsMapToTheInstalledOnes) {
    const ImagingSession session;
    ASSERT_TRUE(session.IsStarted());
    const std::pair<const char*, const char*> cases[] = {
        {"Arial", "Liberation Sans"},
        {"Verdana", "DejaVu Sans"},
        {"MS Sans Serif", "DejaVu Sans"},
        {"Comic Sans MS", "Comic Neue"},
    };
    for (const auto& [windowsName, installedName] : cases) {
        // QFontInfo reports the font really in use; QFont itself would only repeat the name asked
        // for.
        EXPECT_EQ(QFontInfo(QFont(windowsName)).family(), installedName) << windowsName;
    }
}

TEST(ImagingServiceTest, ImageReadersAcceptLargePhotos) {
    const ImagingSession session;
    ASSERT_TRUE(session.IsStarted());
    // A picture record's largest block: (2^31 - 1) / 3 pixels at 4 bytes each.
    EXPECT_GE(QImageReader::allocationLimit(), 2731);
}

TEST(ImagingServiceTest, ACoreApplicationCannotDrawText) {
    // Qt keeps references to argc and argv, so both are declared before the application and
    // outlive it.
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    // Qt allows one application object at a time, so the service cannot add a graphical one beside
    // this and has to refuse.
    EXPECT_FALSE(ImagingService::Start());
    EXPECT_FALSE(ImagingService::IsStarted());
}

}  // namespace
}  // namespace tarveny
