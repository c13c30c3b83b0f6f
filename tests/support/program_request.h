#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <string>
#include <utility>
#include <vector>

#include "platform/process.h"

namespace tarveny::test {

// The environment's "NAME=value" entries, as ProcessRequest::environment takes them.
inline std::vector<std::string> EnvironmentEntries(const QProcessEnvironment& environment) {
    std::vector<std::string> entries;
    for (const QString& entry : environment.toStringList()) {
        entries.push_back(entry.toStdString());
    }
    return entries;
}

// The program and its arguments as a request (output discarded, this process's environment).
inline ProcessRequest ProgramRequest(const QString& program, const QStringList& arguments) {
    ProcessRequest request;
    request.program = program.toStdString();
    for (const QString& argument : arguments) {
        request.arguments.push_back(argument.toStdString());
    }
    return request;
}

// The program and its arguments as a request whose standard output is captured.
inline ProcessRequest CapturingRequest(std::string program, std::vector<std::string> arguments) {
    ProcessRequest request;
    request.program = std::move(program);
    request.arguments = std::move(arguments);
    request.output = ProcessOutput::Capture;
    return request;
}

}  // namespace tarveny::test
