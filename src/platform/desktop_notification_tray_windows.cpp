#include <QApplication>
#include <QSystemTrayIcon>

#include "platform/desktop_notification.h"

namespace platform {

bool ShowDesktopNotification(const std::string& title, const std::string& text)
{
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return false;
    // One icon for the program's life, in the tray only while the program runs.
    static QSystemTrayIcon* icon = [] {
        auto* made = new QSystemTrayIcon(QApplication::windowIcon(), qApp);
        made->setToolTip(QStringLiteral("Reelvane"));
        return made;
    }();
    icon->show();
    icon->showMessage(QString::fromStdString(title), QString::fromStdString(text), QSystemTrayIcon::Information);
    return true;
}

}  // namespace platform
