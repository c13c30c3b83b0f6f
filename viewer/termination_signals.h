#pragma once

#include <QObject>

class QSocketNotifier;

namespace tarveny {

// Turns SIGTERM, SIGINT and SIGHUP into the end of the application's event loops
// (QCoreApplication::exit(0)), so that the viewer ends as after a normal run and removes
// its temporary folder (xscreensaver ends a screen saver with SIGTERM). A signal that came
// before the main loop runs is kept in Requested(). One object for the process, made after
// the application object; the signals' default actions come back when it dies.
class TerminationSignals final : public QObject {
    Q_OBJECT

public:
    TerminationSignals();
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    bool Requested() const { return requested_; }

private:
    void OnSignalled();

    QSocketNotifier* notifier_ = nullptr;
    bool requested_ = false;
};

}  // namespace tarveny
