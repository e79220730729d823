#pragma once
// The analysis window: names the file under analysis and offers "Cancel". What Cancel and the
// close box do is decided by the adding of files, which hands its handlers in.

#include <functional>

#include <cstddef>
#include <string>

#include "app/secondary_windows.h"

class QLabel;
class QPushButton;

namespace app {

class TFormAnalyzingSplash : public CaptionedWindow {
    Q_OBJECT
public:
    explicit TFormAnalyzingSplash(QWidget* mainWindow);

    void SetHandlers(std::function<void()> button2Click, std::function<bool()> formCloseQuery);

    void ShowOnTop();  // not modal
    void ShowFileName(const std::string& fileName);  // the panel under the text
    // The line under the panel: how far the adding has come, or that folders are being searched.
    void ShowCount(std::size_t number, std::size_t total);
    void ShowSearching();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;  // the Escape key: a close like the close box

private:
    bool FormCloseQuery() const { return !formCloseQuery_ || formCloseQuery_(); }

    QLabel* label1_;
    QLabel* panel1_;
    QLabel* count_;
    QPushButton* button2_;
    std::function<void()> button2Click_;
    std::function<bool()> formCloseQuery_;
};

}  // namespace app
