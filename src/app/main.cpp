#include <QApplication>
#include <QSessionManager>
#include <iostream>

#include "app/app_windows.h"
#include "app/command_line.h"
#include "app/install_report.h"
#include "app/system_actions.h"
#include "app/translations.h"
#include "platform/platform.h"

int main(int argc, char** argv)
{
    if (app::CommandLine::AnswersOnConsole(argc, argv)) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(REELVANE_VERSION));
    app::InstallTranslations(application, QLocale::system());
    app::CommandLine commandLine;
    // The application has taken its own switches out of argv.
    commandLine.Process(argc, argv);
    if (commandLine.CheckInstall()) return app::ReportInstallation(platform::AppFolder(), std::cout);

    app::SystemActions systemActions;
    app::AppWindows windows =
        app::CreateAppWindows([] { return std::make_unique<app::TForm1>(platform::AppFolder()); });
    windows.Form1->SetExternalActions(&systemActions);
    // Never cancel the session's end: the program's own power-off must not wait for its countdown.
    QObject::connect(&application, &QGuiApplication::commitDataRequest, windows.Form1.get(),
                     [&](QSessionManager&) { windows.Form1->AgreeToSessionEnd(); });
    windows.Form1->show();
    // Files named on the command line ("Open With" of a file manager) are added once the window is up.
    windows.Form1->AddFilesWhenShown(commandLine.Files());
    return application.exec();
}
