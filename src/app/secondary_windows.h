#pragma once
// The windows that exist from start-up but are shown only on demand. Their content comes with the
// features that use them.

#include <QDialog>

namespace app {

class CaptionedWindow : public QDialog {
public:
    CaptionedWindow(QWidget* mainWindow, const char* objectName, const char* caption);
};

class TFormAnalyzingSplash : public CaptionedWindow {
    Q_OBJECT
public:
    explicit TFormAnalyzingSplash(QWidget* mainWindow);
};

}  // namespace app
