// Main of every benchmark program: the settings are an in-memory profile, so a benchmark
// neither reads nor changes the user's settings and always runs with the built-in values;
// freed picture memory is kept for reuse, as the program keeps it.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/memory_reuse.h"
#include "platform/profile.h"

int main(int argc, char** argv) {
    tarveny::KeepFreedPictureMemory();
    tarveny::SetAppProfile(std::make_unique<tarveny::MemoryProfile>());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
