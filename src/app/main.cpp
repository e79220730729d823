#include <QApplication>

#include "app/app_windows.h"
#include "platform/platform.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(app::ApplicationTitle));
    app::AppWindows windows = app::CreateAppWindows(std::make_unique<app::TForm1>(platform::AppFolder()));
    windows.Form1->show();
    return application.exec();
}
