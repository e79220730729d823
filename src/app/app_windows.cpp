#include "app/app_windows.h"

#include <QApplication>

#include "app/about_box.h"
#include "app/analyzing_splash.h"
#include "app/options_window.h"
#include "app/program_icon.h"
#include "app/secondary_windows.h"
#include "app/shutdown_countdown_window.h"

namespace app {

AppWindows CreateAppWindows(const std::function<std::unique_ptr<TForm1>()>& makeMainWindow)
{
    QCoreApplication::setApplicationName(QString::fromLatin1(ApplicationTitle));
    // Every window, the About box and the desktop's task switcher take the icon from here.
    QApplication::setWindowIcon(ProgramIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral(REELVANE_APP_ID));
    AppWindows windows;
    windows.Form1 = makeMainWindow();
    windows.FormAnalyzingSplash = new TFormAnalyzingSplash(windows.Form1.get());
    windows.FormAbout = new TFormAbout(windows.Form1.get());
    windows.Form3 = new TForm3(windows.Form1.get());
    windows.Form4 = new TForm4(windows.Form1.get());  // loads the settings
    return windows;
}

}  // namespace app
