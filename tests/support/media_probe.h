#pragma once

#include <map>
#include <string>
#include <vector>

namespace tarveny::test {

// What ffprobe says of a file's streams, one map of its key=value fields per stream
// (codec_type, codec_name, sample_rate, channels, width, height). Fails the test when
// ffprobe is missing or does not exit with 0.
using StreamFields = std::map<std::string, std::string>;
std::vector<StreamFields> ProbeStreams(const std::string& path);

// True when one of the streams has all the wanted fields.
bool HasStream(const std::vector<StreamFields>& streams, const StreamFields& wanted);

// Decodes every stream of the file with ffmpeg, stopping at the first error; the text
// ffmpeg printed, empty when the decoding was clean. Fails the test when ffmpeg is missing
// or does not exit with 0.
std::string DecodingErrors(const std::string& path);

}  // namespace tarveny::test
