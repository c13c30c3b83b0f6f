#pragma once

#include <QtGlobal>

#include <string>
#include <vector>

namespace tarveny::test {

// Collects the warnings Qt logs while the object lives, each after the label current
// when it came (the label names what was being done).
class QtWarningCollector {
public:
    QtWarningCollector() : previous_(qInstallMessageHandler(&Collect)) { Warnings().clear(); }
    ~QtWarningCollector() { qInstallMessageHandler(previous_); }
    QtWarningCollector(const QtWarningCollector&) = delete;
    QtWarningCollector& operator=(const QtWarningCollector&) = delete;

    void SetLabel(const std::string& label) { Label() = label; }
    const std::vector<std::string>& Collected() const { return Warnings(); }
    // The first warning, or an empty text.
    std::string First() const { return Warnings().empty() ? std::string() : Warnings().front(); }

private:
    static std::vector<std::string>& Warnings() {
        static std::vector<std::string> warnings;
        return warnings;
    }
    static std::string& Label() {
        static std::string label;
        return label;
    }
    static void Collect(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtDebugMsg && type != QtInfoMsg) {
            Warnings().push_back((Label().empty() ? "" : Label() + ": ") + message.toStdString());
        }
    }

    QtMessageHandler previous_;
};

}  // namespace tarveny::test
