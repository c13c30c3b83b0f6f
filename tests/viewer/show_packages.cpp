/*
 * Builds small shows on disk, packs them and runs programs on them, for the viewer's tests. The
 * usual order is a movie, an exported animation written into a folder, a package built from that
 * folder, a run of it, and then the report the run left. The writing helpers assert inside
 * themselves: a failure marks the test as failed but returns only from the helper, so the calling
 * test goes on.
 */
#include "tests/viewer/show_packages.h"

#include <gtest/gtest.h>

#include <QFile>

#include "core/package/exported_animation.h"
#include "core/package/movie_packager.h"
#include "core/package/show_output_settings.h"
#include "core/picture/picture.h"
#include "tests/flash/flash_test_movies.h"
#include "tests/support/program_request.h"

namespace tarveny::test {

std::vector<uint8_t> RedThenGreenMovie() {
    const SwfRect stage = PixelRect(0, 0, 200, 100);
    // Nothing takes the red rectangle away in the second frame; the green one covers the same
    // stage and hides it.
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
    // Also creates the output's own folder, as the parent of "work".
    std::filesystem::create_directories(output.parent_path() / "work");
    MoviePackager packager;
    ASSERT_TRUE(packager.Build(viewer, folder.string(), output.string(), kind,
                               (output.parent_path() / "work").string(), "", "", settings));
    // The file has to be executable for the tests that start it as a program.
    std::filesystem::permissions(output, std::filesystem::perms::owner_all);
}

ProgramRun RunProgram(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment) {
    ProcessRequest request = ProgramRequest(program, arguments);
    request.environment = EnvironmentEntries(environment);
    request.output = ProcessOutput::CaptureWithErrors;
    request.timeLimit = std::chrono::seconds(60);
    const ProcessResult result = RunProcess(request);
    ProgramRun run;
    // The exit code keeps its initial -1, so a run out of time cannot pass for success.
    if (result.timedOut) {
        run.errors = QStringLiteral("did not finish");
        return run;
    }
    run.exitCode = result.exitCode;
    run.errors = QString::fromStdString(result.standardError);
    return run;
}

QStringList ReportLines(const std::filesystem::path& png) {
    QFile report(QString::fromStdString(png.string() + ".txt"));
    // A missing report gives an empty list, which fails the caller's comparison with the expected
    // lines.
    if (!report.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(report.readAll()).split('\n', Qt::SkipEmptyParts);
}

}  // namespace tarveny::test
