#include <QApplication>
#include <QSessionManager>

#include "app/app_windows.h"
#include "app/system_actions.h"
#include "platform/platform.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    app::SystemActions systemActions;
    app::AppWindows windows =
        app::CreateAppWindows([] { return std::make_unique<app::TForm1>(platform::AppFolder()); });
    windows.Form1->SetExternalActions(&systemActions);
    // Never cancel the session's end: the program's own power-off must not wait for its countdown.
    QObject::connect(&application, &QGuiApplication::commitDataRequest, windows.Form1.get(),
                     [&](QSessionManager&) { windows.Form1->AgreeToSessionEnd(); });
    windows.Form1->show();
    return application.exec();
}
