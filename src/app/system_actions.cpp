#include "app/system_actions.h"

#include <QDesktopServices>

#include "platform/power_off.h"

namespace app {

bool SystemActions::OpenLink(const QUrl& link) { return QDesktopServices::openUrl(link); }

bool SystemActions::ShutdownComputer() { return platform::RequestPowerOff(); }

}  // namespace app
