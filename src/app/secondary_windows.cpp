/*
 * Gives a secondary dialog its object name, translated caption and the main window's font, so
 * mainWindow must not be null.
 */
#include "app/secondary_windows.h"
#include <QCoreApplication>

namespace app {

CaptionedWindow::CaptionedWindow(QWidget* mainWindow, const char* objectName, const char* caption) : QDialog(mainWindow)
{
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(QCoreApplication::translate("Windows", caption));
    setFont(mainWindow->font());
}

}  // namespace app
