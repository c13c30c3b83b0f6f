#pragma once

#include <filesystem>
#include <string>
#include <utility>

namespace tarveny::test {

// A certificate and its private key, both in PEM form.
struct TlsIdentity {
    std::string certificatePem;
    std::string privateKeyPem;

    // Writes both into the folder as <name>.crt and <name>.key; returns the two paths.
    std::pair<std::filesystem::path, std::filesystem::path> WriteTo(
        const std::filesystem::path& folder, const std::string& name) const;
};

// A certificate authority made at test time (P-256 keys, valid for a day), which issues
// server certificates. Clients trust it through its certificate file.
class TestCertificateAuthority {
public:
    TestCertificateAuthority();

    const TlsIdentity& Identity() const { return identity_; }
    // A server certificate for the subject: an IPv4 literal becomes an IP address entry,
    // anything else a DNS name.
    TlsIdentity IssueServerCertificate(const std::string& subject) const;

private:
    TlsIdentity identity_;
};

}  // namespace tarveny::test
