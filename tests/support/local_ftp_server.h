#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tarveny::test {

struct FtpTestUser {
    std::string name;
    std::string password;
    std::filesystem::path home;  // made by the test
};

// How the test server misbehaves.
// HideStored: every upload is taken, then removed, so it never shows in a listing.
enum class FtpTestMode { Normal = 1, NoBanner, Malformed, FullDisk, No226, DropData, HideStored };

struct FtpTestServerOptions {
    std::vector<FtpTestUser> users;
    FtpTestMode mode = FtpTestMode::Normal;
    // DropData: the data connection is reset after this many bytes.
    int64_t dropAfterBytes = 1000;
    // With both set, the server offers AUTH TLS with this certificate and key.
    std::filesystem::path certificateFile;
    std::filesystem::path keyFile;
};

// tests/support/ftp_test_server.py (pyftpdlib from Debian's python3-pyftpdlib), started by
// the fixture with an argument list on 127.0.0.1 and stopped by its process id when the
// object dies. The constructor waits at most ten seconds for the server's port and throws
// when it does not come, so a missing package fails the test instead of skipping it.
class LocalFtpServer {
public:
    explicit LocalFtpServer(const FtpTestServerOptions& options);
    ~LocalFtpServer();
    LocalFtpServer(const LocalFtpServer&) = delete;
    LocalFtpServer& operator=(const LocalFtpServer&) = delete;

    uint16_t Port() const { return port_; }
    // "127.0.0.1:<port>", as a user types a site.
    std::string Site() const;

private:
    // Ends the server by its process id, waiting at most two seconds before killing it.
    void Stop();

    pid_t pid_ = -1;
    uint16_t port_ = 0;
};

}  // namespace tarveny::test
