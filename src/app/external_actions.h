#pragma once
// What the program asks of the world outside its own windows: opening a web page, a mail message,
// the manual, a report or a folder in the user's own programs, a desktop notification, and powering
// the computer off.

#include <QString>
#include <QUrl>
#include <string>

namespace app {

class ExternalActions {
public:
    virtual ~ExternalActions() = default;
    // True when the desktop took the link.
    virtual bool OpenLink(const QUrl& link) = 0;
    // True when the file manager was asked to show the folder (a path as the file system's bytes).
    virtual bool ShowFolder(const std::string& folder) = 0;
    // True when the power-off request was accepted.
    virtual bool ShutdownComputer() = 0;
    // True when the desktop's notification service was handed the message.
    virtual bool Notify(const QString& title, const QString& text) = 0;
};

// What the windows use until the program puts in the real actions at start. The real ones are linked
// into the program alone, so window tests can never open a browser or power the machine off.
class InertExternalActions : public ExternalActions {
public:
    bool OpenLink(const QUrl&) override { return false; }
    bool ShowFolder(const std::string&) override { return false; }
    bool ShutdownComputer() override { return false; }
    bool Notify(const QString&, const QString&) override { return false; }
};

}  // namespace app
