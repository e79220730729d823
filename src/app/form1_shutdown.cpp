// The power-off countdown after a batch, on the main window's 1-second timer.
#include <QCoreApplication>
#include <QLabel>

#include "app/form1.h"
#include "app/shutdown_countdown_window.h"

namespace app {

namespace {
constexpr int ShutdownAfterSeconds = 30;
}

void TForm1::StartShutdownCountdown()
{
    state_.ShutdownPending = true;
    state_.ShutdownCountdown = 0;
    auto* warning = findChild<TForm3*>(QString(), Qt::FindDirectChildrenOnly);
    timerShutdown2_.start();
    // The warning was made to stay on top of all windows when it was created.
    warning->show();
    warning->raise();
}

void TForm1::TimerShutdown2Timer()
{
    ++state_.ShutdownCountdown;
    if (auto* warning = findChild<TForm3*>(QString(), Qt::FindDirectChildrenOnly))
        warning->ShowCount(state_.ShutdownCountdown);
    if (state_.ShutdownCountdown != ShutdownAfterSeconds) return;
    // The program ends whatever the system answers, so the end is asked for first. It takes effect
    // once the event loop runs again, after the request has been made.
    timerShutdown2_.stop();
    QCoreApplication::exit(0);
    actions_->ShutdownComputer();
}

void TForm1::AgreeToSessionEnd()
{
    timerShutdown2_.stop();
    state_.ShutdownPending = false;
}

}  // namespace app
