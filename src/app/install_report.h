#pragma once
// The answer to --check-install: where the running program looks for its encoder, its manual and
// its settings file. It asks the functions the windows ask, so it shows what the program itself
// will use, but makes no window: the windows load the settings (setting an unusable file aside),
// take the job list's lock and save the list, and a check writes nothing.

#include <ostream>
#include <string>

namespace app {

// Writes the report for the program in that folder (with its trailing separator); 0 when the
// encoder's files and the manual are all there, else 1.
int ReportInstallation(const std::string& appFolder, std::ostream& out);

}  // namespace app
