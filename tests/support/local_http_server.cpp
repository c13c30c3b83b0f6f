/*
 * Runs a loopback HTTP server whose answers, broken ones included, are decided by the test's
 * handler. The constructor loads the certificate, binds and listens, then starts the thread that
 * accepts connections, reads one request from each, records it, calls the handler and turns its
 * result into bytes. Socket and TLS work sits in Connection, which is non-blocking and waits in
 * poll, so the parsing and sending code is the same for plain TCP and TLS. The server thread and
 * the test share the request list, guarded by the mutex, and the wake pipe, through which the
 * destructor ends the thread.
 */
#include "tests/support/local_http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

#include "tests/support/test_certificates.h"

namespace tarveny::test {
namespace {

constexpr size_t kMaxRequestHeadBytes = 64 * 1024;
constexpr size_t kMaxRequestBodyBytes = 64 * 1024 * 1024;
// A client that stops in the middle of its request must not hold the server for long.
constexpr int kIdleMilliseconds = 5000;

// The casts matter: tolower is undefined for negative values, which a plain char can hold.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// A status not listed still gets a word, so the status line stays well formed for any number a
// handler picks.
std::string_view ReasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

// Takes the head without its closing blank line, so the last header has no line break after it and
// the search for one returns npos, which ends the loop after that header is stored.
HttpTestRequest ParseRequestHead(std::string_view head) {
    HttpTestRequest request;
    size_t lineEnd = head.find("\r\n");
    const std::string_view requestLine = head.substr(0, lineEnd);
    const size_t firstBlank = requestLine.find(' ');
    const size_t secondBlank = requestLine.find(' ', firstBlank + 1);
    request.method = std::string(requestLine.substr(0, firstBlank));
    // For "GET /a HTTP/1.1" the blanks are at 3 and 6, so the target is the 2 characters from 4,
    // "/a".
    request.target = std::string(requestLine.substr(firstBlank + 1, secondBlank - firstBlank - 1));
    while (lineEnd != std::string_view::npos) {
        const size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        const std::string_view line = head.substr(start, lineEnd - start);
        const size_t colon = line.find(':');
        if (line.empty() || colon == std::string_view::npos) {
            continue;
        }
        // Blanks after the colon are dropped. A header with nothing else after it is kept with an
        // empty value, since substr would throw on npos.
        const size_t valueStart = line.find_first_not_of(' ', colon + 1);
        request.headers.emplace_back(
            std::string(line.substr(0, colon)),
            valueStart == std::string_view::npos ? "" : std::string(line.substr(valueStart)));
    }
    return request;
}

// bodySize is the size to announce, which may be more than what is sent when the response is to be
// cut short. With chunks no length is written, because the two framings exclude each other.
std::string ResponseHead(const HttpTestResponse& response, uint64_t bodySize) {
    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " +
                       std::string(ReasonPhrase(response.status)) + "\r\n";
    head += response.chunks ? "Transfer-Encoding: chunked\r\n"
                            : "Content-Length: " + std::to_string(bodySize) + "\r\n";
    head += "Connection: close\r\n";
    for (const auto& [name, value] : response.headers) {
        head += name + ": " + value + "\r\n";
    }
    return head + "\r\n";
}

// Writes each chunk as its size in hexadecimal, a line break, the data and another line break,
// then the closing zero chunk: {"hello"} becomes "5\r\nhello\r\n0\r\n\r\n". An empty element gives
// the same bytes as that closing chunk, so a client takes the body as ended there.
std::string ChunkedBody(const std::vector<std::string>& chunks) {
    std::string body;
    char size[32];
    for (const std::string& chunk : chunks) {
        const auto end = std::to_chars(size, size + sizeof(size), chunk.size(), 16).ptr;
        body.append(size, end).append("\r\n").append(chunk).append("\r\n");
    }
    return body + "0\r\n\r\n";
}

// from_chars leaves the length at 0 when the header is absent, is not a number or does not fit
// size_t, so such a request is read as having no body.
size_t ContentLength(const HttpTestRequest& request) {
    const std::string text = request.Header("Content-Length");
    size_t length = 0;
    std::from_chars(text.data(), text.data() + text.size(), length);
    return std::min(length, kMaxRequestBodyBytes);
}

}  // namespace

// Shared by the TLS connections of one server. SSL_CTX_new may return null, which the server's
// constructor checks before using it.
struct LocalHttpServer::TlsContext {
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context{SSL_CTX_new(TLS_server_method()),
                                                              &SSL_CTX_free};
};

// One accepted connection, plain or TLS. Every wait also watches the server's wake pipe, so
// that destroying the server ends it at once.
class LocalHttpServer::Connection {
public:
    // Takes ownership of the socket but only borrows the wake descriptor, which the server closes
    // after its thread has ended.
    Connection(int socket, int wake, SSL_CTX* tls) : socket_(socket), wake_(wake) {
        if (tls != nullptr) {
            ssl_ = SSL_new(tls);
            SSL_set_fd(ssl_, socket_);
        }
    }
    ~Connection() {
        // SSL_set_fd leaves the descriptor's ownership with the caller, so SSL_free does not close
        // the socket and it is closed separately afterwards.
        if (ssl_ != nullptr) {
            SSL_free(ssl_);
        }
        ::close(socket_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // SSL_accept on a non-blocking socket returns early whenever it needs the client's next
    // message, so it is called again after each successful wait until it reports 1.
    bool Handshake() {
        if (ssl_ == nullptr) {
            return true;
        }
        while (true) {
            const int result = SSL_accept(ssl_);
            if (result == 1) {
                return true;
            }
            if (!WaitAfter(result)) {
                return false;
            }
        }
    }

    // Some bytes into the buffer; 0 at the end, when the wait ended or on failure.
    size_t Receive(char* buffer, size_t size) {
        while (true) {
            if (ssl_ == nullptr) {
                if (!Wait(POLLIN, kIdleMilliseconds)) {
                    return 0;
                }
                const ssize_t got = ::recv(socket_, buffer, size, 0);
                return got > 0 ? static_cast<size_t>(got) : 0;
            }
            // TLS reads before it waits: decrypted bytes may already lie inside the SSL object,
            // where poll on the socket cannot see them.
            const int got = SSL_read(ssl_, buffer, static_cast<int>(size));
            if (got > 0) {
                return static_cast<size_t>(got);
            }
            if (!WaitAfter(got)) {
                return 0;
            }
        }
    }

    bool SendAll(std::string_view bytes) {
        while (!bytes.empty()) {
            // 16 KiB is the most plaintext one TLS record holds, and the piece also fits the int
            // that SSL_write takes.
            const size_t piece = std::min<size_t>(bytes.size(), 16 * 1024);
            if (ssl_ == nullptr) {
                if (!Wait(POLLOUT, kIdleMilliseconds)) {
                    return false;
                }
                // MSG_NOSIGNAL turns a write to a closed connection into an error return instead
                // of SIGPIPE.
                const ssize_t sent = ::send(socket_, bytes.data(), piece, MSG_NOSIGNAL);
                if (sent <= 0) {
                    return false;
                }
                bytes.remove_prefix(static_cast<size_t>(sent));
                continue;
            }
            const int sent = SSL_write(ssl_, bytes.data(), static_cast<int>(piece));
            if (sent > 0) {
                bytes.remove_prefix(static_cast<size_t>(sent));
            } else if (!WaitAfter(sent)) {
                // After a successful wait the view is unchanged, so the next round repeats
                // SSL_write with the same pointer and length, as OpenSSL requires for a retry.
                return false;
            }
        }
        return true;
    }

    // Holds the connection open until the client closes it or the server ends.
    void Stall() {
        // No time limit here. Whatever the client still sends is read from the socket and thrown
        // away undecrypted, since only the end of the connection matters.
        while (Wait(POLLIN, -1)) {
            char sink[4096];
            if (::recv(socket_, sink, sizeof(sink), 0) <= 0) {
                return;
            }
        }
    }

    // Asks for no events, so arriving data does not cut the gap short, while the wake pipe still
    // does. The result is not needed: the byte in the pipe stays unread, so a later wait fails
    // too.
    void Pause(std::chrono::milliseconds gap) { Wait(0, static_cast<int>(gap.count())); }

    // The TLS closing alert has to go out before the sending side of the socket is shut, after
    // which nothing more can be written.
    void Finish() {
        if (ssl_ != nullptr) {
            SSL_shutdown(ssl_);
        }
        ::shutdown(socket_, SHUT_WR);
    }

private:
    // False when the server is being destroyed, the time ran out or the socket failed.
    bool Wait(short events, int milliseconds) {
        pollfd watched[2] = {{socket_, events, 0}, {wake_, POLLIN, 0}};
        const int ready = ::poll(watched, 2, milliseconds);
        // POLLHUP alone counts as ready, so that the following recv can read what is left and then
        // see the end. A timeout gives 0 from poll and so false.
        return ready > 0 && (watched[1].revents & POLLIN) == 0 &&
               (watched[0].revents & (POLLERR | POLLNVAL)) == 0 && watched[0].revents != 0;
    }

    // Turns a failed SSL call into the wait it asks for; true means the call should be repeated.
    // WANT_READ can also come from a write and WANT_WRITE from a read, so the direction is taken
    // from OpenSSL and not from the caller.
    bool WaitAfter(int result) {
        switch (SSL_get_error(ssl_, result)) {
            case SSL_ERROR_WANT_READ:
                return Wait(POLLIN, kIdleMilliseconds);
            case SSL_ERROR_WANT_WRITE:
                return Wait(POLLOUT, kIdleMilliseconds);
            default:
                // The error queue belongs to the thread, not the connection. Entries left in it
                // would make SSL_get_error misjudge calls on the next connection.
                ERR_clear_error();
                return false;
        }
    }

    int socket_;
    int wake_;
    SSL* ssl_ = nullptr;
};

std::string HttpTestRequest::Header(std::string_view name) const {
    for (const auto& [headerName, value] : headers) {
        if (EqualsIgnoringCase(headerName, name)) {
            return value;
        }
    }
    return {};
}

LocalHttpServer::LocalHttpServer(Handler handler, const TlsIdentity* identity)
    : handler_(std::move(handler)) {
    if (identity != nullptr) {
        tls_ = std::make_unique<TlsContext>();
        // The BIO reads the identity's memory in place, so the identity has to stay alive only
        // until this constructor returns.
        BIO* certificate = BIO_new_mem_buf(identity->certificatePem.data(),
                                           static_cast<int>(identity->certificatePem.size()));
        BIO* key = BIO_new_mem_buf(identity->privateKeyPem.data(),
                                   static_cast<int>(identity->privateKeyPem.size()));
        X509* x509 = PEM_read_bio_X509(certificate, nullptr, nullptr, nullptr);
        EVP_PKEY* privateKey = PEM_read_bio_PrivateKey(key, nullptr, nullptr, nullptr);
        const bool loaded = tls_->context && x509 && privateKey &&
                            SSL_CTX_use_certificate(tls_->context.get(), x509) == 1 &&
                            SSL_CTX_use_PrivateKey(tls_->context.get(), privateKey) == 1;
        // The context holds its own references by now, and the free functions accept null, so this
        // cleanup serves success and failure alike.
        X509_free(x509);
        EVP_PKEY_free(privateKey);
        BIO_free(certificate);
        BIO_free(key);
        if (!loaded) {
            throw std::runtime_error("cannot load the local HTTP server's certificate");
        }
    }
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname below writes the chosen port back into
    // the address.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    int wake[2] = {-1, -1};
    if (listener_ < 0 ||
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe2(wake, O_CLOEXEC) != 0) {
        // The pipe is created last in the chain, so on failure the listener is the only descriptor
        // that can be open.
        if (listener_ >= 0) {
            ::close(listener_);
        }
        throw std::runtime_error("cannot start the local HTTP server");
    }
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
    port_ = ntohs(address.sin_port);
    // Started last, because the thread reads the descriptors and the TLS context set above. The
    // socket already listens, so a client may connect before the thread first polls.
    thread_ = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    const char stop = 1;
    // The byte is never read, so the pipe stays readable and ends the present wait and those after
    // it. The descriptors are closed only after the join, as the thread uses them until then. A
    // handler that is still running is waited for.
    [[maybe_unused]] const ssize_t written = ::write(wakeWrite_, &stop, 1);
    thread_.join();
    ::close(wakeRead_);
    ::close(wakeWrite_);
    ::close(listener_);
}

std::string LocalHttpServer::Url(std::string_view target) const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) +
           std::string(target);
}

// Returns a copy made under the lock, so the caller can go through it while the server adds more.
std::vector<HttpTestRequest> LocalHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void LocalHttpServer::Serve() {
    // TLS writes to a client that went away raise SIGPIPE on this thread; blocked, the write
    // fails with EPIPE instead of ending the test process.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    pollfd watched[2] = {{listener_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
    while (true) {
        if (::poll(watched, 2, -1) < 0 || (watched[1].revents & POLLIN) != 0) {
            return;
        }
        // The accepted socket is non-blocking so that a silent client cannot hold SSL_accept or
        // SSL_read outside poll, where the wake pipe would go unnoticed.
        const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (socket >= 0) {
            // Without TCP_NODELAY the system could join small pieces, and a response sent bit by
            // bit would not arrive that way.
            const int on = 1;
            ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
            // Lives for this round of the loop only; its destructor closes the socket before the
            // next client is accepted.
            Connection connection(socket, wakeRead_, tls_ ? tls_->context.get() : nullptr);
            if (connection.Handshake()) {
                ServeConnection(connection);
            }
        }
    }
}

// Serves one request and returns; the caller's Connection then closes the socket. A request that
// breaks off or stalls is neither recorded nor answered.
void LocalHttpServer::ServeConnection(Connection& connection) {
    std::string received;
    char chunk[16 * 1024];
    size_t headEnd = std::string::npos;
    while ((headEnd = received.find("\r\n\r\n")) == std::string::npos) {
        const size_t got = connection.Receive(chunk, sizeof(chunk));
        if (got == 0 || received.size() > kMaxRequestHeadBytes) {
            return;
        }
        received.append(chunk, got);
    }
    HttpTestRequest request = ParseRequestHead(std::string_view(received).substr(0, headEnd));
    // Removes the head and its 4-byte blank line; what remains is the start of the body that
    // arrived in the same reads.
    received.erase(0, headEnd + 4);
    const size_t bodyLength = ContentLength(request);
    // A client that sent this header may hold its body back until it gets the interim answer. It
    // is left out when the whole body is already here.
    if (bodyLength > received.size() && EqualsIgnoringCase(request.Header("Expect"), "100-continue")) {
        connection.SendAll("HTTP/1.1 100 Continue\r\n\r\n");
    }
    while (received.size() < bodyLength) {
        const size_t got = connection.Receive(chunk, sizeof(chunk));
        if (got == 0) {
            return;
        }
        received.append(chunk, got);
    }
    request.body = received.substr(0, bodyLength);
    {
        // Recorded before the answer goes out, so a test that has received its response finds the
        // request in Requests(). The lock is released before the handler runs, so the handler may
        // call Requests() itself.
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    const HttpTestResponse response = handler_(request);

    std::string bytes;
    uint64_t generated = 0;
    if (response.raw) {
        bytes = *response.raw;
    } else {
        const std::string body = response.chunks ? ChunkedBody(*response.chunks) : response.body;
        const uint64_t bodySize = response.generatedBodySize.value_or(body.size());
        // With a 10-byte body and a drop after 4, the head announces 10 and 4 bytes follow. For a
        // chunked response the count includes the size lines and line breaks.
        const uint64_t bodyBytes = std::min(bodySize, response.bodyBytesBeforeDrop.value_or(bodySize));
        bytes = ResponseHead(response, bodySize);
        if (response.generatedBodySize) {
            generated = bodyBytes;
        } else {
            bytes += body.substr(0, static_cast<size_t>(bodyBytes));
        }
    }
    // The pieces cut through head and body alike: 25 bytes with a piece size of 10 go out as 10,
    // 10 and 5 with two gaps. A generated body is sent afterwards without gaps.
    const size_t pieceSize = response.pieceSize > 0 ? response.pieceSize : bytes.size();
    bool sending = true;
    for (size_t offset = 0; sending && offset < bytes.size(); offset += pieceSize) {
        if (offset > 0) {
            connection.Pause(response.pieceGap);
        }
        sending = connection.SendAll(std::string_view(bytes).substr(offset, pieceSize));
    }
    std::string block;
    while (sending && generated > 0) {
        if (block.empty()) {
            // The block holds whole repeats of the pattern, so the pattern runs on unbroken from
            // one block to the next: "abc" gives 65538 bytes, not 65536.
            while (block.size() < 64 * 1024) {
                block += response.generatedPattern;
            }
        }
        const size_t count = static_cast<size_t>(std::min<uint64_t>(generated, block.size()));
        sending = connection.SendAll(std::string_view(block).substr(0, count));
        generated -= count;
    }
    if (sending && response.stallAfterSending) {
        connection.Stall();
        return;
    }
    connection.Finish();
}

std::string PatternBody(size_t size) {
    std::string body(size, '\0');
    for (size_t i = 0; i < size; ++i) {
        // The first term repeats after 256 bytes; the second shifts it by one every 251, so byte 0
        // is 0 while byte 256 is 1 (1792 + 1, modulo 256).
        body[i] = static_cast<char>(i * 7 + i / 251);
    }
    return body;
}

}  // namespace tarveny::test
