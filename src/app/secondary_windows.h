#pragma once
// The windows that exist from start-up but are shown only on demand share their frame. Their
// content comes with the features that use them.

#include <QDialog>

namespace app {

class CaptionedWindow : public QDialog {
public:
    // caption is an English text of the "Windows" translation context.
    CaptionedWindow(QWidget* mainWindow, const char* objectName, const char* caption);
};

}  // namespace app
