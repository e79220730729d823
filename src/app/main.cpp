#include <QApplication>

#include "app/app_windows.h"
#include "platform/platform.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    app::AppWindows windows =
        app::CreateAppWindows([] { return std::make_unique<app::TForm1>(platform::AppFolder()); });
    windows.Form1->show();
    return application.exec();
}
