#pragma once
// Creates the program's five windows in their fixed order. Only the main window is shown later.

#include <functional>
#include <memory>
#include <string>

#include "app/form1.h"

namespace app {

class TFormAnalyzingSplash;
class TFormAbout;
class TForm3;
class TForm4;

struct AppWindows {
    std::unique_ptr<TForm1> Form1;  // owns the other four
    TFormAnalyzingSplash* FormAnalyzingSplash = nullptr;
    TFormAbout* FormAbout = nullptr;
    TForm3* Form3 = nullptr;
    TForm4* Form4 = nullptr;
};

// The program's name as the desktop shows it for the whole application.
inline constexpr const char* ApplicationTitle = "Reelvane";

// Sets the application title, then creates the windows. The main window comes from the caller, so
// tests can hand in their own subclass.
AppWindows CreateAppWindows(const std::function<std::unique_ptr<TForm1>()>& makeMainWindow);

}  // namespace app
