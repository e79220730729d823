#pragma once
// The conversion worker's way onto the window's thread: work is queued and the window's event loop
// is woken to run it.

#include <QObject>

#include "engine/host_thread_hand_off.h"

namespace app {

// Create on the window's thread. Work still queued when this goes away is dropped with it.
class QtHandOff : public engine::QueuedHandOff {
public:
    QtHandOff() = default;

protected:
    void WakeWindowThread() override;

private:
    QObject receiver_;  // lives on the window's thread; its queued calls die with it
};

}  // namespace app
