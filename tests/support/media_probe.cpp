#include "tests/support/media_probe.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/process.h"

namespace tarveny::test {

std::vector<StreamFields> ProbeStreams(const std::string& path) {
    ProcessRequest request;
    request.program = "ffprobe";
    request.arguments = {"-v", "error", "-show_entries",
                         "stream=codec_type,codec_name,sample_rate,channels,width,height", "-of", "compact=p=0",
                         path};
    request.output = ProcessOutput::CaptureWithErrors;
    const ProcessResult probe = RunProcess(request);
    EXPECT_TRUE(probe.started) << "ffprobe is missing: scripts/install-deps.sh installs it";
    EXPECT_EQ(probe.exitCode, 0) << path << ": " << probe.standardError;
    std::vector<StreamFields> streams;
    std::istringstream lines(probe.standardOutput);
    for (std::string line; std::getline(lines, line);) {
        StreamFields fields;
        std::istringstream pairs(line);
        for (std::string pair; std::getline(pairs, pair, '|');) {
            const auto equals = pair.find('=');
            if (equals != std::string::npos) {
                fields[pair.substr(0, equals)] = pair.substr(equals + 1);
            }
        }
        streams.push_back(fields);
    }
    return streams;
}

bool HasStream(const std::vector<StreamFields>& streams, const StreamFields& wanted) {
    for (const StreamFields& stream : streams) {
        bool matches = true;
        for (const auto& [key, value] : wanted) {
            const auto found = stream.find(key);
            matches = matches && found != stream.end() && found->second == value;
        }
        if (matches) {
            return true;
        }
    }
    return false;
}

std::string DecodingErrors(const std::string& path) {
    ProcessRequest request;
    request.program = "ffmpeg";
    request.arguments = {"-nostdin", "-v", "error", "-xerror", "-i", path, "-map", "0", "-f", "null", "-"};
    request.output = ProcessOutput::CaptureWithErrors;
    const ProcessResult run = RunProcess(request);
    EXPECT_TRUE(run.started) << "ffmpeg is missing: scripts/install-deps.sh installs it";
    EXPECT_EQ(run.exitCode, 0) << path << ": " << run.standardError;
    return run.standardError;
}

}  // namespace tarveny::test
