// Throughput of the byte coder and the file scrambler beside memcpy of the same size. The
// coders return a new buffer, so their figures include allocating it; the file variants add
// reading, writing through a temporary file and its fsync.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/coders/byte_coder.h"
#include "core/coders/file_scrambler.h"

namespace tarveny {
namespace {

// Times each coder on repeatable pseudo-random bytes, with plain memcpy as the yardstick. The
// generator starts from a fixed state, so a given length yields the same bytes in each benchmark.
// RunCoder holds the common loop for the in-memory coders: its caller prepares the input, already
// encoded or scrambled for the reverse direction, before timing starts. The file case instead
// prepares a scrambled file in a ScratchFolder and unscrambles it over the same target again and
// again. All of them finish through CountBytes, which relies on the first benchmark argument being
// the plain length.
std::vector<uint8_t> SampleData(int64_t length) {
    std::vector<uint8_t> bytes(static_cast<std::size_t>(length));
    uint32_t state = 1;
    for (auto& byte : bytes) {
        state = state * 214013u + 2531011u;
        byte = static_cast<uint8_t>(state >> 16);
    }
    return bytes;
}

// Call this after the loop, when the iteration count is final. It counts plain bytes even for
// Decode and Unscramble, so both directions are rated on the same basis: 1000 iterations at 4 KiB
// give 4096000 bytes.
void CountBytes(benchmark::State& state) {
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void Memcpy(benchmark::State& state) {
    const auto source = SampleData(state.range(0));
    std::vector<uint8_t> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        // The pointer is made to escape and memory is then declared touched; without this pair the
        // compiler could drop a copy that nobody reads.
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    CountBytes(state);
}

template <typename Coder>
void RunCoder(benchmark::State& state, std::vector<uint8_t> input, Coder coder) {
    for (auto _ : state) {
        // The output is created and destroyed within the iteration, so freeing the buffer is timed
        // as well as allocating it.
        auto output = coder(input);
        benchmark::DoNotOptimize(output);
    }
    CountBytes(state);
}

void Encode(benchmark::State& state) {
    RunCoder(state, SampleData(state.range(0)),
             [](const std::vector<uint8_t>& plain) { return EncodeBytes(plain); });
}

void Decode(benchmark::State& state) {
    // The encoding happens while the arguments are evaluated, before RunCoder enters its loop, so
    // just the decoding is measured.
    RunCoder(state, EncodeBytes(SampleData(state.range(0))),
             [](const std::vector<uint8_t>& coded) { return DecodeBytes(coded); });
}

void Scramble(benchmark::State& state) {
    RunCoder(state, SampleData(state.range(0)),
             [](const std::vector<uint8_t>& plain) { return ScrambleBytes(plain); });
}

void Unscramble(benchmark::State& state) {
    RunCoder(state, ScrambleBytes(SampleData(state.range(0))),
             [](const std::vector<uint8_t>& scrambled) { return UnscrambleBytes(scrambled); });
}

// A folder of its own under the system's temporary folder, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string that
        // ends in them.
        std::string pattern = (std::filesystem::temp_directory_path() / "tarveny-bench-XXXXXX");
        // The condition is evaluated before the copy, so path_ receives the finished name. On
        // failure it stays empty, which is what IsValid and the destructor test.
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~ScratchFolder() {
        if (!path_.empty()) {
            std::filesystem::remove_all(path_);
        }
    }
    bool IsValid() const { return !path_.empty(); }
    std::string File(const char* name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

void UnscrambleFileToFile(benchmark::State& state) {
    const ScratchFolder folder;
    const std::string source = folder.File("bundle.kvc");
    const std::string target = folder.File("bundle.qvc");
    const auto scrambled = ScrambleBytes(SampleData(state.range(0)));
    // The stream is a temporary that is destroyed at the end of this statement, which flushes and
    // closes the file before the loop reads it.
    std::ofstream(source, std::ios::binary)
        .write(reinterpret_cast<const char*>(scrambled.data()),
               static_cast<std::streamsize>(scrambled.size()));
    for (auto _ : state) {
        if (!folder.IsValid() || !UnscrambleFile(source, target)) {
            state.SkipWithError("UnscrambleFile failed");
            // SkipWithError does not leave the loop by itself, hence the break.
            break;
        }
    }
    CountBytes(state);
}

constexpr int64_t kKiB = 1024;
// 1048576, kept in 64 bits like the benchmark arguments built from it.
constexpr int64_t kMiB = 1024 * kKiB;

void MemorySizes(benchmark::internal::Benchmark* benchmark) {
    // The sizes are 4096, 262144 and 16777216 bytes, from a small buffer to one larger than many
    // processor caches.
    benchmark->Arg(4 * kKiB)->Arg(256 * kKiB)->Arg(16 * kMiB);
}

BENCHMARK(Memcpy)->Apply(MemorySizes);
BENCHMARK(Encode)->Apply(MemorySizes);
BENCHMARK(Decode)->Apply(MemorySizes);
BENCHMARK(Scramble)->Apply(MemorySizes);
BENCHMARK(Unscramble)->Apply(MemorySizes);
BENCHMARK(UnscrambleFileToFile)->Arg(1 * kMiB)->Arg(16 * kMiB)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarveny
