#pragma once
// The analysis window: names the file under analysis and offers "Cancel". What Cancel and the
// close box do is decided by the adding of files, which hands its handlers in.

#include <functional>

#include "app/secondary_windows.h"
#include "intake/analysis_splash.h"

class QLabel;
class QPushButton;

namespace app {

class TFormAnalyzingSplash : public CaptionedWindow, public intake::AnalysisSplash {
    Q_OBJECT
public:
    explicit TFormAnalyzingSplash(QWidget* mainWindow);

    void SetHandlers(std::function<void()> button2Click, std::function<bool()> formCloseQuery);

    void ShowOnTop() override;
    void ShowFileName(const std::string& fileName) override;
    void Close() override { close(); }
    bool Visible() const override { return isVisible(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;   // the Escape key: a close like the close box

private:
    bool FormCloseQuery() const { return !formCloseQuery_ || formCloseQuery_(); }

    QLabel* label1_;
    QLabel* panel1_;
    QPushButton* button2_;
    std::function<void()> button2Click_;
    std::function<bool()> formCloseQuery_;
};

}  // namespace app
