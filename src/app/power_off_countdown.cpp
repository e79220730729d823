#include "app/power_off_countdown.h"

#include "app/shutdown_countdown_window.h"

namespace app {

namespace {
constexpr int ShutdownAfterSeconds = 30;
constexpr int TickMs = 1000;
}  // namespace

PowerOffCountdown::PowerOffCountdown(std::function<TForm3*()> warning, std::function<void()> powerOff, QObject* parent)
    : QObject(parent), warning_(std::move(warning)), powerOff_(std::move(powerOff))
{
    timer_.setInterval(TickMs);
}

void PowerOffCountdown::Start()
{
    pending_ = true;
    seconds_ = 0;
    TForm3* warning = warning_();
    timer_.start();
    // The warning was made to stay on top of all windows when it was created.
    warning->show();
    warning->raise();
}

void PowerOffCountdown::Tick()
{
    ++seconds_;
    if (TForm3* warning = warning_()) warning->ShowCount(seconds_);
    if (seconds_ != ShutdownAfterSeconds) return;
    timer_.stop();
    powerOff_();
}

void PowerOffCountdown::Cancel()
{
    timer_.stop();
    pending_ = false;
}

}  // namespace app
