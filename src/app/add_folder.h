#pragma once
// "Add Folder": in the File menu after "Add Files", and with it in the popup of the "Add Files"
// button. The folder chooser goes through the window's dialogs, and the folder takes the way of a
// dropped folder: its RealMedia files in name order, the analysis window's count and Cancel.

#include <QObject>

class QAction;

namespace Ui {
class TForm1;
}

namespace app {

class TForm1;

class AddFolderChoice : public QObject {
public:
    AddFolderChoice(TForm1& form, Ui::TForm1& ui);

    QAction* AddFolder1() const { return addFolder1_; }
    void AddFolder1Click();

private:
    TForm1& form_;
    QAction* addFolder1_;
};

}  // namespace app
