#pragma once
// The Help menu: the manual beside the program, the maker's web site and the About box.

#include <string>

namespace app {

class TForm1;

// The manual of the program in that folder (with its trailing separator).
inline std::string HelpFileIn(const std::string& appFolder) { return appFolder + "help/index.html"; }

class HelpMenu {
public:
    HelpMenu(TForm1& form, std::string helpFile) : form_(form), helpFile_(std::move(helpFile)) {}

    const std::string& HelpFile() const { return helpFile_; }
    void OpenHelpFile();
    void VisitOurWebsite();
    void ShowAbout();

private:
    TForm1& form_;
    std::string helpFile_;
};

}  // namespace app
