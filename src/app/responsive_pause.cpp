#include "app/responsive_pause.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>

#include "platform/platform.h"

namespace app {

void PauseKeepingWindowResponsive(std::uint32_t ms)
{
    constexpr std::uint64_t SliceMs = 10;
    const std::uint64_t start = platform::TickMilliseconds();
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const std::uint64_t passed = platform::TickMilliseconds() - start;
        if (passed >= ms) return;
        QThread::msleep(static_cast<unsigned long>(std::min<std::uint64_t>(ms - passed, SliceMs)));
    }
}

}  // namespace app
