#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ui/services/online_services.h"

namespace tarveny::test {

// One way a download fails, and the message the user should see.
struct DownloadFailureCase {
    const char* name;
    int32_t config;
    std::string error;
    bool start;
    bool transfer;
    std::string payload;
    std::string message;
};

// Online services for downloads that never touch the network: the session's server
// configuration gives `configResult` (with `errorText`), the fetcher's Start gives
// `startWorks` and each DoDownload `transferWorks`, reaching 100 % on its second step,
// when it writes `payload` to its target (as the real fetcher writes only a whole file).
// The addresses asked for and the closes are recorded.
class FakeDownloadServices final : public OnlineServices {
public:
    int32_t configResult = 2;
    std::string errorText;
    bool startWorks = true;
    bool transferWorks = true;
    std::string payload;
    std::vector<std::string> addresses;
    int closes = 0;

    // Sets the services up to fail as the case says.
    void FailAs(const DownloadFailureCase& failure) {
        configResult = failure.config;
        errorText = failure.error;
        startWorks = failure.start;
        transferWorks = failure.transfer;
        if (!failure.payload.empty()) {
            payload = failure.payload;
        }
    }

    std::unique_ptr<OnlineSessionService> MakeSession() override {
        return std::make_unique<Session>(*this);
    }
    std::unique_ptr<FileFetcherService> MakeFetcher() override {
        return std::make_unique<Fetcher>(*this);
    }

private:
    class Session final : public OnlineSessionService {
    public:
        explicit Session(FakeDownloadServices& owner) : owner_(owner) {}
        int32_t ValidateServerConfig() override { return owner_.configResult; }
        int32_t SignIn() override { return 2; }
        std::string GetErrorText() const override { return owner_.errorText; }
        bool IsBusy() const override { return false; }
        bool IsUnlimited() const override { return false; }
        int32_t GetCredits() const override { return 0; }

    private:
        FakeDownloadServices& owner_;
    };

    class Fetcher final : public FileFetcherService {
    public:
        explicit Fetcher(FakeDownloadServices& owner) : owner_(owner) {}
        bool Start(const std::string& target, const std::string& address, int64_t) override {
            owner_.addresses.push_back(address);
            target_ = target;
            return owner_.startWorks;
        }
        bool DoDownload(bool& done, int32_t& percent) override {
            if (!owner_.transferWorks) {
                return false;
            }
            percent = steps_ == 0 ? 50 : 100;
            done = ++steps_ == 2;
            if (done) {
                std::ofstream(target_, std::ios::binary) << owner_.payload;
            }
            return true;
        }
        void Close() override { ++owner_.closes; }

    private:
        FakeDownloadServices& owner_;
        std::string target_;
        int steps_ = 0;
    };
};

}  // namespace tarveny::test
