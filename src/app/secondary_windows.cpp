#include "app/secondary_windows.h"

namespace app {

CaptionedWindow::CaptionedWindow(QWidget* mainWindow, const char* objectName, const char* caption)
    : QDialog(mainWindow)
{
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(QString::fromLatin1(caption));
    setFont(mainWindow->font());
}

}  // namespace app
