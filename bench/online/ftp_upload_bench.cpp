// One 32 MiB file sent to the same FTP site on 127.0.0.1 (pyftpdlib, as the tests run it)
// in two ways: through FtpJobRunner as the upload dialog sends it (log in, then the upload
// job on the runner's worker, the caller waiting for its end), and by one
// curl_easy_perform of the same file, log-in included. The ratio shows what the runner and
// the client's stepping add to libcurl's own transfer.
#include <benchmark/benchmark.h>

#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "online/ftp_job_runner.h"
#include "tests/support/local_ftp_server.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

constexpr int64_t kFtpUploadBenchBytes = 32 * 1024 * 1024;
constexpr char kFtpUploadBenchUser[] = "bench";
constexpr char kFtpUploadBenchPassword[] = "Bench_pw1";
constexpr auto kFtpUploadBenchLimit = std::chrono::minutes(5);

// The file to send and the site that takes it, made once for both benchmarks and removed
// when the program ends.
class FtpUploadBenchSite {
public:
    FtpUploadBenchSite() : root_(fs::temp_directory_path() / "tarveny-bench-ftp-upload") {
        fs::remove_all(root_);
        fs::create_directories(Home());
        std::vector<char> bytes(static_cast<size_t>(kFtpUploadBenchBytes));
        uint32_t state = 1;
        for (char& byte : bytes) {
            state = state * 214013u + 2531011u;
            byte = static_cast<char>(state >> 16);
        }
        std::ofstream(File(), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        test::FtpTestServerOptions options;
        options.users = {{kFtpUploadBenchUser, kFtpUploadBenchPassword, Home()}};
        server_ = std::make_unique<test::LocalFtpServer>(options);
    }
    ~FtpUploadBenchSite() {
        server_.reset();
        fs::remove_all(root_);
    }

    fs::path Home() const { return root_ / "home"; }
    std::string File() const { return (root_ / "upload.bin").string(); }
    std::string Site() const { return server_->Site(); }
    // Whether the site holds the whole file under the name.
    bool Holds(const std::string& name) const {
        std::error_code error;
        return fs::file_size(Home() / name, error) == static_cast<uintmax_t>(kFtpUploadBenchBytes);
    }

private:
    fs::path root_;
    std::unique_ptr<test::LocalFtpServer> server_;
};

FtpUploadBenchSite& BenchSite() {
    static FtpUploadBenchSite site;
    return site;
}

bool UploadThroughRunner(const FtpUploadBenchSite& site, const std::string& name) {
    FtpJobRunner runner;
    if (!runner.StartConnect({site.Site(), kFtpUploadBenchUser, kFtpUploadBenchPassword, true}) ||
        !runner.WaitForEnd(kFtpUploadBenchLimit) || !runner.IsConnected() ||
        !runner.StartUpload(site.File(), name) || !runner.WaitForEnd(kFtpUploadBenchLimit)) {
        return false;
    }
    return runner.Poll() == FtpJobRunner::Status::Succeeded;
}

struct CurlEasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool UploadWithCurlEasyPerform(const FtpUploadBenchSite& site, const std::string& name) {
    const std::unique_ptr<CURL, CurlEasyDeleter> easy(curl_easy_init());
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(site.File().c_str(), "rb"));
    if (easy == nullptr || file == nullptr) {
        return false;
    }
    const std::string address = "ftp://" + site.Site() + "/" + name;
    curl_easy_setopt(easy.get(), CURLOPT_URL, address.c_str());
    curl_easy_setopt(easy.get(), CURLOPT_USERNAME, kFtpUploadBenchUser);
    curl_easy_setopt(easy.get(), CURLOPT_PASSWORD, kFtpUploadBenchPassword);
    curl_easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy.get(), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(easy.get(), CURLOPT_READDATA, file.get());
    curl_easy_setopt(easy.get(), CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(kFtpUploadBenchBytes));
    return curl_easy_perform(easy.get()) == CURLE_OK;
}

// Each run sends the file under a name of its own, removed afterwards outside the timing.
template <bool (*Upload)(const FtpUploadBenchSite&, const std::string&)>
void FtpUploadBenchmark(benchmark::State& state, const char* prefix) {
    FtpUploadBenchSite& site = BenchSite();
    int run = 0;
    for (auto _ : state) {
        const std::string name = prefix + std::to_string(run++) + ".bin";
        if (!Upload(site, name) || !site.Holds(name)) {
            state.SkipWithError("the upload failed");
            return;
        }
        state.PauseTiming();
        fs::remove(site.Home() / name);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kFtpUploadBenchBytes);
}

void FtpJobRunnerUpload(benchmark::State& state) {
    FtpUploadBenchmark<UploadThroughRunner>(state, "runner");
}
void CurlEasyPerformUpload(benchmark::State& state) {
    FtpUploadBenchmark<UploadWithCurlEasyPerform>(state, "curl");
}

BENCHMARK(FtpJobRunnerUpload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(CurlEasyPerformUpload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace tarveny
