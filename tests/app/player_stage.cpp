/*
 * Plays a movie in real time up to a known moment and measures colours in pictures of it. The
 * movie moves on by explicit ticks, with short waits between them that let Qt deliver events.
 */
#include "tests/app/player_stage.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>

#include <string>

#include "flash/widget/shockwave_flash.h"

namespace tarveny::test {

// The picture needs at least one pixel, as the share divides by their number.
double ShareOfColour(const QImage& picture, const QColor& colour) {
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    int64_t near = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const QColor pixel(pixels.pixel(x, y));
            // The limit of 40 is inclusive: a red of 200 accepts 160 to 240.
            near += std::abs(pixel.red() - colour.red()) <= 40 &&
                            std::abs(pixel.green() - colour.green()) <= 40 &&
                            std::abs(pixel.blue() - colour.blue()) <= 40
                        ? 1
                        : 0;
        }
    }
    return static_cast<double>(near) / (static_cast<double>(pixels.width()) * pixels.height());
}

QImage StageHalfWayThroughPhoto(CShockwaveFlash& flash, int32_t photo, int32_t secondsPerPhoto) {
    const QString number = QString::number(photo);
    bool started = false;
    // The handler writes to a local variable by reference, so it is disconnected before the
    // function returns.
    const QMetaObject::Connection watch = QObject::connect(
        &flash, &CShockwaveFlash::FSCommand, [&started, number](const QString& command, const QString& arguments) {
            started = started || (command == QStringLiteral("start") && arguments == number);
        });
    QElapsedTimer clock;
    clock.start();
    while (!started && clock.elapsed() < 60000) {
        flash.OnTick();
        QTest::qWait(5);
    }
    QObject::disconnect(watch);
    EXPECT_TRUE(started) << "no FSCommand(\"start\", \"" << photo << "\") within a minute";
    const qint64 startedAt = clock.elapsed();
    // 500 ms per second of the photo is half its time: 4 seconds give 2000 ms.
    while (clock.elapsed() - startedAt < secondsPerPhoto * 500) {
        flash.OnTick();
        QTest::qWait(5);
    }
    return flash.Snapshot(732, 549);
}

}  // namespace tarveny::test
