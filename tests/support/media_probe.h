#pragma once

#include <map>
#include <string>
#include <vector>

namespace tarveny::test {

// What ffprobe says of a file's streams, one map of its key=value fields per stream
// (codec_type, codec_name, sample_rate, channels, width, height, or the comma-separated
// entries asked for). Fails the test when ffprobe is missing or does not exit with 0.
using StreamFields = std::map<std::string, std::string>;
std::vector<StreamFields> ProbeStreams(
    const std::string& path,
    const std::string& entries = "codec_type,codec_name,sample_rate,channels,width,height");

// The streams as text, one line each, for failure messages.
std::string DescribeStreams(const std::vector<StreamFields>& streams);

// A field's number, a fraction ("30000/1001", "4:3") read as its value; NaN when the
// stream lacks the field or it is not a number.
double FieldValue(const StreamFields& stream, const std::string& key);

// The first stream of that codec_type; an empty one when there is none.
StreamFields StreamOfType(const std::vector<StreamFields>& streams, const std::string& type);

// True when one of the streams has all the wanted fields.
bool HasStream(const std::vector<StreamFields>& streams, const StreamFields& wanted);

// Decodes every stream of the file with ffmpeg, stopping at the first error; the text
// ffmpeg printed, empty when the decoding was clean. Fails the test when ffmpeg is missing
// or does not exit with 0.
std::string DecodingErrors(const std::string& path);

}  // namespace tarveny::test
