/*
 * Runs a headless Chromium for the tests by speaking the WebDriver protocol to a chromedriver
 * process on 127.0.0.1. The constructor checks that both programs exist, starts the driver on a
 * free port, polls it until it reports ready and then opens the session. The public commands then
 * go through SessionCommand, which adds the session id, to Command, which turns JSON into text and
 * back, and on to Exchange, which does the HTTP. Failures travel up as std::runtime_error. On
 * destruction the session is deleted before the driver is stopped, because the delete request
 * needs a driver that still answers.
 */
#include "tests/support/web_driver_session.h"

#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "platform/background_process.h"

namespace tarveny::test {
namespace {

constexpr const char* kChromiumProgram = "/usr/lib/chromium/chromium";
constexpr const char* kDriverProgram = "/usr/bin/chromedriver";
constexpr auto kDriverStartLimit = std::chrono::seconds(30);
// Starting a browser or loading a page on a loaded machine can take a while.
constexpr long kCommandTimeoutSeconds = 120;

// Lets unique_ptr own the handle, so that it is released on the throwing paths of Exchange too.
struct CurlEasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct CurlListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// libcurl may call this several times for one reply, so each piece is appended. The data has no
// terminating zero, hence the explicit length, and returning any other number than the bytes
// offered would make libcurl abort the transfer.
size_t AppendReply(char* data, size_t size, size_t count, void* reply) {
    static_cast<std::string*>(reply)->append(data, size * count);
    return size * count;
}

// A port of 127.0.0.1 that nothing listens on right now.
int FreeLoopbackPort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0 from the value initialisation, which asks the kernel to choose a free one
    // at bind; getsockname then writes the chosen port back into the same structure.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    const bool bound = probe >= 0 &&
                       ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                       ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    // The probe has to be closed before the function returns, or chromedriver could not bind the
    // port itself. Closing it ahead of the check below also keeps the throw from leaking the
    // descriptor.
    if (probe >= 0) {
        ::close(probe);
    }
    if (!bound) {
        throw std::runtime_error("no free port on 127.0.0.1 for chromedriver");
    }
    return ntohs(address.sin_port);
}

// One HTTP exchange with the driver; the reply's status and body.
std::pair<long, std::string> Exchange(const char* method, const std::string& url,
                                      const std::string& body) {
    const std::unique_ptr<CURL, CurlEasyDeleter> curl(curl_easy_init());
    if (!curl) {
        throw std::runtime_error("libcurl could not start a request");
    }
    std::string reply;
    // libcurl keeps a pointer to this list and does not copy it, so the list must stay alive until
    // the transfer is over.
    const std::unique_ptr<curl_slist, CurlListDeleter> headers(
        curl_slist_append(nullptr, "Content-Type: application/json; charset=utf-8"));
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_CUSTOMREQUEST, method);
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
    // Keeps proxy settings in the environment, such as http_proxy, from sending the loopback
    // request elsewhere.
    curl_easy_setopt(curl.get(), CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, kCommandTimeoutSeconds);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, AppendReply);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &reply);
    if (std::string(method) == "POST") {
        // The body is not copied either; the caller's string outlives the transfer. The size is
        // given explicitly so that libcurl does not have to search for a terminating zero.
        curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    }
    const CURLcode result = curl_easy_perform(curl.get());
    // Only transport failures end here, such as a refused connection or the timeout. An HTTP error
    // status still counts as CURLE_OK, so Command gets the status together with the driver's
    // explanation in the body.
    if (result != CURLE_OK) {
        throw std::runtime_error(std::string("chromedriver did not answer ") + method + " " + url +
                                 ": " + curl_easy_strerror(result));
    }
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    return {status, reply};
}

}  // namespace

WebDriverSession::WebDriverSession(int windowWidth, int windowHeight) {
    // Checked before anything is started, so a missing package is reported by name and not as a
    // driver that fails to start.
    for (const char* program : {kChromiumProgram, kDriverProgram}) {
        if (!std::filesystem::exists(program)) {
            throw std::runtime_error(std::string(program) +
                                     " is missing: scripts/install-deps.sh installs chromium and "
                                     "chromium-driver");
        }
    }
    StartDriver();
    StartSession(windowWidth, windowHeight);
}

WebDriverSession::~WebDriverSession() {
    if (!sessionId_.empty()) {
        // A destructor that lets an exception out ends the whole test program, so a failed delete
        // is swallowed.
        try {
            Command("DELETE", "/session/" + sessionId_, {});
        } catch (const std::runtime_error&) {
            // The driver is stopped below all the same.
        }
    }
    if (driver_) {
        driver_->Stop(std::chrono::seconds(10));
    }
}

