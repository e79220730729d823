#include <QDBusConnection>
#include <QDBusMessage>

#include "platform/power_off.h"

namespace platform {

namespace {
constexpr int ReplyTimeoutMs = 10000;
}

bool RequestPowerOff()
{
    QDBusConnection systemBus = QDBusConnection::systemBus();
    if (!systemBus.isConnected()) return false;
    QDBusMessage request = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PowerOff"));
    request << false;  // not interactive: no password dialog in the middle of an unattended shutdown
    return systemBus.call(request, QDBus::Block, ReplyTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

}  // namespace platform
