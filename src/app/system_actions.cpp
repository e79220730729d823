/*
 * Passes each outside action straight to Qt or the platform layer and returns its success flag
 * unchanged, so the caller has to deal with failure.
 */
#include "app/system_actions.h"

#include <QDesktopServices>

#include "platform/desktop_notification.h"
#include "platform/file_manager.h"
#include "platform/power_off.h"

namespace app {

bool SystemActions::OpenLink(const QUrl& link) { return QDesktopServices::openUrl(link); }

bool SystemActions::ShowFolder(const std::string& folder) { return platform::ShowFolder(folder); }

bool SystemActions::ShutdownComputer() { return platform::RequestPowerOff(); }

bool SystemActions::Notify(const QString& title, const QString& text)
{
    // toStdString gives UTF-8 whatever the system's locale.
    return platform::ShowDesktopNotification(title.toStdString(), text.toStdString());
}

}  // namespace app
