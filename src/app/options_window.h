#pragma once
// "Additional Options": overwrite, shut down after the batch, keep the folder structure, jobs at a
// time, and the format list's drop-down length.

#include <QCheckBox>
#include <QDialog>
#include <QSpinBox>

namespace app {

class TForm1;

class TForm4 : public QDialog {
    Q_OBJECT

public:
    // Creating the window loads the settings (FormCreate).
    explicit TForm4(TForm1* mainWindow);

    QCheckBox* CheckBoxOverWrite() const { return checkBoxOverWrite_; }
    QCheckBox* CheckBoxShutDown() const { return checkBoxShutDown_; }
    QCheckBox* CheckBoxKeepFolders() const { return checkBoxKeepFolders_; }
    QSpinBox* SpinEdit1() const { return spinEdit1_; }
    // How many jobs a batch runs at once: 1 up to the processors this program may use.
    QSpinBox* SpinJobsAtATime() const { return spinJobsAtATime_; }
    int JobsAtATime() const { return spinJobsAtATime_->value(); }

public slots:
    void CheckBoxShutDownClick();
    void SpinEdit1Change();
    void Button1Click();

private:
    void FormCreate();

    TForm1* mainWindow_;
    QCheckBox* checkBoxOverWrite_;
    QCheckBox* checkBoxShutDown_;
    QCheckBox* checkBoxKeepFolders_;
    QSpinBox* spinEdit1_;
    QSpinBox* spinJobsAtATime_;
};

}  // namespace app
