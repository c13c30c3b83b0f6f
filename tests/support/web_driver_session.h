#pragma once

#include <QByteArray>
#include <QJsonValue>

#include <memory>
#include <string>
#include <vector>

class QJsonObject;

namespace tarveny {
class BackgroundProcess;
}

namespace tarveny::test {

// A headless browser session for tests: Debian's chromium, driven through chromium-driver
// (the WebDriver protocol, over HTTP on 127.0.0.1) for the life of the object. The browser
// runs without a display, plays sound without waiting for a click and, as root, without its
// sandbox. Every command has a bounded wait.
//
// Throws std::runtime_error, with what failed in its message, when chromium or its driver
// is missing, the driver does not start or a command fails; a test that needs the browser
// fails then, it never skips.
class WebDriverSession {
  public:
    WebDriverSession(int windowWidth, int windowHeight);
    ~WebDriverSession();
    WebDriverSession(const WebDriverSession&) = delete;
    WebDriverSession& operator=(const WebDriverSession&) = delete;

    void Navigate(const std::string& url);
    // Runs the script as the body of a function in the page and gives back what it returns.
    QJsonValue Execute(const std::string& script);
    // The WebDriver id of the first element the CSS selector finds; empty when none does.
    std::string FindElement(const std::string& selector);
    // A PNG of the element as the browser shows it.
    QByteArray ElementScreenshot(const std::string& elementId);

  private:
    QJsonValue Command(const char* method, const std::string& path, const QJsonObject& body);
    QJsonValue SessionCommand(const char* method, const std::string& path, const QJsonObject& body);
    void StartDriver();
    void StartSession(int windowWidth, int windowHeight);

    std::unique_ptr<BackgroundProcess> driver_;
    std::string driverAddress_;
    std::string sessionId_;
};

}  // namespace tarveny::test
