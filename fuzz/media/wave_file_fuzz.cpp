// WaveFile reading any file: it opens, or shows exactly one message; an open file gives
// exactly its data bytes, as the WAV readers see them, and what it read writes to a new
// WaveFile that reads back the same.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "fuzz/media/wav_seeds.h"
#include "fuzz/support/fuzz_support.h"
#include "media/wav_readers.h"
#include "media/wave_file.h"
#include "platform/prompt_service.h"

namespace {

using tarveny::fuzz::Require;

// Counts the messages instead of keeping them, so a long run does not fill the memory.
class CountingPromptHandler final : public tarveny::PromptHandler {
public:
    tarveny::PromptAnswer Ask(const tarveny::PromptRequest&) override {
        ++count;
        return tarveny::PromptAnswer::Ok;
    }
    int count = 0;
};

std::shared_ptr<CountingPromptHandler> prompts;

std::vector<uint8_t> ReadAll(tarveny::WaveFile& file) {
    std::vector<uint8_t> bytes;
    while (const auto buffer = file.ReadBuffer()) {
        const auto read = buffer->Bytes();
        bytes.insert(bytes.end(), read.begin(), read.end());
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarveny::fuzz::InitializeTarget(tarveny::fuzz::MakeWavSeeds);
    prompts = std::make_shared<CountingPromptHandler>();
    tarveny::SetPromptHandler(prompts);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string path = tarveny::fuzz::WriteScratchFile("input.wav", std::span(data, size));
    prompts->count = 0;
    tarveny::WaveFile input(path);
    if (!input.IsOpen()) {
        Require(prompts->count == 1, "a file that does not open shows one message");
        return 0;
    }
    Require(prompts->count == 0, "a file that opens shows no message");
    const uint64_t dataBytes = input.GetDataBytes();
    const std::vector<uint8_t> samples = ReadAll(input);
    Require(samples.size() == dataBytes && dataBytes <= size, "reading gives exactly the data");
    tarveny::WavHeader header;
    Require(tarveny::ReadWavHeader(path, header) && header.dataSize == dataBytes &&
                header.channels == input.GetChannels() && header.sampleRate == input.GetSampleRate(),
            "the WAV readers see the same format and data");

    const std::string copyPath = tarveny::fuzz::ScratchFolder() + "/copy.wav";
    {
        tarveny::WaveFile copy(copyPath, input);
        Require(copy.Write(samples) && copy.Close(), "what was read writes again");
    }
    tarveny::WaveFile copy(copyPath);
    Require(copy.IsOpen() && copy.GetFormat().channels == input.GetFormat().channels &&
                copy.GetFormat().blockAlign == input.GetFormat().blockAlign &&
                copy.GetFormat().bitsPerSample == input.GetFormat().bitsPerSample &&
                ReadAll(copy) == samples,
            "the copy reads back the same format and data");
    return 0;
}
