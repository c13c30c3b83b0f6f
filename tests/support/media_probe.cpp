/*
 * Runs ffprobe and ffmpeg as child processes and gives tests their findings in a form that is easy
 * to compare. ProbeStreams turns ffprobe's text into one map per stream, and the lookup helpers
 * work on those maps alone, without starting a program. DecodingErrors is independent of them and
 * decodes the whole file. Failures of the tools are reported with EXPECT, so the functions still
 * return and the calling test goes on.
 */
#include "tests/support/media_probe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "platform/process.h"

namespace tarveny::test {

std::vector<StreamFields> ProbeStreams(const std::string& path, const std::string& entries) {
    ProcessRequest request;
    request.program = "ffprobe";
    // This format prints one line per stream without a section name, such as
    // "codec_type=video|width=640", which the loops below split at "|" and then at the first "=".
    request.arguments = {"-v", "error", "-show_entries", "stream=" + entries, "-of", "compact=p=0",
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

std::string DescribeStreams(const std::vector<StreamFields>& streams) {
    std::string text;
    for (const StreamFields& stream : streams) {
        for (const auto& [key, value] : stream) {
            text += key + "=" + value + " ";
        }
        text += "\n";
    }
    return text;
}

// "30000/1001" gives about 29.97 and "4:3" about 1.33. ffprobe's "N/A" is split at its slash, stod
// throws on "N", and the result is NaN, which compares unequal to any expected number.
double FieldValue(const StreamFields& stream, const std::string& key) {
    const auto found = stream.find(key);
    if (found == stream.end()) {
        return std::nan("");
    }
    const std::string& text = found->second;
    const auto divider = text.find_first_of("/:");
    try {
        if (divider == std::string::npos) {
            return std::stod(text);
        }
        return std::stod(text.substr(0, divider)) / std::stod(text.substr(divider + 1));
    } catch (const std::exception&) {
        return std::nan("");
    }
}

StreamFields StreamOfType(const std::vector<StreamFields>& streams, const std::string& type) {
    for (const StreamFields& stream : streams) {
        const auto found = stream.find("codec_type");
        if (found != stream.end() && found->second == type) {
            return stream;
        }
    }
    return {};
}

// Values are compared as text, and fields the stream has beyond the wanted ones are ignored. An
// empty wanted map matches any stream, but the result is still false when there are no streams.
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
    // "-map 0" takes in all streams, where ffmpeg would otherwise choose among them, and the null
    // output discards the decoded data. "-nostdin" keeps ffmpeg from reading the test's input.
    request.arguments = {"-nostdin", "-v", "error", "-xerror", "-i", path, "-map", "0", "-f", "null", "-"};
    request.output = ProcessOutput::CaptureWithErrors;
    const ProcessResult run = RunProcess(request);
    EXPECT_TRUE(run.started) << "ffmpeg is missing: scripts/install-deps.sh installs it";
    EXPECT_EQ(run.exitCode, 0) << path << ": " << run.standardError;
    return run.standardError;
}

}  // namespace tarveny::test
