#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tarveny {
class ShowOutputSettings;
}

namespace tarveny::test {

// A two-frame movie: frame 0 all red, frame 1 all green (200 x 100).
std::vector<uint8_t> RedThenGreenMovie();

// Writes "<folder>/<name>" as an exported animation of the movie with a small thumbnail.
void WriteShowAnimation(const std::filesystem::path& path, const std::string& title,
                        const std::vector<uint8_t>& movie);

// Packs the folder's files behind the viewer program at the output path.
void BuildShowPackage(const std::string& viewer, const std::filesystem::path& folder,
                      const std::filesystem::path& output, int32_t kind,
                      ShowOutputSettings& settings);

struct ProgramRun {
    int exitCode = -1;
    QString errors;
};

// Runs a program to its end (at most 60 s) with the environment given.
ProgramRun RunProgram(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment);

// The lines of the viewer's test report "<png>.txt".
QStringList ReportLines(const std::filesystem::path& png);

}  // namespace tarveny::test
