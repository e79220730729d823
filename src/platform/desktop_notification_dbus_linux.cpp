/*
 * Sends one Notify call over the session bus and returns without a reply, so true means only that
 * the message was sent, not that it was shown.
 */
#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

#include "platform/desktop_notification.h"

namespace platform {

namespace {
// In the notification specification, -1 leaves the display time to the server.
constexpr int ServerDecidesTimeout = -1;
}

bool ShowDesktopNotification(const std::string& title, const std::string& text)
{
    QDBusConnection sessionBus = QDBusConnection::sessionBus();
    if (!sessionBus.isConnected()) return false;
    QDBusMessage notify = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // The order and types must match the Notify signature; 0u is unsigned because the id of a
    // message to replace is, and 0 replaces none.
    notify << QStringLiteral("Reelvane") << 0u << QStringLiteral("reelvane") << QString::fromStdString(title)
           << QString::fromStdString(text) << QStringList() << QVariantMap() << ServerDecidesTimeout;
    // Not waiting: a missing or slow service must never hold the window up.
    return sessionBus.send(notify);
}

}  // namespace platform
