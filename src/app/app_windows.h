#pragma once
// Creates the program's five windows in their fixed order. Only the main window is shown later.

#include <memory>
#include <string>

#include "app/form1.h"

namespace app {

class TFormAnalyzingSplash;
class TFormAbout;
class TForm3;
class TForm4;

struct AppWindows {
    std::unique_ptr<TForm1> Form1;          // owns the other four
    TFormAnalyzingSplash* FormAnalyzingSplash = nullptr;
    TFormAbout* FormAbout = nullptr;
    TForm3* Form3 = nullptr;
    TForm4* Form4 = nullptr;
};

// The caller creates the main window, so tests can hand in their own subclass.
AppWindows CreateAppWindows(std::unique_ptr<TForm1> mainWindow);

// The program's name as the desktop shows it for the whole application.
inline constexpr const char* ApplicationTitle = "Reelvane";

}  // namespace app
