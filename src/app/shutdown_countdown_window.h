#pragma once
// "Warning": the countdown shown before the computer is powered off after a batch.

#include <QDialog>

class QLabel;
class QPushButton;

namespace app {

class TForm1;

class TForm3 : public QDialog {
    Q_OBJECT

public:
    explicit TForm3(TForm1* mainWindow);

    QLabel* Label2() const { return label2_; }
    QPushButton* SpeedButton1() const { return speedButton1_; }

    // The countdown's number, shown and read out.
    void ShowCount(int seconds);

public slots:
    // "Do Not Turn Off".
    void SpeedButton1Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    bool FormCloseQuery() const;

    TForm1* mainWindow_;
    QLabel* label2_;
    QPushButton* speedButton1_;
};

}  // namespace app
