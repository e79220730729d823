#pragma once
// What the program asks of the world outside its own windows: opening a web page, a mail message or
// the manual in the user's own programs, and powering the computer off.

#include <QUrl>

namespace app {

class ExternalActions {
public:
    virtual ~ExternalActions() = default;
    // True when the desktop took the link.
    virtual bool OpenLink(const QUrl& link) = 0;
    // True when the power-off request was accepted.
    virtual bool ShutdownComputer() = 0;
};

// What the windows use until the program puts in the real actions at start. The real ones are linked
// into the program alone, so window tests can never open a browser or power the machine off.
class InertExternalActions : public ExternalActions {
public:
    bool OpenLink(const QUrl&) override { return false; }
    bool ShutdownComputer() override { return false; }
};

}  // namespace app
