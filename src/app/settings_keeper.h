#pragma once
// The settings file between the disk and the settings the windows show: loaded once while the
// windows are created, saved when the main window closes. A file that cannot be used is set aside,
// and why is told once the window is up.

#include <QString>
#include <string>

class QLineEdit;

namespace core {
class Prompt;
}

namespace app {

class SettingsPanel;
class TForm4;

class SettingsKeeper {
public:
    SettingsKeeper(std::string appFolder, QLineEdit* edit1, SettingsPanel& panel);

    void Load(TForm4& form4);
    void Save(TForm4& form4, core::Prompt& prompt);
    // Where Save writes, as the file system stands now.
    std::string FileToWrite() const { return FileToWriteIn(appFolder_); }
    // The same for the program in that folder, without a window.
    static std::string FileToWriteIn(const std::string& appFolder);
    // Why the file gave nothing, if it did not; once.
    void TellProblem(core::Prompt& prompt);

private:
    std::string appFolder_;
    QLineEdit* edit1_;
    SettingsPanel& panel_;
    QString problem_;  // why the settings file gave nothing; said once the window is up
};

}  // namespace app
