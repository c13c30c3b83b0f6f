/*
 * Makes a self-signed authority and server certificates signed by it, with OpenSSL and in memory.
 * Identities are kept and handed out as PEM text, so the authority's key and certificate are
 * parsed again for each certificate it issues. OpenSSL objects live only within a call, held by
 * owning pointers, and the checked steps throw on failure.
 */
#include "tests/support/test_certificates.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>

#include <fstream>
#include <memory>
#include <stdexcept>

namespace tarveny::test {
namespace {

// These deleters let unique_ptr free OpenSSL objects also when a failed check throws.
struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateDeleter {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
struct BioDeleter {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using KeyPointer = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using CertificatePointer = std::unique_ptr<X509, CertificateDeleter>;

void RequireOpenSsl(bool condition, const char* what) {
    if (!condition) {
        throw std::runtime_error(std::string("test certificates: ") + what);
    }
}

std::string BioText(BIO* bio) {
    char* data = nullptr;
    // The data still belongs to the BIO and has no terminating zero, so it is copied by length
    // before the BIO is freed.
    const long length = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<size_t>(length));
}

std::string KeyPem(EVP_PKEY* key) {
    std::unique_ptr<BIO, BioDeleter> bio(BIO_new(BIO_s_mem()));
    // The null cipher writes the key unencrypted, so reading it back needs no password.
    RequireOpenSsl(PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1,
            "key to PEM");
    return BioText(bio.get());
}

std::string CertificatePem(X509* certificate) {
    std::unique_ptr<BIO, BioDeleter> bio(BIO_new(BIO_s_mem()));
    RequireOpenSsl(PEM_write_bio_X509(bio.get(), certificate) == 1, "certificate to PEM");
    return BioText(bio.get());
}

KeyPointer ReadKey(const std::string& pem) {
    // The BIO reads the string's own memory without a copy, so the text must outlive it.
    std::unique_ptr<BIO, BioDeleter> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    KeyPointer key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
    RequireOpenSsl(key != nullptr, "PEM to key");
    return key;
}

CertificatePointer ReadCertificate(const std::string& pem) {
    std::unique_ptr<BIO, BioDeleter> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    CertificatePointer certificate(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
    RequireOpenSsl(certificate != nullptr, "PEM to certificate");
    return certificate;
}

// Parses the extension from OpenSSL's configuration text, such as "critical,CA:TRUE". The context
// names issuer and subject for values that depend on them; a self-signed certificate passes itself
// as both.
void AddExtension(X509* certificate, X509* issuer, int id, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, id, value);
    RequireOpenSsl(extension != nullptr && X509_add_ext(certificate, extension, -1) == 1, "extension");
    // X509_add_ext stored a copy, so this one is still ours to free.
    X509_EXTENSION_free(extension);
}

// A day-long certificate for the subject's key, signed by the issuer (itself when null).
CertificatePointer MakeCertificate(const std::string& commonName, EVP_PKEY* subjectKey,
                                   X509* issuer, EVP_PKEY* issuerKey) {
    // Shared by all authorities in the process, so certificates of one issuer do not repeat a
    // serial number; the first gets 2.
    static long serial = 1;
    CertificatePointer certificate(X509_new());
    X509* made = certificate.get();
    // Versions count from zero, so 2 means X.509 v3, the version that allows extensions.
    RequireOpenSsl(made != nullptr && X509_set_version(made, 2) == 1, "certificate");
    ASN1_INTEGER_set(X509_get_serialNumber(made), ++serial);
    // Validity starts an hour ago, so a clock slightly behind still accepts the certificate.
    X509_gmtime_adj(X509_getm_notBefore(made), -3600);
    X509_gmtime_adj(X509_getm_notAfter(made), 24 * 3600);
    X509_NAME* name = X509_get_subject_name(made);
    // The name belongs to the certificate, so filling it in here sets the subject. The first -1
    // takes the text's length up to its terminator.
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1,
                               -1, 0);
    // The subject must be complete by now, as a self-signed certificate copies it as its issuer.
    X509_set_issuer_name(made, issuer != nullptr ? X509_get_subject_name(issuer) : name);
    RequireOpenSsl(X509_set_pubkey(made, subjectKey) == 1, "public key");
    // Only the authority may sign other certificates; a server certificate is marked as unable to.
    if (issuer == nullptr) {
        AddExtension(made, made, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(made, made, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        in_addr address{};
        const bool isAddress = ::inet_pton(AF_INET, commonName.c_str(), &address) == 1;
        const std::string alternative = (isAddress ? "IP:" : "DNS:") + commonName;
        AddExtension(made, issuer, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(made, issuer, NID_subject_alt_name, alternative.c_str());
    }
    // Signing comes last because the signature covers all the fields set above. X509_sign returns
    // the signature's size, hence the test for more than 0.
    RequireOpenSsl(X509_sign(made, issuerKey, EVP_sha256()) > 0, "signature");
    return certificate;
}

KeyPointer MakeKey() {
    KeyPointer key(EVP_EC_gen("P-256"));
    RequireOpenSsl(key != nullptr, "key generation");
    return key;
}

}  // namespace

std::pair<std::filesystem::path, std::filesystem::path> TlsIdentity::WriteTo(
    const std::filesystem::path& folder, const std::string& name) const {
    const std::filesystem::path certificate = folder / (name + ".crt");
    const std::filesystem::path key = folder / (name + ".key");
    std::ofstream(certificate, std::ios::binary) << certificatePem;
    std::ofstream(key, std::ios::binary) << privateKeyPem;
    return {certificate, key};
}

// The same key is both subject and signer, which makes the certificate self-signed.
TestCertificateAuthority::TestCertificateAuthority() {
    const KeyPointer key = MakeKey();
    const CertificatePointer certificate =
        MakeCertificate("Tarveny Test Authority", key.get(), nullptr, key.get());
    identity_ = {CertificatePem(certificate.get()), KeyPem(key.get())};
}

// Each call makes a new key, so two certificates for one subject still differ. The issuer's name
// and signing key come from the same identity, which lets a client that trusts the authority
// verify the result.
TlsIdentity TestCertificateAuthority::IssueServerCertificate(const std::string& subject) const {
    const KeyPointer authorityKey = ReadKey(identity_.privateKeyPem);
    const CertificatePointer authority = ReadCertificate(identity_.certificatePem);
    const KeyPointer key = MakeKey();
    const CertificatePointer certificate =
        MakeCertificate(subject, key.get(), authority.get(), authorityKey.get());
    // The PEM text holds the server certificate alone, without the authority's.
    return {CertificatePem(certificate.get()), KeyPem(key.get())};
}

}  // namespace tarveny::test
