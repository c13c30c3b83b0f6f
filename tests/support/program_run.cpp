/*
 * Starts a program without a shell, gives it no input, waits for it and returns its exit code and
 * output.
 */
#include "tests/support/program_run.h"

#include <QProcess>
#include <QStringList>

namespace tarveny::test {

ProgramOutput RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
    QStringList list;
    for (const std::string& argument : arguments) {
        list << QString::fromStdString(argument);
    }
    QProcess process;
    process.start(QString::fromStdString(program), list);
    ProgramOutput output;
    // A program that cannot be started gives the default result: started false, exit code -1,
    // empty texts.
    if (!process.waitForStarted()) {
        return output;
    }
    // A program that reads its standard input gets end of file instead of waiting for more.
    process.closeWriteChannel();
    constexpr int kTimeoutMilliseconds = 120000;
    process.waitForFinished(kTimeoutMilliseconds);
    output.started = true;
    // A crash gives -1, as its exit code would mean nothing.
    output.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    output.standardOutput = process.readAllStandardOutput().toStdString();
    output.standardError = process.readAllStandardError().toStdString();
    return output;
}

}  // namespace tarveny::test
