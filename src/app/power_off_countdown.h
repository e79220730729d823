#pragma once
// The power-off countdown after a batch with the shutdown option on: the warning window (Form3)
// counts the seconds on the main window's 1-second timer and the machine goes off at 30 unless the
// user cancels.

#include <QObject>
#include <QTimer>
#include <functional>

namespace app {

class TForm3;

class PowerOffCountdown : public QObject {
public:
    // powerOff ends the program and asks the system to go off; warning finds the warning window.
    PowerOffCountdown(std::function<TForm3*()> warning, std::function<void()> powerOff, QObject* parent);

    // Shows the warning and starts counting.
    void Start();
    // One second more; at the last one, the power-off.
    void Tick();
    // The user cancelled, or the desktop session is ending: no more counting.
    void Cancel();

    bool Pending() const { return pending_; }
    int SecondsCounted() const { return seconds_; }
    QTimer* Timer() { return &timer_; }

private:
    std::function<TForm3*()> warning_;
    std::function<void()> powerOff_;
    QTimer timer_;
    bool pending_ = false;
    int seconds_ = 0;
};

}  // namespace app
