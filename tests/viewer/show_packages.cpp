#include "tests/viewer/show_packages.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "core/package/exported_animation.h"
#include "core/package/movie_packager.h"
#include "core/package/show_output_settings.h"
#include "core/picture/picture.h"
#include "tests/flash/flash_test_movies.h"

namespace tarveny::test {

std::vector<uint8_t> RedThenGreenMovie() {
    const SwfRect stage = PixelRect(0, 0, 200, 100);
    return MovieOfFrames({{SolidRectangle(1, stage, SwfRgba{255, 0, 0, 255}), Place(1, 1)},
                          {SolidRectangle(2, stage, SwfRgba{0, 255, 0, 255}), Place(2, 2)}});
}

void WriteShowAnimation(const std::filesystem::path& path, const std::string& title,
                        const std::vector<uint8_t>& movie) {
    Picture thumbnail;
    ASSERT_TRUE(thumbnail.CreateBlank(30, 20));
    ASSERT_TRUE(WriteExportedAnimation(path.string(), title, thumbnail.EncodeJpeg(80), movie));
}

void BuildShowPackage(const std::string& viewer, const std::filesystem::path& folder,
                      const std::filesystem::path& output, int32_t kind,
                      ShowOutputSettings& settings) {
    std::filesystem::create_directories(output.parent_path() / "work");
    MoviePackager packager;
    ASSERT_TRUE(packager.Build(viewer, folder.string(), output.string(), kind,
                               (output.parent_path() / "work").string(), "", "", settings));
    std::filesystem::permissions(output, std::filesystem::perms::owner_all);
}

ProgramRun RunProgram(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ProgramRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        run.errors = QStringLiteral("did not finish");
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QStringList ReportLines(const std::filesystem::path& png) {
    QFile report(QString::fromStdString(png.string() + ".txt"));
    if (!report.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(report.readAll()).split('\n', Qt::SkipEmptyParts);
}

}  // namespace tarveny::test