void WebDriverSession::StartDriver() {
    const int port = FreeLoopbackPort();
    // The same port goes into the address used by later commands and into the driver's --port
    // argument; the two must agree.
    driverAddress_ = "http://127.0.0.1:" + std::to_string(port);
    driver_ = std::make_unique<BackgroundProcess>();
    ProcessRequest request;
    request.program = kDriverProgram;
    request.arguments = {"--port=" + std::to_string(port), "--allowed-ips=127.0.0.1"};
    if (!driver_->Start(request, {}, {})) {
        throw std::runtime_error("chromedriver did not start");
    }
    const auto deadline = std::chrono::steady_clock::now() + kDriverStartLimit;
    // Until the driver listens, Exchange throws on the refused connection; the catch turns that
    // into another try after 100 ms. A reply that is not JSON parses to an empty object, so
    // "ready" reads as false and the loop goes on as well.
    while (std::chrono::steady_clock::now() < deadline) {
        try {
            const auto [status, reply] = Exchange("GET", driverAddress_ + "/status", {});
            const QJsonObject value = QJsonDocument::fromJson(QByteArray::fromStdString(reply))
                                          .object()
                                          .value(QStringLiteral("value"))
                                          .toObject();
            if (status == 200 && value.value(QStringLiteral("ready")).toBool()) {
                return;
            }
        } catch (const std::runtime_error&) {
            // Not listening yet.
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    throw std::runtime_error("chromedriver did not become ready on " + driverAddress_);
}

void WebDriverSession::StartSession(int windowWidth, int windowHeight) {
    // The shared memory switch makes Chromium use temporary files in place of /dev/shm, which is
    // often small in containers. A size of 800 by 600 becomes "--window-size=800,600".
    QJsonArray arguments = {
        QStringLiteral("--headless=new"),
        QStringLiteral("--autoplay-policy=no-user-gesture-required"),
        QStringLiteral("--disable-dev-shm-usage"), QStringLiteral("--mute-audio"),
        QStringLiteral("--window-size=%1,%2").arg(windowWidth).arg(windowHeight)};
    // Chromium refuses to run as root with its sandbox on; for other users the sandbox stays.
    if (::geteuid() == 0) {
        arguments.append(QStringLiteral("--no-sandbox"));
    }
    const QJsonObject chromeOptions{{QStringLiteral("binary"), QString::fromUtf8(kChromiumProgram)},
                                    {QStringLiteral("args"), arguments}};
    const QJsonObject capabilities{
        {QStringLiteral("alwaysMatch"),
         QJsonObject{{QStringLiteral("browserName"), QStringLiteral("chrome")},
                     {QStringLiteral("goog:chromeOptions"), chromeOptions}}}};
    // Uses Command directly, since there is no session id yet to put into the path.
    const QJsonObject session =
        Command("POST", "/session", {{QStringLiteral("capabilities"), capabilities}}).toObject();
    sessionId_ = session.value(QStringLiteral("sessionId")).toString().toStdString();
    // A reply without the id yields an empty string here. The destructor reads an empty id as "no
    // session to delete", so it must not pass for success.
    if (sessionId_.empty()) {
        throw std::runtime_error("chromedriver started no browser session");
    }
}

void WebDriverSession::Navigate(const std::string& url) {
    SessionCommand("POST", "/url", {{QStringLiteral("url"), QString::fromStdString(url)}});
}

QJsonValue WebDriverSession::Execute(const std::string& script) {
    // The script needs its own return statement to give a value: "return 1 + 1" gives 2, while "1
    // + 1" gives null. The args list is required by the protocol even when it is empty.
    return SessionCommand("POST", "/execute/sync",
                          {{QStringLiteral("script"), QString::fromStdString(script)},
                           {QStringLiteral("args"), QJsonArray()}});
}

std::string WebDriverSession::FindElement(const std::string& selector) {
    // Asks for all matches, because the plural endpoint answers an empty list when nothing
    // matches. The singular one answers with an error, which Command would turn into an exception.
    const QJsonArray found =
        SessionCommand("POST", "/elements",
                       {{QStringLiteral("using"), QStringLiteral("css selector")},
                        {QStringLiteral("value"), QString::fromStdString(selector)}})
            .toArray();
    if (found.isEmpty()) {
        return {};
    }
    // The element reference's key is fixed by the WebDriver standard.
    return found.first()
        .toObject()
        .value(QStringLiteral("element-6066-11e4-a52e-4f735466cecf"))
        .toString()
        .toStdString();
}

QByteArray WebDriverSession::ElementScreenshot(const std::string& elementId) {
    const QString encoded =
        SessionCommand("GET", "/element/" + elementId + "/screenshot", {}).toString();
    // The driver sends the PNG as base64 text inside the JSON reply; that is pure ASCII, so
    // toLatin1 loses nothing.
    return QByteArray::fromBase64(encoded.toLatin1());
}

QJsonValue WebDriverSession::SessionCommand(const char* method, const std::string& path,
                                            const QJsonObject& body) {
    // The path must begin with a slash: "/url" in session "abc" becomes "/session/abc/url".
    return Command(method, "/session/" + sessionId_ + path, body);
}

QJsonValue WebDriverSession::Command(const char* method, const std::string& path,
                                     const QJsonObject& body) {
    // A body is serialised for POST alone; what callers pass with GET or DELETE is dropped.
    const std::string sent = std::string(method) == "POST"
                                 ? QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString()
                                 : std::string();
    const auto [status, reply] = Exchange(method, driverAddress_ + path, sent);
    const QJsonValue value = QJsonDocument::fromJson(QByteArray::fromStdString(reply))
                                 .object()
                                 .value(QStringLiteral("value"));
    // WebDriver reports every success as 200. On failure "value" holds an object with "error" and
    // "message"; if the body is not such JSON, both texts come out empty, but the method, path and
    // status still tell what failed.
    if (status != 200) {
        const QJsonObject error = value.toObject();
        throw std::runtime_error(
            "WebDriver " + std::string(method) + " " + path + " failed (" + std::to_string(status) +
            "): " + error.value(QStringLiteral("error")).toString().toStdString() + ": " +
            error.value(QStringLiteral("message")).toString().toStdString());
    }
    return value;
}

}  // namespace tarveny::test
