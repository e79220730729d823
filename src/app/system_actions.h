#pragma once
// The real outside actions: the desktop's link handler, its file manager, its notification service
// and the system's power-off request.

#include "app/external_actions.h"

namespace app {

class SystemActions : public ExternalActions {
public:
    bool OpenLink(const QUrl& link) override;
    bool ShowFolder(const std::string& folder) override;
    bool ShutdownComputer() override;
    bool Notify(const QString& title, const QString& text) override;
};

}  // namespace app
