#pragma once
// "About": the program's name and version, with links to the maker's web site and support.

#include <QDialog>
#include <QLabel>

class QPushButton;

namespace app {

class TForm1;

// A label that looks and acts like a web link and reports a click.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    LinkLabel(const QString& text, QWidget* parent);
signals:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

class TFormAbout : public QDialog {
    Q_OBJECT

public:
    explicit TFormAbout(TForm1* mainWindow);

public slots:
    void Label2Click();
    void Label3Click();
    void SpeedButton1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TForm1* mainWindow_;
    QLabel* image1_;
};

}  // namespace app
